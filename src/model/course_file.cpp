/* course_file.cpp: the course file's reading rule and format checks. */
#include "model/course_file.h"

#include "platform/int_text.h"

#include <optional>

namespace {

// Text read number by number, as the course file is.
class t_reader {
public:
    // Holds only a view, so the text must outlive the reader.
    explicit t_reader(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ >= text_.size(); }

    // The rest of the line, without its line end.
    std::string_view skip_line()
    {
        const std::size_t start = pos_;
        // Only '\n' ends a line, so a '\r' before it stays in the returned text; plans_of takes it
        // off.
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
        const std::string_view rest = text_.substr(start, pos_ - start);
        if (pos_ < text_.size())
            ++pos_;
        return rest;
    }

    // Past the end of the text every number reads as 0.
    std::optional<std::int32_t> number()
    {
        // Line breaks are separators too, so a number missing from its line is taken from a later
        // one.
        while (pos_ < text_.size() && is_separator(text_[pos_]))
            ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !is_separator(text_[pos_]))
            ++pos_;
        if (start == pos_)
            return 0;
        return parse_int(text_.substr(start, pos_ - start));
    }

private:
    // The cast keeps bytes above 127, negative where char is signed, from counting as blanks.
    static bool is_separator(char c) { return static_cast<unsigned char>(c) <= ' '; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::uint32_t t_course_image::sum() const
{
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < length; ++i)
        total += data[i];
    return total;
}

// Builds the image record by record and returns at the first fault found on the way. The length is
// set only once all the text is read, so after such a return it is still 0, and sound_records and
// sound_length tell what can be used.
t_course_image read_course_image(std::string_view text, int least_records, std::vector<std::string>* free_texts)
{
    t_course_image image;
    t_reader reader(text);
    std::size_t p = 0;

    // Stores the low byte of a number that ends a line; false when the file is not valid.
    auto store = [&](std::int32_t value) {
        if (p >= course_image_capacity) {
            image.fault = "the courses take more than 3004 bytes";
            return false;
        }
        // Only the low byte is kept, and the counts below are cut the same way: an N of 260 is
        // stored as 4, and four definitions are read.
        image.data[p++] = static_cast<std::uint8_t>(value);
        return true;
    };
    auto next = [&](std::int32_t& value) {
        const auto number = reader.number();
        if (!number) {
            image.fault = "a value that is not a number";
            return false;
        }
        value = *number;
        return true;
    };

    // The body runs at least once, so an empty text is read as a record of zeros, whose gate 0
    // finds no definition and gives a fault.
    do {
        const std::string_view free_text = reader.skip_line();
        if (free_texts)
            free_texts->emplace_back(free_text);
        const std::size_t start = p;
        // Holds the place of the length byte until the record's end is known.
        if (!store(0))
            return image;
        std::int32_t n = 0;
        if (!next(n) || !store(n))
            return image;
        reader.skip_line();
        const int definitions = static_cast<std::uint8_t>(n);
        for (int i = 0; i < definitions * 4; ++i) {
            std::int32_t value = 0;
            if (!next(value) || !store(value))
                return image;
            if (i % 4 == 3)
                reader.skip_line();
        }
        std::int32_t legs = 0;
        if (!next(legs) || !store(legs))
            return image;
        reader.skip_line();
        const int leg_count = static_cast<std::uint8_t>(legs);
        for (int gate = 0; gate <= leg_count; ++gate) {
            std::int32_t number = 0;
            if (!next(number))
                return image;
            reader.skip_line();
            // A 255 would be stored as 0, but with at most 255 definitions the check below refuses
            // it.
            if (!store(static_cast<std::uint8_t>(number) + 1))
                return image;
            if (static_cast<std::uint8_t>(number) >= definitions) {
                image.fault = "a gate that names no buoy of its course";
                return image;
            }
        }
        // With 60 definitions and 12 gates, 3 + 240 + 12 = 255 still fits the byte. A greater
        // length is cut when stored, and the fault below keeps that record out of the sound ones.
        const std::size_t length = p - start;
        image.data[start] = static_cast<std::uint8_t>(length);
        ++image.records;
        if (length > max_record_length) {
            image.fault = "a course longer than 255 bytes";
            return image;
        }
        if (leg_count + 1 > max_gates) {
            image.fault = "a course of more than 24 gates";
            return image;
        }
        if (leg_count == 0) {
            image.fault = "a course without a leg";
            return image;
        }
        // Moved on only after the checks above, so the sound part ends where a record ends.
        image.sound_records = image.records;
        image.sound_length = p;
    } while (!reader.at_end());
    image.length = p;
    if (image.records < least_records)
        image.fault = "fewer than " + std::to_string(least_records) + " courses";
    return image;
}
