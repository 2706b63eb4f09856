/* file_lock.h: a file held by one copy of the game at a time while it is read and replaced. */
#pragma once

#include <QLockFile>
#include <QString>

// The lock on the file at path, "path.lock" beside it, held from construction to destruction.
// Another copy of the game holding it is waited for a few seconds; the lock of a copy that
// died is taken over at once.
class t_file_lock {
public:
    explicit t_file_lock(const QString& path);

    // False when another copy held the file all the while. Where no lock file can be made at
    // all (a read-only or full folder) nothing can be written either, and the lock counts as
    // held.
    bool held() const { return held_; }

private:
    QLockFile lock_;
    bool held_ = false;
};
