/* race_fixture.h: a race as a value on water of 800 x 400, stepped without a window, and
   what its events said. */
#pragma once

#include "model/race.h"
#include "model/random.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct race_fixture {
    t_race race;
    t_random random;
    std::int64_t now = 1'000'000;
    t_race_events events;

    race_fixture()
    {
        race.water = QSize(800, 400);
        race.racing = true;
    }

    void step()
    {
        step_race(race, now, random, events);
        now += 250;
    }

    // The texts said on a message line, in order; the end of a race says line 1.
    QStringList messages(int line) const
    {
        QStringList texts;
        for (const t_race_event& e : events)
            if ((e.kind == t_race_event_kind::message && e.line == line)
                || (e.kind == t_race_event_kind::out_of_race && line == 1))
                texts << e.text;
        return texts;
    }
    QString message(int line) const
    {
        const QStringList texts = messages(line);
        return texts.isEmpty() ? QString() : texts.back();
    }
    std::vector<std::string> sounds() const
    {
        std::vector<std::string> keys;
        for (const t_race_event& e : events)
            if (e.kind == t_race_event_kind::sound || e.kind == t_race_event_kind::out_of_race)
                keys.emplace_back(e.sound);
        return keys;
    }
    int count(t_race_event_kind kind) const
    {
        int n = 0;
        for (const t_race_event& e : events)
            n += e.kind == kind;
        return n;
    }
    int ends() const { return count(t_race_event_kind::out_of_race) + count(t_race_event_kind::finished); }
};
