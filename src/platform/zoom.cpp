/* zoom.cpp: the zoom's choices and the scale factor Qt applies to the whole application. */
#include "platform/zoom.h"

#include <QByteArray>
#include <algorithm>

int zoom_setting(int value)
{
    return std::ranges::find(zoom_choices, value) != zoom_choices.end() ? value : automatic_zoom;
}

int automatic_zoom_for(QSize screen)
{
    for (auto it = zoom_choices.rbegin(); it != zoom_choices.rend(); ++it)
        if (screen.width() * 100 >= 800 * *it && screen.height() * 100 >= 500 * *it)
            return *it;
    return 100;
}

bool zoom_fits(int zoom, QSize room, QSize needed)
{
    return room.width() * 100 >= needed.width() * zoom && room.height() * 100 >= needed.height() * zoom;
}

int zoom_in_effect(int setting, t_desktop_room desktop, QSize needed)
{
    const int wanted = zoom_setting(setting) == automatic_zoom ? automatic_zoom_for(desktop.screen) : setting;
    for (auto it = zoom_choices.rbegin(); it != zoom_choices.rend(); ++it)
        if (*it <= wanted && zoom_fits(*it, desktop.room, needed))
            return *it;
    return zoom_choices.front();
}

void set_application_zoom(int zoom)
{
    // A factor the user set for Qt already is kept, and the zoom comes on top of it.
    bool ok = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || factor <= 0)
        factor = 1;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * zoom / 100.0));
}
