/* file_lock.cpp: QLockFile, waited for a little. */
#include "platform/file_lock.h"

namespace {
// A copy holds the lock only to read and write a small file.
constexpr int wait_ms = 5000;
}

t_file_lock::t_file_lock(const QString& path) : lock_(path + QStringLiteral(".lock"))
{
    held_ = lock_.tryLock(wait_ms) || lock_.error() != QLockFile::LockFailedError;
}
