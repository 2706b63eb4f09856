/* pages.cpp: the front page, a board, a run; one style sheet in the head, no script. */
#include "server/pages.h"

#include "model/race_record.h"


#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The title is escaped here and must come as plain text; escaped beforehand, it would show its
// "&amp;" to the reader. The body is put in as it stands, so whoever builds it must have escaped
// every name and title in it.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>"
           + html_escape(title)
           + " - Brenmarl boards</title><style>"
             "body{font-family:'Liberation Sans',Arial,sans-serif;margin:0 auto;max-width:60rem;padding:0.75rem;"
             "color:#102030;background:#f4fbfc}"
             "h1{font-size:1.4rem;margin:0.5rem 0}h2{font-size:1.1rem}"
             "a{color:#05648c}nav{font-size:0.9rem;margin-bottom:0.5rem}"
             "table{border-collapse:collapse;width:100%;font-size:0.95rem}"
             "th,td{text-align:left;padding:0.3rem 0.4rem;border-bottom:1px solid #c8dde2}"
             "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}td.n,td.d{white-space:nowrap}"
             "tr.own{background:#fff3c4}"
             ".wide{overflow-x:auto}"
             "svg{width:100%;height:auto;display:block;border:1px solid #7fb4c0;background:#8fe3ef}"
             ".legend{display:flex;gap:0.75rem;flex-wrap:wrap;font-size:0.85rem;margin:0.4rem 0}"
             ".legend span::before{content:'';display:inline-block;width:1.5rem;height:0.4rem;margin-right:0.3rem;"
             "vertical-align:middle;background:var(--c)}"
             "</style></head><body><nav><a href=\"/\">All boards</a></nav>\n"
           + body + "\n</body></html>\n";
}

