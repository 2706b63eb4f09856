/* shipped_courses.cpp: the course file read as the game reads it. */
#include "server/shipped_courses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Reads and checks a courses file, and names the path to use when none is given. A caller gets
// either an image or a fault; an image of length 0 counts as damaged even when it carries no
// fault.
t_courses_read read_shipped_courses(const QString& path)
{
    t_courses_read read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
        read.fault = "cannot read the courses file " + path.toStdString();
        return read;
    }
    const QByteArray text = file.readAll();
    t_course_image image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (image.length == 0 || !image.fault.empty()) {
        read.fault = "the courses file " + path.toStdString() + " is damaged: " + image.fault;
        return read;
    }
    read.image = image;
    return read;
}

QString default_courses_path(const QString& program_dir)
{
    const QString beside = QDir(program_dir).filePath(QStringLiteral("courses.dat"));
    // A file beside the program wins; the installed path is returned without checking that it
    // exists.
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(program_dir).filePath(QStringLiteral("../share/brenmarl-server/courses.dat"));
}
