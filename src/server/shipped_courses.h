/* shipped_courses.h: the game's course file as the server reads it, to sail races on. */
#pragma once

#include "model/course_file.h"

#include <QString>
#include <optional>
#include <string>

struct t_courses_read {
    std::optional<t_course_image> image;
    std::string fault; // one line, when there is no image
};

// The course file at the path, read whole and sound.
t_courses_read read_shipped_courses(const QString& path);

// Where the server finds the game's courses when none is named: beside its program, as in the
// build folder, or where the package installs them.
QString default_courses_path(const QString& program_dir);