std::string number_text(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The day in UTC, not in the server's own zone, so a run sent near midnight may show the day
// before or after the player's.
std::string date_words(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Slow blue through green to fast red, by the share of the run's top speed.
std::string speed_colour(double share)
{
    // Hue 240 is blue, 120 green and 0 red: half the top speed gives 240 * (1 - 0.5) = 120. The
    // clamp keeps a share outside 0 to 1 from running round the colour wheel.
    const double hue = 240.0 * (1.0 - std::clamp(share, 0.0, 1.0));
    return "hsl(" + number_text(hue, 0) + ",85%,42%)";
}

// Shared by the track and its legend, which must cut the speeds into the same bands for the
// colours to agree.
constexpr int speed_bands = 6;

// Draws in the course's own units: the viewBox is the size of the water, so gates and samples go
// in with their coordinates unscaled and the browser fits the picture to the page. Later shapes
// cover earlier ones, so the track lies over the gates.
std::string track_svg(const t_run_track& track)
{
    const t_race& course = track.course;
    // At least 1 each way, as a viewBox with no width or height draws nothing.
    const int width = std::max(course.water.width(), 1);
    const int height = std::max(course.water.height(), 1);
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height)
                      + "\" role=\"img\" aria-label=\"The run's track on the course, coloured by speed\">";
    // The gates: the start line, the marks' lines and buoys, the finish line.
    const int stroke = std::max(2, width / 400);
    // Gate 0 is the start and gate leg_count the finish, so a course of 3 legs has gates 0 to 3.
    // The second test keeps the loop inside the vector when it holds fewer.
    for (int g = 0; g <= course.leg_count && g < static_cast<int>(course.gates.size()); ++g) {
        const t_gate& gate = course.gates[static_cast<std::size_t>(g)];
        const bool line = g == 0 || g == course.leg_count;
        const char* colour = g == 0 ? "#0a7a2a" : g == course.leg_count ? "#a01010" : "#506070";
        // Each gate is a line of three points, from its near end over the bend to its far end; the
        // start and finish are solid and the gates between them dashed.
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + std::to_string(stroke)
               + "\"" + (line ? "" : " stroke-dasharray=\"8 6\"") + " points=\"" + std::to_string(gate.near_x) + ","
               + std::to_string(gate.near_y) + " " + std::to_string(gate.bend_x) + "," + std::to_string(gate.bend_y) + " "
               + std::to_string(gate.far_x) + "," + std::to_string(gate.far_y) + "\"/>";
        svg += "<circle cx=\"" + std::to_string(gate.x) + "\" cy=\"" + std::to_string(gate.y) + "\" r=\""
               + std::to_string(std::max(course.buoy_radius, 4)) + "\" fill=\""
               + (gate.starboard ? "#1b9e3a" : "#d8401a") + "\" stroke=\"#202020\"/>";
        // Only the marks between start and finish are numbered, 1 and 2 on a course of 3 legs. The
        // number stands a little to the right of the buoy and above it, as y grows downwards in
        // SVG.
        if (g > 0 && g < course.leg_count)
            svg += "<text x=\"" + std::to_string(gate.x + 12) + "\" y=\"" + std::to_string(gate.y - 10)
                   + "\" font-size=\"" + std::to_string(std::max(14, height / 30)) + "\" fill=\"#102030\">"
                   + std::to_string(g) + "</text>";
    }
    // The track, in runs of one colour band.
    double top = 0;
    for (const t_race_sample& s : track.samples)
        top = std::max(top, s.speed);
    auto band = [&](double speed) {
        // The top speed itself would fall one past the last band: 12 of 12 knots gives 6, brought
        // back to 5. When no sample moved, TOP is 0 and everything is band 0, which avoids the
        // division.
        return top > 0 ? std::min(speed_bands - 1, static_cast<int>(speed / top * speed_bands)) : 0;
    };
    std::size_t i = 0;
    const int track_width = std::max(3, width / 300);
    // Needs two samples to draw a line, so a track of none or one adds nothing.
    while (i + 1 < track.samples.size()) {
        const int b = band(track.samples[i].speed);
        std::string points = number_text(track.samples[i].x, 1) + "," + number_text(track.samples[i].y, 1);
        std::size_t j = i + 1;
        for (; j < track.samples.size(); ++j) {
            // The point is added before its band is looked at, so a piece ends on the first sample
            // of the next one, which starts from that same sample. For bands 2, 2, 3, 3 the pieces
            // are samples 0 to 2 and 2 to 3, with no gap between the colours.
            points += " " + number_text(track.samples[j].x, 1) + "," + number_text(track.samples[j].y, 1);
            if (band(track.samples[j].speed) != b)
                break;
        }
        // Coloured by the middle of the band: band 0 of 6 has share 0.5 / 6 and hue 220, band 5
        // has hue 20.
        svg += "<polyline fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\""
               + std::to_string(track_width) + "\" stroke=\"" + speed_colour((b + 0.5) / speed_bands) + "\" points=\""
               + points + "\"/>";
        // J is always past I, so the loop ends: it is either the first sample of another band or
        // the end of the samples.
        i = j;
    }
    return svg + "</svg>";
}

// Finds the top speed the same way as track_svg, from the same samples, so the ranges printed are
// the ones drawn. With a top of 12 knots, band 2 reads 4.0 to 6.0.
std::string speed_legend(const t_run_track& track)
{
    double top = 0;
    for (const t_race_sample& s : track.samples)
        top = std::max(top, s.speed);
    std::string legend = "<div class=\"legend\">";
    for (int b = 0; b < speed_bands; ++b)
        legend += "<span style=\"--c:" + speed_colour((b + 0.5) / speed_bands) + "\">" + number_text(top * b / speed_bands, 1)
                  + "&ndash;" + number_text(top * (b + 1) / speed_bands, 1) + " kn</span>";
    return legend + "</div>";
}

std::string legs_table(const t_debrief& debrief)
{
    std::string table = "<div class=\"wide\"><table><thead><tr><th>Leg</th><th class=\"n\">Time</th>"
                        "<th class=\"n\">Mean speed</th><th class=\"n\">Further than straight</th><th class=\"n\">Tacks</th>"
                        "<th class=\"n\">Gybes</th></tr></thead><tbody>";
    for (const t_leg_debrief& leg : debrief.legs) {
        // A leg with no straight distance has nothing to compare with and gets a dash. A negative
        // percentage is shown as 0.
        const std::string further = leg.straight > 0 ? number_text(std::max(0.0, leg.further_percent()), 0) + " %" : "&ndash;";
        table += "<tr><td>" + std::to_string(leg.leg) + (leg.finished ? "" : " (not finished)") + "</td><td class=\"n\">"
                 + number_text(leg.seconds, 1) + " s</td><td class=\"n\">" + number_text(leg.mean_speed, 1)
                 + " kn</td><td class=\"n\">" + further + "</td><td class=\"n\">" + std::to_string(leg.tacks)
                 + "</td><td class=\"n\">" + std::to_string(leg.gybes) + "</td></tr>";
    }
    return table + "</tbody></table></div>";
}

} // namespace

