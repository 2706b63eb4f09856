/* guarded.cpp: errors of the platform, told in a message box. */
#include "shell/game/guarded.h"

#include "platform/ui.h"

#include <QString>
#include <exception>

void guarded(t_ui& ui, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ui.message_box(QString::fromStdString(error.what()));
    }
}
