/* kept_file.h: the player's files read and replaced under their locks, merged with what another
   copy of the game wrote since, and never written over while what they held is not kept: a
   file that could not be read in full is first kept beside itself. */
#pragma once

#include "platform/file_lock.h"
#include "records/file_damage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A file as this copy of the game last read or wrote it (nothing: there was none), and the
// changes made since that are not on it yet. While the file is as it was known, the tables in
// memory are what it should hold; once another copy has written it, its new contents with these
// changes made on them are.
template <class Change> struct t_file_state {
    std::optional<QByteArray> known;
    std::vector<Change> unsaved;

    void written(const QByteArray& bytes)
    {
        known = bytes;
        unsaved.clear();
    }
};

class t_kept_file {
public:
    // Takes the file's lock (see t_file_lock) and reads the file. What the player is to be told
    // goes to told, to be shown once the lock has been let go.
    t_kept_file(const QString& path, QStringList& told);

    bool exists() const { return exists_; }
    // Nothing when there is no file, or it would not open.
    const std::optional<QByteArray>& as_read() const { return bytes_; }
    QByteArray bytes() const { return bytes_.value_or(QByteArray()); }
    // Whether another copy of the game wrote the file (or it was removed) since this copy knew
    // it as known. A file that would not open tells nothing.
    bool changed_since(const std::optional<QByteArray>& known) const { return (bytes_ || !exists_) && bytes_ != known; }
    bool may_write() const { return may_write_ && lock_.held(); }

    // What a reader made of the file. A damaged file is kept beside itself (keep_damaged_copy)
    // and the player told what is damaged and what the game kept of it (kept_words): at start
    // always, later only when the copy is made then. A file that would not open, or could not
    // be kept, is not to be written over.
    void check(const t_damage_list& damage, const QString& kept_words, bool at_start);

    // Replaces the file, unless it may not be written over or another copy held its lock all
    // the while; false then, after telling unable_to_write unless the player knows why.
    bool write(const QByteArray& bytes, const QString& unable_to_write);

private:
    QString path_;
    QStringList& told_;
    t_file_lock lock_;
    bool exists_ = false;
    std::optional<QByteArray> bytes_;
    bool may_write_ = true;
    bool refusal_told_ = false;
};
