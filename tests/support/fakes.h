/* fakes.h: scripted stand-ins for the player's answers and the audio system. */
#pragma once

#include "platform/sound_player.h"
#include "platform/ui.h"

#include "shell/dialogs/new_level_form.h"
#include "shell/game/game.h"
#include "view/rivals_view.h"

#include <QStringList>
#include <deque>
#include <ostream>
#include <vector>

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class t_recording_player final : public t_sound_player {
public:
    struct t_event {
        QString what; // "play" or "stop"
        QString file;
        bool repeat = false;
        bool operator==(const t_event&) const = default;
    };
    std::vector<t_event> events;
    bool playing = false; // whether a started sound is still going, as the test says
    QStringList preloaded;
    std::function<void(const QString&)> on_play; // runs as a sound starts, where the game starts it

    void preload(const QStringList& files) override { preloaded = files; }
    void play(const QString& file, bool repeat) override
    {
        events.push_back({QStringLiteral("play"), file, repeat});
        playing = true;
        if (on_play)
            on_play(file);
    }
    void stop() override
    {
        events.push_back({QStringLiteral("stop"), {}, false});
        playing = false;
    }
    bool is_playing() const override { return playing; }

    QStringList played_files() const
    {
        QStringList files;
        for (const auto& e : events)
            if (e.what == QLatin1String("play"))
                files << e.file;
        return files;
    }
};

class t_scripted_ui final : public t_game_ui {
public:
    QStringList messages;
    int about_shown = 0;
    int hi_scores_shown = 0;
    int load_game_shown = 0;
    int load_game_choice = -1;         // the slot picked in the load dialog, -1 for Cancel
    int level_chooser_shown = 0;
    std::vector<std::pair<QString, QString>> help_requests;
    std::deque<int> between_races_answers;
    int between_races_shown = 0;
    std::vector<t_race_result> race_results_shown; // the race's result as each between-races dialog saw it
    QStringList finishing_orders;        // and the fleet's order it showed, when rivals raced
    int level_choice = 0;              // the row picked in the level chooser, 0 for none
    std::deque<QString> names;         // answers to the name boxes, in turn
    QStringList input_captions;        // and what they asked
    QStringList query_start_texts;     // the text each input query started with
    std::function<void()> on_message; // runs inside the box, as a nested handler would

    void message_box(const QString& text) override
    {
        messages << text;
        if (on_message)
            on_message();
    }
    QStringList questions;           // what was asked with Yes and No
    std::deque<bool> yes_no_answers; // No once none is left
    bool ask_yes_no(const QString& text) override
    {
        questions << text;
        if (on_message)
            on_message();
        if (yes_no_answers.empty())
            return false;
        const bool yes = yes_no_answers.front();
        yes_no_answers.pop_front();
        return yes;
    }
    QString input_box(const QString& caption, const QString& prompt, const QString& fallback) override
    {
        input_captions << caption + "|" + prompt;
        if (names.empty())
            return fallback;
        const QString name = names.front();
        names.pop_front();
        return name;
    }

    // OK with the next of names, Cancel once none is left; a null name is OK with the text left
    // as the box showed it.
    bool input_query(const QString& caption, const QString& prompt, QString& value) override
    {
        input_captions << caption + "|" + prompt;
        query_start_texts << value;
        if (names.empty())
            return false;
        if (!names.front().isNull())
            value = names.front();
        names.pop_front();
        return true;
    }
    void show_help(const QString& file, const QString& topic) override { help_requests.emplace_back(file, topic); }
    void show_about() override { ++about_shown; }
    void show_hi_scores(t_game&) override { ++hi_scores_shown; }
    int show_load_game(t_game&) override
    {
        ++load_game_shown;
        return load_game_choice;
    }
    void show_level_chooser(t_game& game) override
    {
        ++level_chooser_shown;
        if (level_choice > 0)
            game.race.current_level = level_choice;
    }
    int show_between_races(t_game& game) override
    {
        ++between_races_shown;
        race_results_shown.push_back(game.play.race_result);
        if (!game.fleet.empty())
            finishing_orders << race_finishing_order(game);
        if (between_races_answers.empty())
            return 2;
        const int answer = between_races_answers.front();
        between_races_answers.pop_front();
        return answer;
    }
};
