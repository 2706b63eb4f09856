/* polar.cpp: the boat's steady speed at every wind angle, sailed by the game's own boat model. */
#include "model/polar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: brenmarl_polar --wind KNOTS --difficulty 0|1|2\n");
    return 2;
}

}

int main(int argc, char* argv[])
{
    double wind = -1;
    int difficulty = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        if (option == "--wind")
            wind = std::strtod(argv[i + 1], &end);
        else if (option == "--difficulty")
            difficulty = static_cast<int>(std::strtol(argv[i + 1], &end, 10));
        // end stays null for an unknown option and points at leftover text in a value such as
        // 12kt, so this one test refuses both.
        if (!end || *end != '\0')
            return usage();
    }
    // Naming one option twice leaves the other at -1, which is refused here. The wind test is
    // negated so that NaN, which strtod accepts, fails it too.
    if (argc != 5 || !(wind >= 0 && wind <= 1000) || difficulty < 0 || difficulty > 2)
        return usage();

    for (int angle = 0; angle <= 180; angle += 5)
        std::printf("%3d %8.4f\n", angle, steady_point(angle, wind, difficulty_of(static_cast<std::uint8_t>(difficulty))).speed);
    return 0;
}
