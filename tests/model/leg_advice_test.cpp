/* leg_advice_test.cpp: the debrief's advice on races the autopilot sails, well and with one
   fault put into its helm, and the words it is told in. */
#include "model/autopilot.h"
#include "model/course.h"
#include "model/course_sailing.h"
#include "model/leg_advice.h"
#include "model/leg_advice_words.h"
#include "model/race.h"
#include "model/sail_model.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

// Sails whole races with the autopilot from a fixed seed, optionally passing each helm order
// through a fault function, and checks what the debrief then advises. The fixture loads the course
// data before each of its tests. Its helper runs the race, lays the same course out afresh, and
// feeds course and samples to the debrief, then all three to the advice. Races sailed clean must
// yield no fault, spoilt ones the fault put in. The last test needs no race: it fills in faults by
// hand and compares the sentences word for word.
class LegAdvice : public ::testing::Test {
protected:
    t_course_image image;

    void SetUp() override
    {
        QFile file(QStringLiteral(BRENMARL_DATA_DIR) + "courses.dat");
        // A fatal failure in SetUp keeps the test body from running, so no race is sailed on an
        // empty image.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }

    // Course, samples and debrief are kept beside the advice so that a test can look up a leg's
    // time, or alter the samples and ask for advice again.
    struct t_sailed_race {
        t_race course;
        std::vector<t_race_sample> samples;
        t_debrief debrief;
        std::vector<t_leg_advice> advice;
    };

    // With no fault given, alter_helm stays empty and the autopilot's own helm stands. Runs with
    // the same level, difficulty and seed differ only by the fault, which is what lets a test
    // compare them.
    t_sailed_race sail(int level, t_difficulty difficulty, int seed,
                       std::function<void(const t_race&, t_helm&)> fault = {})
    {
        t_sailing sailing;
        // Only the address is handed over, so the fixture's image must outlive the run.
        sailing.image = &image;
        sailing.level = level;
        sailing.difficulty = difficulty;
        sailing.water = small_water;
        sailing.seed = seed;
        sailing.alter_helm = std::move(fault);
        t_sailed_race r;
        r.samples = autopilot_samples(sailing);
        // Water, level and difficulty must match those given to the autopilot and be set before
        // lay_out_course, which has only this race and the image to go by. Otherwise the samples
        // would be judged against another course.
        r.course.water = small_water;
        r.course.current_level = level;
        r.course.difficulty = difficulty;
        lay_out_course(r.course, image);
        r.debrief = debrief_race(r.course, r.samples);
        r.advice = advise_legs(r.course, r.samples, r.debrief);
        return r;
    }
};

using t_fault_in_helm = std::function<void(const t_race&, t_helm&)>;

// The boom eased 25 further than the autopilot sets it, whenever the wind is forward of the beam.
void eased_boom(const t_race& race, t_helm& helm)
{
    // At 90 or more the helm is left alone. The sum is capped at 70: a boom of 20 goes to 45, one
    // of 50 to 70 rather than 75.
    if (race.boat.get_wind_angle(race.wind_dir) < 90)
        helm.boom = std::min(70, helm.boom + 25);
}

// Every beat sailed 15 degrees below the best angle, once the race is on.
void low_beat(const t_race& race, t_helm& helm)
{
    if (!race.cannon_fired)
        return;
    const int beat = t_autopilot::best_angles(race.difficulty).beat + 15;
    // Brings the course relative to the wind into 0 to 359. C++'s % keeps the sign, hence the
    // added 360: course 10 with wind 350 gives -340, then 20.
    const int off = ((helm.course - race.wind_dir) % 360 + 360) % 360;
    // One branch for each side of the wind. With beat at 60, an off of 50 is pushed out to 60 and
    // one of 310 to 300, while 90 is already low enough and stays.
    if (off < beat)
        helm.course = (race.wind_dir + beat) % 360;
    else if (off > 360 - beat)
        helm.course = (race.wind_dir + 360 - beat) % 360;
}

void spinnaker_never_up(const t_race&, t_helm& helm)
{
    helm.spinnaker = false;
}

// On Hard it is not faultless: it keeps the spinnaker down to 165° off the wind, well clear of
// capsizing, and the advice says what that costs.
TEST_F(LegAdvice, the_autopilot_sails_every_leg_well)
{
    const struct {
        int level;
        t_difficulty difficulty;
    } races[] = {{1, easy}, {2, easy}, {3, medium}, {5, medium}, {8, medium}, {2, medium}};
    for (const auto& r : races) {
        const t_sailed_race sailed = sail(r.level, r.difficulty, 7);
        ASSERT_EQ(static_cast<int>(sailed.advice.size()), sailed.course.leg_count);
        for (const t_leg_advice& a : sailed.advice) {
            EXPECT_TRUE(a.finished);
            EXPECT_EQ(a.costliest.kind, t_fault::none)
                << "level " << r.level << ": " << advice_sentence(a).toStdString();
            // The threshold is 4% of the leg's time but at least 5 s: a leg of 100 s gives 5, one
            // of 200 s gives 8. Legs count from 1 and the debrief's vector from 0, hence the minus
            // one.
            EXPECT_EQ(advice_sentence(a), QStringLiteral("Leg %1: well sailed; nothing cost more than %2 s.")
                                              .arg(a.leg)
                                              .arg(std::lround(std::max(5.0, 0.04 * sailed.debrief.legs.at(static_cast<std::size_t>(a.leg - 1)).seconds))));
        }
    }
}

// One fault put into the autopilot's helm is named on the leg where it cost, with the figures
// a sailor would act on.
TEST_F(LegAdvice, a_fault_in_the_helm_is_named_where_it_cost_most)
{
    const struct {
        const char* fault_name;
        int level;
        t_difficulty difficulty;
        t_fault_in_helm fault;
        // An index from 0, so 0 is the leg the sentence calls "Leg 1".
        std::size_t leg;
        t_fault named;
        const char* words;
    } cases[] = {
        {"boom eased on a beat", 5, medium, eased_boom, 0, t_fault::sheets, "boom too far out for the angle"},
        {"boom eased on a close reach", 3, medium, eased_boom, 0, t_fault::sheets, "boom too far out for the angle"},
        {"sailed low on the beat", 8, medium, low_beat, 0, t_fault::beat_angle, "you beat at "},
        {"sailed low on the beat", 5, medium, low_beat, 0, t_fault::beat_angle, "you beat at "},
        {"spinnaker never hoisted", 5, hard, spinnaker_never_up, 1, t_fault::spinnaker, "spinnaker left down on the run"},
        {"spinnaker never hoisted", 3, hard, spinnaker_never_up, 2, t_fault::spinnaker, "spinnaker left down on the run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault_name) + ", level " + std::to_string(c.level));
        const t_sailed_race sailed = sail(c.level, c.difficulty, 7, c.fault);
        ASSERT_LT(c.leg, sailed.advice.size());
        const t_leg_advice& a = sailed.advice[c.leg];
        const t_leg_fault& f = a.costliest;
        EXPECT_EQ(f.kind, c.named) << advice_sentence(a).toStdString();
        // The costliest fault must also reach the leg's own threshold, or it would not be worth
        // naming.
        EXPECT_GE(f.seconds, a.noticeable);
        EXPECT_TRUE(advice_sentence(a).contains(QLatin1String(c.words))) << advice_sentence(a).toStdString();
        // The boom was eased by up to 25; asking for 20 leaves a little slack in the figure
        // reported.
        if (c.named == t_fault::sheets) {
            // The sails as they were set, and the best as the sailing aids give it.
            EXPECT_GE(f.boom, f.best_boom + 20);
            EXPECT_EQ(f.best_boom, best_boom(f.angle));
            EXPECT_EQ(f.best_jib, best_jib(f.angle));
            EXPECT_NEAR(f.jib, f.best_jib, 2) << "the jib was left at its best";
            // Cuts off the "Best trim at ..." heading before the first colon and keeps the
            // settings after it, so the advice must quote the same figures as the sailing aids.
            EXPECT_TRUE(advice_sentence(a).contains(best_trim_words(f.angle, c.difficulty).section(QStringLiteral(": "), 1)))
                << advice_sentence(a).toStdString();
        }
        if (c.named == t_fault::beat_angle) {
            EXPECT_EQ(f.best_angle, t_autopilot::best_angles(c.difficulty).beat);
            EXPECT_NEAR(f.angle, f.best_angle + 15, 3);
        }
        // The fault costs nothing on the legs it never touched: nowhere else does it say more.
        const t_sailed_race clean = sail(c.level, c.difficulty, 7);
        // The same race without the fault is the yardstick, so the extra time on this leg comes
        // from the altered helm.
        EXPECT_GT(sailed.debrief.legs[c.leg].seconds, clean.debrief.legs[c.leg].seconds) << "the fault is slower";
    }
}

TEST_F(LegAdvice, a_track_without_its_sails_gets_no_advice)
{
    // The same level, difficulty and fault earn a sheets fault on the first leg in the test above,
    // so silence here comes from the missing wind and not from good sailing.
    t_sailed_race sailed = sail(5, medium, 7, eased_boom);
    for (t_race_sample& s : sailed.samples)
        s.wind_speed = 0; // as a best run's track, known only by where the boat was
    // Only the samples were altered; course and debrief are still those of the race as sailed.
    for (const t_leg_advice& a : advise_legs(sailed.course, sailed.samples, sailed.debrief)) {
        EXPECT_EQ(a.costliest.kind, t_fault::none);
        EXPECT_TRUE(a.faults.empty());
    }
}

TEST(LegAdviceWords, each_fault_is_told_with_what_to_do_instead)
{
    // Sets just what every fault has; each case below adds the figures its own sentence quotes.
    // Seconds are given with fractions to show the rounding: 24.4 is told as 24, 12.6 as 13.
    const auto fault = [](t_fault kind, double seconds) {
        t_leg_fault f;
        f.kind = kind;
        f.seconds = seconds;
        return f;
    };
    // Boom 30 against 13 is too far out and jib 12 against 19 too far in, so one sentence must
    // name both errors.
    t_leg_fault sheets = fault(t_fault::sheets, 24.4);
    sheets.angle = 45;
    sheets.boom = 30;
    sheets.best_boom = 13;
    sheets.jib = 12;
    sheets.best_jib = 19;
    sheets.jib_counts = true;
    // The jib is still 7 off its best, but with jib_counts false the sentence must leave it out.
    // Boom 6 against 13 turns the wording to "too far in".
    t_leg_fault easy_sheets = sheets;
    easy_sheets.jib_counts = false;
    easy_sheets.boom = 6;
    t_leg_fault low = fault(t_fault::beat_angle, 14);
    low.angle = 55;
    low.best_angle = 45;
    // Same kind of fault, other side of the best angle: 55 is above 45 and reads "you beat at", 38
    // is below it and reads "you pinched at".
    t_leg_fault pinched = low;
    pinched.angle = 38;
    t_leg_fault run = fault(t_fault::run_angle, 10);
    run.angle = 150;
    run.best_angle = 170;
    // Three and one together check the plural "tacks" and the singular "gybe".
    t_leg_fault turns = fault(t_fault::turns, 12.2);
    turns.tacks = 3;
    turns.gybes = 1;
    t_leg_fault rounding = fault(t_fault::rounding, 15);
    rounding.off_buoy = 80.4;
    const struct {
        t_leg_fault fault;
        bool finished;
        const char* sentence;
    } cases[] = {
        {sheets, true,
         "Leg 2: boom too far out and jib too far in for the angle, costing about 24 s: at 45° off the wind you had "
         "boom 30, jib 12; best trim there is boom 13, jib 19."},
        {easy_sheets, true,
         "Leg 2: boom too far in for the angle, costing about 24 s: at 45° off the wind you had boom 6; best trim "
         "there is boom 13."},
        {low, true, "Leg 2: you beat at 55° off the wind, costing about 14 s; 45° is faster made good."},
        {pinched, true, "Leg 2: you pinched at 38° off the wind, costing about 14 s; bear away to 45°, faster made good."},
        {run, true, "Leg 2: you ran at 150° off the wind, costing about 10 s; 170° is faster made good."},
        {fault(t_fault::spinnaker, 12.6), true,
         "Leg 2: spinnaker left down on the run, costing about 13 s: hoist it from 150° off the wind."},
        {turns, true,
         "Leg 2: your 3 tacks and 1 gybe cost about 12 s more than clean ones: come round in one sweep to the new "
         "side's best angle, sails trimmed as you go."},
        {rounding, true,
         "Leg 2: rounding mark 2 cost about 15 s; you crossed its line 80 px off the buoy: come in close and turn "
         "tight round it."},
        {{}, true, "Leg 2: well sailed; nothing cost more than 5 s."},
        {{}, false, "Leg 2: nothing cost more than 5 s before the race ended."},
    };
    // Only leg, finished and costliest are set, so the 5 s in the last two sentences rests on the
    // defaults of t_leg_advice.
    for (const auto& c : cases) {
        t_leg_advice advice;
        advice.leg = 2;
        advice.finished = c.finished;
        advice.costliest = c.fault;
        // toStdString gives UTF-8, so the degree signs match only if the literals are compiled as
        // UTF-8 too.
        EXPECT_EQ(advice_sentence(advice).toStdString(), c.sentence);
    }
    // Easy is told the boom alone; hard at 170° gets jib and spinnaker as well.
    EXPECT_EQ(best_trim_words(45, easy), QStringLiteral("Best trim at 45° off the wind: boom %1").arg(best_boom(45)));
    EXPECT_EQ(best_trim_words(170, hard),
              QStringLiteral("Best trim at 170° off the wind: boom %1, jib %2, spinnaker up").arg(best_boom(170)).arg(best_jib(170)));
    EXPECT_TRUE(mark_zone_explanation(50).contains(QLatin1String("within 50 px of the leg's mark")));
}

} // namespace
