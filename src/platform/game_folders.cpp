/* game_folders.cpp: the build tree's folder, or an install's data folder and the XDG data folder. */
#include "platform/game_folders.h"

#include "install_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

// Chooses where data is read and where the player's files go. The program's own folder serves for
// both when no installed data is found and a temporary probe file can be created there; otherwise
// the player's folder is set up under the user's data location.
bool folder_writable(const QString& dir)
{
    QTemporaryFile probe(dir + QStringLiteral(".write-test-XXXXXX"));
    return probe.open();
}

QString installed_data_dir(const QString& program_dir)
{
    // cleanPath drops a trailing separator, so one is added back.
    const QString share = QDir::cleanPath(program_dir + QLatin1String(installed_data_from_program)) + QLatin1Char('/');
    return QFileInfo::exists(share + QStringLiteral("courses.dat")) ? share : QString();
}

QString installed_module_dir(const QString& program_dir)
{
    return QDir::cleanPath(program_dir + QLatin1String(installed_module_from_program)) + QLatin1Char('/');
}

t_game_folders find_game_folders(const QString& program_dir)
{
    const QString installed = installed_data_dir(program_dir);
    if (installed.isEmpty() && folder_writable(program_dir))
        return {program_dir, program_dir};
    t_game_folders folders{installed.isEmpty() ? program_dir : installed, {}};
    folders.player_dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/brenmarl/");
    // The folder must exist before the settings can be copied into it.
    QDir().mkpath(folders.player_dir);
    const QString settings = QStringLiteral("Marlo.ini");
    // Existing settings are left alone. QFile::copy carries permissions over, so a read-only
    // shipped file would otherwise leave the player unable to save.
    if (!QFileInfo::exists(folders.player_dir + settings) && QFile::copy(folders.data_dir + settings, folders.player_dir + settings))
        QFile::setPermissions(folders.player_dir + settings, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return folders;
}
