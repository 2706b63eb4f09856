/* levels.cpp: level titles and hazard counts. */
#include "model/levels.h"


#include <algorithm>

namespace {

// Answers by level number: the title, and how many flotsam items and mines of each kind are in
// play. Titles are found by position, so the table must stay in level order with one entry for
// each level. Both count setters split the level into a band and a count within it, then leave
// fill_band_counts to write the array. A level out of range is turned away before the table or the
// counts are touched.
const std::array<const char*, 70> level_titles = {
    "1. First time out in the dinghy.",
    "2. Watch that boom!",
    "3. Wow! Half an hour on the water.",
    "4. What? Go *into* the wind?",
    "5. Plain sailing.",
    "6. Buoy ahoy!",
    "7. Gee, the wind's picked up.",
    "8. So that's tacking...",
    "9. Getting very breezy.",
    "10. Club boat - slips along quicker!",
    "11. Catch that other boat!",
    "12. Sneak round that buoy, let out the boom.",
    "13. Last one back's a monkey's uncle!",
    "14. Getting faster.",
    "15. What's the best angle into wind?",
    "16. Wind in the rigging.",
    "17. Tack, and tack again.",
    "18. Windy - hope nothing breaks...",
    "19. Getting the hang of this!",
    "20. You waxed the hull? That's serious!",
    "21. Zigging and zagging.",
    "22. Just shaving those buoys.",
    "23. Good turning practice!",
    "24. Nice weather for sailing.",
    "25. Let's practice sailing into wind.",
    "26. Nice breeze, let's do a circuit.",
    "27. Ploughing through the waves.",
    "28. Heavy seas...",
    "29. Hanging out, drenched with spray...",
    "30. First shot at the State titles...",
    "31. All waxed up, try some new sails.",
    "32. Boat's OK, crew must improve!",
    "33. Fine tuning, every 1/10th knot....",
    "34. Like a cold shower, throwing $'s...",
    "35. Got to pick those shifts better...",
    "36. Close racing, optimize, optimize...",
    "37. Made the top ten, good effort.",
    "38. Slicing through the whitecaps.",
    "39. Something's going to snap!",
    "40. Made the Nationals!",
    "41. Need a sponsor with deep pockets...",
    "42. This latest design should really fly!",
    "43. Definitely quicker than the old tub.",
    "44. This would make a great computer game!",
    "45. Go like clockwork, no mistakes.",
    "46. People watching, all over the country.",
    "47. These skiffs really move cross-wind!",
    "48. Wow, hang a water-skier out the back...",
    "49. Tough comp - one capsize is too many.",
    "50. The really big boys - Internationals!",
    "51. Aiming for perfection.",
    "52. This design goes 0.2% quicker downwind.",
    "53. Amazing new sail cloth!",
    "54. Useful results from telemetry data...",
    "55. Well, we can point a little higher now.",
    "56. Quicker than the practice boat.",
    "57. Check the supercomputer simulation.",
    "58. Nearly there, if nothing breaks...",
    "59. We got the sail selection right!",
    "60. After the Olympic Opening Ceremony...",
    "61. Psych out the others, give nothing away.",
    "62. Gee, those guys can sail...",
    "63. Still time to get it perfect...",
    "64. Open the fan mail, discuss tactics.",
    "65. Hope the boffins got everything right.",
    "66. Could do with a bit of luck as well.",
    "67. Hard. Very hard - but we are Olympians!",
    "68. The world is watching.",
    "69. Final tomorrow - can we do better?",
    "70. Olympic glory, here we come!",
};


// The kinds before the level's band are all in play, the band's kind in part, later kinds not.
template <std::size_t kinds>
void fill_band_counts(std::array<std::int32_t, kinds>& counts, int band, std::int32_t in_band)
{
    // Writes every entry, so nothing is left over from an earlier level. Band 2 with 6 in it gives
    // 10, 10, 6 and then zeros.
    for (int kind = 0; kind < static_cast<int>(kinds); ++kind)
        counts[static_cast<std::size_t>(kind)] = kind < band ? 10 : kind == band ? in_band : 0;
}

} // namespace

QString level_title(std::int32_t level)
{
    // Must come before the lookup: level 0 would otherwise index before the start of the table.
    if (level < first_level || level > last_level)
        return {};
    return QString::fromUtf8(level_titles[static_cast<std::size_t>(level - 1)]);
}

bool valid_level(std::int32_t level)
{
    return level >= first_level && level <= last_level;
}

bool set_flotsam_counts(std::array<std::int32_t, flotsam_kinds>& counts, std::int32_t level)
{
    // Without this test level 0 would fall into band 0 and get one item of the first kind.
    // Returning before any write keeps the caller's counts whole.
    if (!valid_level(level))
        return false;
    // Each band of ten levels brings in the next kind, one more item a level.
    const int band = std::min(level / 10, flotsam_kinds - 1);
    // Level 1 starts with 2 of the first kind, while level 10 opens the next band with 1. Level 25
    // is in band 2 and gives 25 - 20 + 1 = 6. Level 70 would make an eighth band, so it is held in
    // the last one, where 70 - 60 + 1 = 11 is cut to 10.
    fill_band_counts(counts, band, std::min(level - band * 10 + 1, 10));
    return true;
}

bool set_mine_counts(std::array<std::int32_t, mine_kinds>& counts, std::int32_t level)
{
    // setup_mines passes this answer on as its own, and skips the call for levels of 0 or below,
    // so such a race keeps the mine counts it already has.
    if (!valid_level(level))
        return false;
    // Each band of twenty levels brings in the next kind, one more mine every second level.
    const int band = std::min(level / 20, mine_kinds - 1);
    // Whole-number division makes the count rise at even levels: 1 gives 1, 2 and 3 give 2, 19
    // gives 10, and 20 opens the next band with 1. No cap is needed, since the last level of a
    // full band reaches just 10; level 70, in band 3, gives 12 / 2 = 6.
    fill_band_counts(counts, band, (level - band * 20 + 2) / 2);
    return true;
}
