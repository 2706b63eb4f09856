/* kept_file.cpp: reading and replacing the player's files, and what is said of a damaged one. */
#include "shell/game/kept_file.h"

#include "platform/damaged_copy.h"
#include "platform/save_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The places told one by one; more are counted.
constexpr std::size_t places_told = 3;

QString damage_words(const QString& name, const t_damage_list& damage)
{
    QString words = name + QStringLiteral(" is damaged");
    for (std::size_t i = 0; i < std::min(damage.size(), places_told); ++i) {
        // A binary file has no lines: its damage is told by what it is.
        const bool by_line = damage[i].line > 0;
        words += (i > 0 ? QStringLiteral("; ") : by_line ? QStringLiteral(" ") : QStringLiteral(": "))
                 + (by_line ? QStringLiteral("at line %1: %2").arg(damage[i].line).arg(damage[i].what) : damage[i].what);
    }
    if (damage.size() > places_told)
        words += QStringLiteral("; and at %1 more places").arg(damage.size() - places_told);
    return words + QLatin1Char('.');
}

} // namespace

// The lock is a member, so it is taken before the body reads the file and held until this object
// goes. told is kept by reference and must outlive it.
t_kept_file::t_kept_file(const QString& path, QStringList& told) : path_(path), told_(told), lock_(path)
{
    exists_ = QFileInfo::exists(path);
    QFile file(path);
    // An empty file still sets bytes_, to no bytes; exists_ with bytes_ unset therefore means that
    // the file would not open.
    if (exists_ && file.open(QIODevice::ReadOnly))
        bytes_ = file.readAll();
}

void t_kept_file::check(const t_damage_list& damage, const QString& kept_words, bool at_start)
{
    const QString name = QFileInfo(path_).fileName();
    if (exists_ && !bytes_) {
        may_write_ = false;
        if (at_start)
            told_ << QStringLiteral("Unable to open %1").arg(name);
        return;
    }
    if (!exists_ || damage.empty())
        return;
    const t_damaged_copy copy = keep_damaged_copy(path_, *bytes_);
    const QString words = damage_words(name, damage) + QLatin1Char(' ') + kept_words;
    // With no copy, the file itself is the sole record of what could not be read, so writing is
    // barred. The reason is told here, and refusal_told_ keeps write from adding its general
    // message.
    if (copy.path.isEmpty()) {
        may_write_ = false;
        refusal_told_ = true;
        told_ << words
                     + QStringLiteral(" No copy of the file as it was could be kept beside it, so it is not written over.");
    } else if (at_start || copy.made_now) {
        told_ << words + QStringLiteral(" The file as it was is kept as %1.").arg(copy.path);
    }
}

bool t_kept_file::write(const QByteArray& bytes, const QString& unable_to_write)
{
    // A file barred from writing or without its lock never reaches save_file.
    if (may_write() && save_file(path_, bytes))
        return true;
    if (!refusal_told_)
        told_ << unable_to_write;
    return false;
}
