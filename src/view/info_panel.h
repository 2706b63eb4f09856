/* info_panel.h: the information panel: level, mode, difficulty, score, clock, wind and boats. */
#pragma once

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

struct t_controls;
struct t_race;

// "-" for negative times, then minutes and two-digit seconds: -75 gives "-1:15".
QString clock_text(std::int32_t seconds);

class t_info_panel {
public:
    t_info_panel(const t_race& race, const t_controls& controls) : race_(race), controls_(controls) {}

    void init();
    void set_level();
    // The course as the player knows it, when it is not the race's level (the player's own
    // course's number, or the daily race); empty for the level.
    void show_course_as(QString shown) { shown_course_ = std::move(shown); }
    void set_mode();
    void set_difficulty();
    void set_wind();
    void set_score();
    void set_time();
    void invalidate_sock() { sock_valid_ = false; }
    bool sock_valid() const { return sock_valid_; }
    void redraw_sock();
    void set_boats();

    // What the sock drew last, for erasing; open to tests.
    std::array<QPoint, 4> cone{};
    std::array<QPoint, 5> body{};
    std::array<QPoint, 5> arrow{};

private:
    const t_race& race_;
    const t_controls& controls_;
    bool sock_valid_ = false;
    QString shown_course_;
    std::uint64_t sock_wipes_ = ~std::uint64_t(0); // the sock box's wipe it was last drawn on
};
