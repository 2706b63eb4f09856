/* course_file.h: "courses.dat" read into its compact byte image, and the image checked. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t course_image_capacity = 3004;
inline constexpr int max_gates = 24;
inline constexpr int course_count = 70;
inline constexpr std::size_t max_record_length = 255;

struct t_course_image {
    std::array<std::uint8_t, course_image_capacity> data{};
    std::size_t length = 0; // bytes of data in use
    int records = 0;
    // The records read whole and sound before any fault, and the bytes they take: what a
    // damaged file still holds.
    int sound_records = 0;
    std::size_t sound_length = 0;
    // Empty when the text is a course file the game can sail; otherwise what is wrong.
    std::string fault;

    std::uint32_t sum() const;
};

// Reads the text by the course file's rule: numbers separated by blanks and line breaks,
// the rest of a line skipped after its last number, zeros past the end of the text. The
// records are stored as their length byte, N, the definitions, leg_count and the gate
// numbers plus one. A text the format does not allow (a token that is not a number, an
// image over 3004 bytes, a record over 255, more than 24 gates, a gate beyond its record's
// definitions, a course without a leg, fewer than least_records records) gets a fault.
// Each record's free text, its first line, goes to free_texts when given.
t_course_image read_course_image(std::string_view text, int least_records = course_count,
                                 std::vector<std::string>* free_texts = nullptr);
