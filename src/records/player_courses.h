/* player_courses.h: the courses the player made, kept in a file of their own in the course
   file's format, and shared one by one as small files of the same format. */
#pragma once

#include "model/course_plan.h"

#include <QByteArray>
#include <QString>
#include <vector>

inline const QString player_courses_file_name = QStringLiteral("mycourses.dat");
// A file larger than any the game writes is not read at all.
inline constexpr qsizetype max_courses_file_bytes = 64 * 1024;

struct t_player_courses {
    std::vector<t_course_plan> plans;
    QString fault; // empty when the whole file was read; else why, the sound courses before it kept
};

// An empty file holds no course.
t_player_courses read_player_courses(const QByteArray& bytes);
// No file holds no course either.
t_player_courses read_player_courses_file(const QString& path);
// Empty when the courses can be written as a file the game reads back as they are.
QString courses_fault(const std::vector<t_course_plan>& plans);
// The file's text; the courses must be sound.
QByteArray player_courses_bytes(const std::vector<t_course_plan>& plans);

// Writes the courses atomically, only when they read back as they are; false otherwise.
bool save_player_courses(const QString& path, const std::vector<t_course_plan>& plans);

struct t_import {
    int added = 0;   // courses new to the player
    int already = 0; // courses held already, by their content
    QString fault;   // when nothing could be taken
};
// Adds the courses of a shared file that the player does not already hold.
t_import import_courses(std::vector<t_course_plan>& plans, const QByteArray& bytes);