// Both kinds of quote are escaped too, so the result fits inside an attribute's value as well as
// between tags. Each character is looked at once, so the ampersands written here are not escaped
// again.
std::string html_escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Minutes are not carried into hours: 125 gives "2:05" and 3725 gives "62:05".
std::string clock_words(std::int32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Returns plain text, which the callers must escape, since a title may hold any character.
// "15/hard" without a title gives "Course 15 (Hard)".
std::string board_words(const std::string& key, const std::string& title)
{
    const std::size_t slash = key.find('/');
    // Without a slash the position is npos, and substr then takes the whole key as the course.
    const std::string course = key.substr(0, slash);
    std::string difficulty = slash == std::string::npos ? "" : key.substr(slash + 1);
    if (!difficulty.empty())
        difficulty[0] = static_cast<char>(difficulty[0] - 'a' + 'A');
    std::string name;
    if (course.starts_with("own-"))
        name = title.empty() ? "A player's course" : title;
    else if (course.starts_with("daily-"))
        name = title.empty() ? "Daily Race " + course.substr(6) : title; // as the game titles it
    else
        name = title.empty() ? "Course " + course : title; // the level's title begins with its number
    return name + " (" + difficulty + ")";
}

std::string front_page(const std::vector<t_board_summary>& boards)
{
    std::string body = "<h1>Brenmarl boards</h1><p>Every time here was reached by the server sailing the race "
                       "again from its start with the game's own rules.</p>";
    if (boards.empty()) {
        body += "<p>No race has been sent yet.</p>";
        return page("Boards", body);
    }
    body += "<div class=\"wide\"><table><thead><tr><th>Board</th><th class=\"n\">Sailors</th><th>Best</th>"
            "<th class=\"n\">Time</th></tr></thead><tbody>";
    // The key goes into the link as it is, since its slash is what separates the course from the
    // difficulty in the address; the words shown for it are escaped after they are put together.
    for (const t_board_summary& b : boards)
        body += "<tr><td><a href=\"/boards/" + html_escape(b.key) + "\">" + html_escape(board_words(b.key, b.title))
                + "</a></td><td class=\"n\">" + std::to_string(b.sailors) + "</td><td><a href=\"/runs/"
                + std::to_string(b.best.id) + "\">" + html_escape(b.best.name) + "</a></td><td class=\"n\">"
                + clock_words(b.best.seconds) + "</td></tr>";
    body += "</tbody></table></div>";
    return page("Boards", body);
}

std::string board_page(const t_leaderboard& board)
{
    const std::string title = board_words(board.key, board.title);
    std::string body = "<h1>" + html_escape(title) + "</h1>";
    if (board.runs.empty()) {
        body += "<p>No run on this board yet.</p>";
        return page(title, body);
    }
    // The number is that of all the board's sailors, though the table may list fewer; past
    // board_length the sentence says how many are shown.
    body += "<p>" + std::to_string(board.sailors) + (board.sailors == 1 ? " sailor, at their best run" : " sailors, each at their best run")
            + (board.sailors > board_length ? ", the best " + std::to_string(board_length) + " shown" : "") + ".</p>";
    body += "<div class=\"wide\"><table><thead><tr><th class=\"n\">#</th><th>Name</th><th class=\"n\">Time</th>"
            "<th class=\"n\">Runs</th><th>Sent</th><th>Replay</th></tr></thead><tbody>";
    for (const t_board_run& run : board.runs) {
        // The asker's row is found by the run's id, not by name. It is marked only when their run
        // is among those listed; otherwise the page looks as it does to anyone.
        const bool own = board.own && board.own->id == run.id;
        body += std::string("<tr") + (own ? " class=\"own\"" : "") + "><td class=\"n\">" + std::to_string(run.rank)
                + "</td><td><a href=\"/runs/" + std::to_string(run.id) + "\">" + html_escape(run.name)
                + "</a></td><td class=\"n\">" + clock_words(run.seconds) + "</td><td class=\"n\">" + std::to_string(run.runs)
                + "</td><td class=\"d\">" + date_words(run.submitted_at)
                + "</td><td><a href=\"/api/runs/" + std::to_string(run.id) + "/replay\" download=\"run-"
                + std::to_string(run.id) + ".replay\">Download</a></td></tr>";
    }
    body += "</tbody></table></div>";
    return page(title, body);
}

// The heading, the rank and the download are given for every stored run; only what depends on
// sailing it again may be missing, and then a sentence says why.
std::string run_page(const t_stored_run& stored, const std::optional<t_run_track>& track)
{
    const std::string board = board_words(stored.board, stored.title);
    const std::string title = stored.run.name + " on " + board;
    std::string body = "<h1>" + html_escape(stored.run.name) + ": " + clock_words(stored.run.seconds) + "</h1>";
    body += "<p>Rank " + std::to_string(stored.run.rank) + " on <a href=\"/boards/" + html_escape(stored.board) + "\">"
            + html_escape(board) + "</a>, sent " + date_words(stored.run.submitted_at) + ". <a href=\"/api/runs/"
            + std::to_string(stored.run.id) + "/replay\" download=\"run-" + std::to_string(stored.run.id)
            + ".replay\">Download the replay</a> to race against it.</p>";
    // Tested before the track, so a run under other rules gets this reason whether or not a track
    // came with it.
    if (stored.rules != rules_version) {
        body += "<p>This run was sailed under earlier rules: its track cannot be drawn under today's.</p>";
        return page(title, body);
    }
    if (!track) {
        body += "<p>This run's replay cannot be sailed on this server's courses.</p>";
        return page(title, body);
    }
    // From here on the track is known to be there, so it may be dereferenced.
    body += "<h2>Track</h2>" + track_svg(*track) + speed_legend(*track);
    body += "<h2>Legs</h2>" + legs_table(track->debrief);
    return page(title, body);
}

// Takes plain text and escapes it, as refused_page does, so a reason may quote what was asked for.
std::string missing_page(const std::string& what)
{
    return page("Not found", "<h1>Not found</h1><p>" + html_escape(what) + "</p>");
}

std::string refused_page(const std::string& why)
{
    return page("Refused", "<h1>Refused</h1><p>" + html_escape(why) + "</p>");
}
