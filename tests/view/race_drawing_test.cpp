/* race_drawing_test.cpp: the water of a race sailed on, against the same water painted afresh. */
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/game/settings.h"
#include "model/boat.h"

#include "support/form_fixture.h"
#include "support/water_traces.h"

namespace {

using RaceDrawing = form_fixture;

// Where the water of a race differs from a fresh paint of it, only the boat's track (silver
// rings, and water where a ring or an erased marker crossed a drawing) and the boat's marker
// itself may show; any other colour is something erased by drawing again that left a trace:
// an old marker, a picked item, a mine that crept on. Run also on scaled screens, where the
// drawing is in the screen's own pixels.
TEST_F(RaceDrawing, an_arcade_race_leaves_no_trace_of_what_it_erased)
{
    write_file(settings_file_name, "[Params]\nMode=0\nDifficulty=2\nCurrent Level=70\nSound Effects=0\n[Misc]\nrea=70\n");
    start_game();
    t_paint_box& water = *controls().WaterPaintBox;
    ui.level_choice = 70; // creeping mines and flotsam to pick up
    form->NewGameClick();
    ASSERT_TRUE(form->session().racing());
    const qreal ratio = water.devicePixelRatioF();
    EXPECT_EQ(water.image().size(), (QSizeF(water.size()) * ratio).toSize()) << "the image holds the screen's pixels";
    int checks = 0;
    long long ticks = 0;
    const std::int32_t items_before = [&] {
        int n = 0;
        for (const auto& kind : game().race.flotsam)
            for (const t_item& f : kind)
                n += !f.gone;
        return n;
    }();
    sail_until([&] {
        if (++ticks % 400 != 0 || !form->session().racing())
            return !form->session().racing();
        const QImage raced = water.image().copy();
        water.repaint_now();
        const QImage& fresh = water.image();
        const int traces = traces_left(raced, fresh, game().race.boat, ratio);
        EXPECT_EQ(traces, 0) << "after " << ticks << " ticks";
        ++checks;
        return checks == 8;
    });
    EXPECT_GE(checks, 3);
    int items_after = 0;
    for (const auto& kind : game().race.flotsam)
        for (const t_item& f : kind)
            items_after += !f.gone;
    EXPECT_LT(items_after, items_before) << "the race picked items up";
}

}
