/* leg_advice_words.cpp: every word the debrief's advice uses, in one place. */
#include "model/leg_advice_words.h"

#include "model/sail_model.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

// Turns the figures of a t_leg_advice into one English line for a leg. advice_sentence writes the
// "Leg n: " head and chooses the wording by the costliest fault's kind; sheets, turns and rounding
// have helpers of their own, whose text starts in lower case because it follows that head. The
// texts for best trim and the mark zone stand apart from this path. No state is kept, and costs
// and angles arrive already worked out, so only rounding and wording are settled here.
constexpr int trim_slack = 3; // degrees of boom or jib not worth a word

QString about(double seconds)
{
    // Rounds to the nearest whole second, halves upward: 4.5 gives "about 5 s".
    return QStringLiteral("about %1 s").arg(std::lround(seconds));
}

QString plural(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QString sheet_words(const char* sail, int set, int best)
{
    // Less than three degrees off gives an empty string, which sheets_sentence takes as nothing to
    // say. With a best of 13, a boom at 15 passes and one at 16 is "too far out".
    if (std::abs(set - best) < trim_slack)
        return {};
    return QStringLiteral("%1 too far %2").arg(QString::fromLatin1(sail), set > best ? QStringLiteral("out") : QStringLiteral("in"));
}

QString sheets_sentence(const t_leg_fault& f)
{
    QStringList wrong;
    if (QString boom = sheet_words("boom", f.boom, f.best_boom); !boom.isEmpty())
        wrong << boom;
    // The jib's words are dropped where the jib does not draw, however far off it was set.
    if (QString jib = sheet_words("jib", f.jib, f.best_jib); f.jib_counts && !jib.isEmpty())
        wrong << jib;
    // Both sails can be within the slack and the trim still have cost time, so a general phrase
    // stands in.
    const QString what = wrong.isEmpty() ? QStringLiteral("sheets off their best") : wrong.join(QStringLiteral(" and "));
    QString had = QStringLiteral("boom %1").arg(f.boom);
    QString best = QStringLiteral("boom %1").arg(f.best_boom);
    if (f.jib_counts) {
        had += QStringLiteral(", jib %1").arg(f.jib);
        best += QStringLiteral(", jib %1").arg(f.best_jib);
    }
    // Each arg call fills the lowest place markers still left, so the order of the calls must
    // follow %1 to %5.
    return QStringLiteral("%1 for the angle, costing %2: at %3° off the wind you had %4; best trim there is %5.")
        .arg(what, about(f.seconds))
        .arg(f.angle)
        .arg(had, best);
}

QString turns_sentence(const t_leg_fault& f)
{
    // A kind of turn that was not made is left out: 3 tacks and 1 gybe read "3 tacks and 1 gybe",
    // 3 tacks alone just "3 tacks".
    QStringList turns;
    if (f.tacks > 0)
        turns << plural(f.tacks, "tack", "tacks");
    if (f.gybes > 0)
        turns << plural(f.gybes, "gybe", "gybes");
    return QStringLiteral("your %1 cost %2 more than clean ones: come round in one sweep to the new side's best angle, "
                          "sails trimmed as you go.")
        .arg(turns.join(QStringLiteral(" and ")), about(f.seconds));
}

QString rounding_sentence(const t_leg_fault& f, int leg)
{
    QString sentence = QStringLiteral("rounding mark %1 cost %2").arg(leg).arg(about(f.seconds));
    // The distance is told only when it is above zero; the advice to turn tight follows either
    // way.
    if (f.off_buoy > 0)
        sentence += QStringLiteral("; you crossed its line %1 px off the buoy").arg(std::lround(f.off_buoy));
    return sentence + QStringLiteral(": come in close and turn tight round it.");
}

} // namespace

QString best_trim_words(std::int32_t wind_angle, t_difficulty difficulty)
{
    QString text = QStringLiteral("Best trim at %1° off the wind: boom %2").arg(wind_angle).arg(best_boom(wind_angle));
    // The comparisons with medium and hard rely on the difficulties being declared from easier to
    // harder.
    if (difficulty >= medium)
        text += QStringLiteral(", jib %1").arg(best_jib(wind_angle));
    if (difficulty >= hard && wind_angle >= spinnaker_angle)
        text += QStringLiteral(", spinnaker up");
    return text;
}

QString advice_sentence(const t_leg_advice& advice)
{
    const QString head = QStringLiteral("Leg %1: ").arg(advice.leg);
    const t_leg_fault& f = advice.costliest;
    switch (f.kind) {
    case t_fault::none:
        // The figure is this leg's own threshold, not the fixed noticeable_seconds. The arg call
        // binds before the plus, so it fills the chosen sentence and leaves the head alone.
        return head + (advice.finished ? QStringLiteral("well sailed; nothing cost more than %1 s.")
                                       : QStringLiteral("nothing cost more than %1 s before the race ended."))
                          .arg(std::lround(advice.noticeable));
    case t_fault::sheets: return head + sheets_sentence(f);
    case t_fault::spinnaker:
        return head + QStringLiteral("spinnaker left down on the run, costing %1: hoist it from %2° off the wind.")
                          .arg(about(f.seconds))
                          .arg(spinnaker_angle);
    case t_fault::beat_angle:
        // A larger angle is further off the wind: with a best of 45, sailing 52 gets the first
        // wording and 40 the pinching one.
        return head + (f.angle > f.best_angle ? QStringLiteral("you beat at %1° off the wind, costing %2; %3° is faster made good.")
                                              : QStringLiteral("you pinched at %1° off the wind, costing %2; bear away to %3°, faster made good."))
                          .arg(f.angle)
                          .arg(about(f.seconds))
                          .arg(f.best_angle);
    case t_fault::run_angle:
        return head + QStringLiteral("you ran at %1° off the wind, costing %2; %3° is faster made good.")
                          .arg(f.angle)
                          .arg(about(f.seconds))
                          .arg(f.best_angle);
    case t_fault::turns: return head + turns_sentence(f);
    case t_fault::rounding: return head + rounding_sentence(f, advice.leg);
    }
    // Reached only by a value with no case above. Having no default lets a compiler warn when a
    // new t_fault lacks its wording.
    return head;
}

QString mark_zone_explanation(int zone_pixels)
{
    return QStringLiteral("Mark zone: the seconds from first coming within %1 px of the leg's mark until sailing out of "
                          "that ring again once round it (the last leg's ends at the finish). A tight, quick rounding "
                          "keeps it short.")
        .arg(zone_pixels);
}
