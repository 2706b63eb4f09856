/* tiny_disc.h: a folder on a file system of its own that a test can fill up or make
   read-only, to provoke real write failures. */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A small tmpfs where the system lets us mount one (as root). Elsewhere the process's
// file-size limit stands in for the full disc: the write is refused by the kernel all the
// same, part way through the file.
class t_tiny_disc {
public:
    explicit t_tiny_disc(int kilobytes = 64)
    {
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           QByteArray("size=" + QByteArray::number(kilobytes) + "k,mode=700").constData())
                   == 0;
    }
    ~t_tiny_disc()
    {
        make_room();
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        else
            ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    }
    t_tiny_disc(const t_tiny_disc&) = delete;
    t_tiny_disc& operator=(const t_tiny_disc&) = delete;

    bool is_real() const { return mounted_; }
    QString path() const { return dir_.path() + QLatin1Char('/'); }

    // After this no file of more than a few bytes can be written.
    void fill()
    {
        if (mounted_) {
            QFile filler(path() + QStringLiteral(".filler"));
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(4096, 'x');
                while (filler.write(block) > 0) {
                }
                const QByteArray byte(1, 'x');
                while (filler.write(byte) > 0) {
                }
            }
        } else {
            ::rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &saved_limit_);
            limit = saved_limit_;
            limit.rlim_cur = 8;
            old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            limited_ = true;
        }
    }
    void make_room()
    {
        QFile::remove(path() + QStringLiteral(".filler"));
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &saved_limit_);
            std::signal(SIGXFSZ, old_handler_);
            limited_ = false;
        }
    }
    // Root writes through file modes, so without a mount of our own it cannot be stopped.
    bool can_make_read_only() const { return mounted_ || ::geteuid() != 0; }
    // Nothing in the folder can be written or replaced any more.
    void make_read_only()
    {
        if (mounted_)
            ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        else
            ::chmod(QFile::encodeName(dir_.path()).constData(), 0500);
    }
    // The files in the folder other than the filler, by name.
    QStringList files() const
    {
        QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        names.sort();
        return names;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    ::rlimit saved_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
};
