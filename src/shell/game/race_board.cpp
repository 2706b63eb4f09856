/* race_board.cpp: the game's race as a start of a record, and its board from that. */
#include "shell/game/race_board.h"

#include "model/race_recorder.h"
#include "shell/game/game.h"

t_race_start race_start_of_game(const t_game& game)
{
    t_race_start start = race_start_of(game.race);
    start.course.shipped_sum = game.courses.sum();
    if (game.own_course) {
        // The player's course travels in the record: the replay needs no file of theirs.
        const t_course_image& image = game.own_course->image;
        start.course.own_record.assign(image.data.begin(), image.data.begin() + static_cast<std::ptrdiff_t>(image.length));
        start.course.own_title = game.own_course->plan.title;
    }
    return start;
}

t_daily_lookup daily_of_game(const t_game& game)
{
    return [&game](QDate day) -> std::optional<t_daily_course> {
        const std::optional<t_own_course>& own = game.own_course;
        if (own && own->number == 0 && own->wind_seed && daily_race_day(own->plan.title) == day)
            return t_daily_course{own->plan, *own->wind_seed};
        return daily_course_of(day);
    };
}

t_race_board race_board_of_game(const t_game& game)
{
    return race_board_of(race_start_of_game(game), daily_of_game(game));
}

std::optional<std::uint32_t> wind_of_next_race(const t_game& game)
{
    if (game.play.raced_run)
        return game.play.raced_run->start.conditions_seed;
    const bool daily = game.own_course && game.own_course->wind_seed;
    if (game.race.game_mode == racing_simulation && (daily || game.settings.online.on))
        return race_board_of_game(game).conditions_seed;
    return std::nullopt;
}
