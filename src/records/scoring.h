/* scoring.h: points, boats and every end of a race. */
#pragma once

#include <QString>
#include <cstdint>

struct t_game;

class t_scoring {
public:
    explicit t_scoring(t_game& game) : game_(game) {}

    // A new game: score, boats and the next boat's score start afresh.
    void init();
    void update(std::int32_t gates_passed);
    // The boat is out of the race: the message, the sound, and the way on.
    void out_of_race(const QString& message, const QString& sound);
    void end_of_game();

private:
    t_game& game_;
};
