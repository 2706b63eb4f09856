/* course_plan.h: one course as the player lays it out: buoys and the gates that use them, and
   its record in the course file's format. */
#pragma once

#include "model/course_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct t_course_buoy {
    int x_pct = 50, y_pct = 50; // of the water, y counted up from its foot
    int direction = 0;          // of the gate line: 0 up, 1 right, 2 down, 3 left
    bool starboard = false;     // the buoy kept on the boat's right hand
    bool operator==(const t_course_buoy&) const = default;
};

struct t_course_plan {
    std::string title;
    std::vector<t_course_buoy> buoys;
    std::vector<int> gates; // the start, the marks in order, the finish: each a buoy's index
    bool operator==(const t_course_plan&) const = default;
};

// What a course's title may hold: the free text line of its record.
inline constexpr std::size_t max_title_length = 100;
inline constexpr int max_percent = 100;

// The bytes the plan's record takes in the course image.
std::size_t record_length(const t_course_plan& plan);
// Empty when the plan can be written as a record the game's reader reads back as it is;
// otherwise why not.
std::string plan_fault(const t_course_plan& plan);

// The plan's record as the course file writes it, each line ended; the plan must be sound.
std::string record_text(const t_course_plan& plan);
std::string courses_text(const std::vector<t_course_plan>& plans);

// The sound records of an image, with the free texts read beside it as titles.
std::vector<t_course_plan> plans_of(const t_course_image& image, const std::vector<std::string>& titles);
// The image of the one course, as the game sails it as level 1.
t_course_image image_of(const t_course_plan& plan);

// Names the buoys and gates, not the title: a course moved or changed gets a new key, so its
// records start afresh, while a new title keeps them.
std::string content_key(const t_course_plan& plan);
