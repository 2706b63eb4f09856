/* courses.cpp: reading and proving the shipped course file. */
#include "shell/game/courses.h"

#include "course_checksum.h"
#include "shell/game/game.h"

#include <QFile>

// Loads the course file whole into game.courses and throws unless it is fit to race: exit code 1
// when it will not open, 0 when its content fails.
void read_courses(t_game& game)
{
    const QString path = game.data_path(course_file_name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        game.services.ui.message_box(QStringLiteral("Unable to read the course file %1  Game unplayable.").arg(path));
        throw t_game_ends(1);
    }
    const QByteArray text = file.readAll();
    game.courses = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // The sum is taken only of an image read without fault, and catches a well-formed file whose
    // courses differ.
    if (!game.courses.fault.empty() || game.courses.sum() != course_checksum) {
        game.services.ui.message_box(QStringLiteral("Corrupt file: courses.dat  Game unplayable."));
        throw t_game_ends(0);
    }
}
