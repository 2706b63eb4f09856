/* kept_file.cpp: reading the player's files, and what is said of a damaged one. */
#include "shell/kept_file.h"

#include "platform/damaged_copy.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The places told one by one; more are counted.
constexpr std::size_t places_told = 3;

// With five damaged places, three are spelled out and the sentence ends "; and at 2 more places."
QString damage_words(const QString& name, const t_damage_list& damage)
{
    QString words = name + QStringLiteral(" is damaged");
    for (std::size_t i = 0; i < std::min(damage.size(), places_told); ++i)
        words += (i == 0 ? QStringLiteral(" at line %1: %2") : QStringLiteral("; at line %1: %2"))
                     .arg(damage[i].line)
                     .arg(damage[i].what);
    if (damage.size() > places_told)
        words += QStringLiteral("; and at %1 more places").arg(damage.size() - places_told);
    return words + QLatin1Char('.');
}

} // namespace

t_file_reading read_player_file(const QString& path)
{
    QFile file(path);
    t_file_reading reading;
    // Asked apart from opening, so that a missing file (exists false) can be told from one that
    // would not open (exists true, bytes empty).
    reading.exists = QFileInfo::exists(path);
    if (reading.exists && file.open(QIODevice::ReadOnly))
        reading.bytes = file.readAll();
    return reading;
}

t_damage_told keep_if_damaged(const QString& path, const t_file_reading& reading, const t_damage_list& damage,
                              const QString& kept_words, bool at_start)
{
    const QString name = QFileInfo(path).fileName();
    // Later than the start the message is empty, but writing is still refused.
    if (reading.exists && !reading.bytes)
        return {at_start ? QStringLiteral("Unable to open %1").arg(name) : QString(), false};
    // A missing file must come with an empty damage list: it leaves here, free to be written,
    // before bytes is dereferenced below.
    if (damage.empty())
        return {};
    const t_damaged_copy copy = keep_damaged_copy(path, *reading.bytes);
    const QString told = damage_words(name, damage) + QLatin1Char(' ') + kept_words;
    // Told whatever at_start says, since it also bars writing.
    if (copy.path.isEmpty())
        return {told + QStringLiteral(" No copy of the file as it was could be kept beside it, so it is not written over."),
                false};
    // An earlier call's copy already holds these bytes, so nothing is said and may_write keeps its
    // default, true.
    if (!at_start && !copy.made_now)
        return {};
    return {told + QStringLiteral(" The file as it was is kept as %1.").arg(copy.path), true};
}
