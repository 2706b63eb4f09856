/* file_damage.h: what a reader could not read of a file, each place told by its line. */
#pragma once

#include <QString>
#include <vector>

struct t_damage {
    int line = 0; // counted from 1; 0 in a file without lines
    QString what; // such as "the score of Easy no. 4 is not a number"
    bool operator==(const t_damage&) const = default;
};

// Empty when the file was read in full.
using t_damage_list = std::vector<t_damage>;
