/* polar.cpp: the boat's steady speed at every wind angle, sailed by the game's own boat model. */
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/game.h"
#include "shell/headless.h"
#include "sim/boat.h"
#include "sim/sail_model.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int steps_to_settle = 2000; // 500 s against a time constant of under 5 s

double steady_speed(t_game& game, int wind_angle)
{
    t_boat& boat = *game.boat;
    boat.speed = 0;
    boat.heading = boat.commanded_course = wind_angle; // the wind blows from 0
    boat.boom = best_boom(wind_angle);
    boat.jib = best_jib(wind_angle);
    boat.set_spinnaker(game.difficulty == hard && wind_angle >= spinnaker_angle);
    for (int i = 0; i < steps_to_settle; ++i) {
        boat.x = boat.y = 0; // stay in the middle of the water
        boat.update_data();
    }
    return boat.speed;
}

int usage()
{
    std::fprintf(stderr, "usage: brenmarl_polar --wind KNOTS --difficulty 0|1|2\n");
    return 2;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    double wind = -1;
    int difficulty = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        if (option == "--wind")
            wind = std::strtod(argv[i + 1], &end);
        else if (option == "--difficulty")
            difficulty = static_cast<int>(std::strtol(argv[i + 1], &end, 10));
        if (!end || *end != '\0')
            return usage();
    }
    if (argc != 5 || !(wind >= 0 && wind <= 1000) || difficulty < 0 || difficulty > 2)
        return usage();

    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_headless_ui ui;
    t_headless_shell water;
    t_game game(t_services{clock, random, player, ui, [] {}});
    game.shell = &water;
    game.create_model();
    game.difficulty = static_cast<std::uint8_t>(difficulty);
    game.wind_speed = wind;
    game.wind_dir = 0;
    game.gates_passed = 1;

    for (int angle = 0; angle <= 180; angle += 5)
        std::printf("%3d %8.4f\n", angle, steady_speed(game, angle));
    return 0;
}
