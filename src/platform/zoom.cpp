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

bool zoom_fits(int zoom, QSize screen, QSize needed)
{
    return screen.width() * 100 >= needed.width() * zoom && screen.height() * 100 >= needed.height() * zoom;
}

int zoom_in_effect(int setting, QSize screen, QSize needed)
{
    if (zoom_setting(setting) == automatic_zoom)
        return automatic_zoom_for(screen);
    for (auto it = zoom_choices.rbegin(); it != zoom_choices.rend(); ++it)
        if (*it <= setting && zoom_fits(*it, screen, needed))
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
