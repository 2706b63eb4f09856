/* golden_trace_test.cpp: whole sessions of play, tick by tick, against traces recorded from the
   game as it stood. With BRENMARL_REWRITE_GOLDEN set to a folder each trace's helm and
   commands are replayed and what the game does with them now is written there, and the test
   is skipped, since nothing was compared. With
   BRENMARL_RECORD_GOLDEN set to a folder the sessions are recorded
   there instead, the autopilot at the helm, and each recording is replayed at once.

   A trace is both the script and the expected output: its "i" lines are the helm's inputs and
   its "!" lines the commands, which a replay applies at the same places without the autopilot.
   Lines, in the order things happened:
     #              the session                 K          every field: at the start, every 200
     i<tick>        what the helm typed                    ticks and at the end
     T<tick>        after a game tick           P<tick>    digests of the pictures, after K
                                                W<tick>    after a wait ended, and what followed
     ! t<tick> ...  a command before the tick   ! a<tick> ...  a command as soon as it is over
     ! w<tick>+<ms> ...  a command in a wait, ms after the tick began
     =              after a command             D          a dialog, as it closes
     X              the window closing          F          a file left in the program folder
   T, W, = and D carry only the fields that changed since the line before ("-key" for one
   gone); they and X end with s= the sounds started or stopped since, if any. Between the
   timers' turns the event loop runs, as it does in the game. */
#include "golden/trace_state.h"
#include "platform/clock.h"
#include "model/random.h"
#include "records/saved_games.h"
#include "model/geometry.h"
#include "support/fakes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int tick_ms = 250;
// Every field and the pictures now and then, so that a trace can be read from there on.
constexpr int ticks_per_key_frame = 200;

// ---- Fields ----

using t_field_list = std::vector<std::pair<QString, QString>>;

// Splits "key=value key=\"a value\" -key" into its fields; a removed key has a null value.
t_field_list parse_fields(QStringView text)
{
    t_field_list fields;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == QLatin1Char(' '))
            ++i;
        if (i >= text.size())
            break;
        const qsizetype key_start = i;
        while (i < text.size() && text[i] != QLatin1Char('=') && text[i] != QLatin1Char(' '))
            ++i;
        QString key = text.mid(key_start, i - key_start).toString();
        if (i >= text.size() || text[i] == QLatin1Char(' ')) {
            fields.emplace_back(key.startsWith(QLatin1Char('-')) ? key.mid(1) : key, QString());
            continue;
        }
        ++i; // '='
        QString value = QStringLiteral(""); // empty, not null
        if (i < text.size() && text[i] == QLatin1Char('"')) {
            for (++i; i < text.size() && text[i] != QLatin1Char('"'); ++i) {
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                    ++i;
                    value += text[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                             : text[i] == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                           : text[i];
                } else {
                    value += text[i];
                }
            }
            ++i; // the closing quote
        } else {
            qsizetype end = text.indexOf(QLatin1Char(' '), i);
            if (end < 0)
                end = text.size();
            value = text.mid(i, end - i).toString();
            i = end;
        }
        fields.emplace_back(std::move(key), std::move(value));
    }
    return fields;
}

// ---- Dialogs, answered by the scripted ones and told in the trace as they close ----

class t_traced_ui final : public t_game_ui {
public:
    t_traced_ui(t_scripted_ui& inner, std::function<void(const QString&)> tell) : inner_(inner), tell_(std::move(tell))
    {
    }
    void message_box(const QString& text) override
    {
        inner_.message_box(text);
        tell_(QStringLiteral("message ") + golden::quoted(text));
    }
    bool ask_yes_no(const QString& text) override
    {
        const bool yes = inner_.ask_yes_no(text);
        tell_(QStringLiteral("ask %1 -> %2").arg(golden::quoted(text), yes ? QStringLiteral("yes") : QStringLiteral("no")));
        return yes;
    }
    QString input_box(const QString& caption, const QString& prompt, const QString& fallback) override
    {
        const QString name = inner_.input_box(caption, prompt, fallback);
        tell_(QStringLiteral("input %1 %2 -> %3").arg(golden::quoted(caption), golden::quoted(prompt), golden::quoted(name)));
        return name;
    }
    bool input_query(const QString& caption, const QString& prompt, QString& value) override
    {
        const QString start = value;
        const bool ok = inner_.input_query(caption, prompt, value);
        tell_(QStringLiteral("query %1 %2 %3 -> %4")
                  .arg(golden::quoted(caption), golden::quoted(prompt), golden::quoted(start),
                       ok ? golden::quoted(value) : QStringLiteral("cancel")));
        return ok;
    }
    void show_help(const QString& file, const QString& topic) override
    {
        inner_.show_help(file, topic);
        tell_(QStringLiteral("help ") + golden::quoted(QFileInfo(file).fileName()) + ' ' + golden::quoted(topic));
    }
    void show_about() override
    {
        inner_.show_about();
        tell_(QStringLiteral("about"));
    }
    void show_hi_scores(t_game& game) override
    {
        inner_.show_hi_scores(game);
        tell_(QStringLiteral("hi-scores"));
    }
    int show_load_game(t_game& game) override
    {
        const int slot = inner_.show_load_game(game);
        tell_(QStringLiteral("load-game -> %1").arg(slot));
        return slot;
    }
    void show_level_chooser(t_game& game) override
    {
        inner_.show_level_chooser(game);
        tell_(QStringLiteral("levels -> %1").arg(inner_.level_choice));
    }
    int show_between_races(t_game& game) override
    {
        const int answer = inner_.show_between_races(game);
        tell_(QStringLiteral("between-races -> %1").arg(answer));
        return answer;
    }

private:
    t_scripted_ui& inner_;
    std::function<void(const QString&)> tell_;
};

// ---- Sessions ----

class t_golden_run;

// Who has the helm while recording: nobody, the autopilot, or the autopilot with the tiller
// taken to run into a mine (or one that creeps), into the first mark's buoy, over the start
// line, or to stop head to wind, or with the spinnaker kept up.
enum class t_helm {
    unchanged,
    none,
    autopilot,
    at_a_mine,
    at_a_creeping_mine,
    at_the_first_buoy,
    over_the_start_line,
    head_to_wind,
    spinnaker_up
};

// One step of a recording's script: once `when` holds, its commands run, in turn, and at the
// next tick the boxes get what is typed ("B=4x": the boom box, then J, T, and S for the
// spinnaker), after the helm.
struct t_step {
    t_step(std::function<bool(t_golden_run&)> when_in, QStringList commands_in, t_helm helm_in = t_helm::unchanged,
           QString typing_in = {}, bool in_wait_in = false)
        : when(std::move(when_in)), commands(std::move(commands_in)), helm(helm_in), typing(std::move(typing_in)),
          in_wait(in_wait_in)
    {
    }
    std::function<bool(t_golden_run&)> when;
    QStringList commands;
    t_helm helm;
    QString typing;
    bool in_wait; // looked at as soon as a tick is over and in the waits, not before ticks
};

struct t_session_def {
    const char* name;
    std::uint32_t seed;
    std::int64_t clock_start;
    QSize window;
    // Marlo.ini as shipped, or with these values.
    struct t_settings {
        int mode;
        t_difficulty difficulty;
        int level, reached;
    };
    std::optional<t_settings> settings;
    QByteArray games_file; // games.dat, if any
    std::vector<t_step> script;
    int most_ticks;
};

class t_golden_run {
public:
    // Records with the script when golden is null; replays the golden trace otherwise.
    t_golden_run(const t_session_def& def, const QStringList* golden) : def_(def), golden_(golden)
    {
        random_.randomize(def.seed);
        if (golden_)
            read_golden();
    }
    ~t_golden_run()
    {
        if (form_)
            form_->close();
        form_.reset();
        // A loaded game leaves the process in the program folder, which goes now.
        QDir::setCurrent(QDir::tempPath());
    }

    QStringList run();

    // For the scripts: ticks since the last step, the game's time since the tick began, and
    // the fields of the game now.
    int since() const { return tick_ - step_tick_; }
    std::int64_t waited_ms() const { return clock_.tick_count() - tick_began_ms_; }
    QString at(const QString& key)
    {
        for (auto& [k, v] : parse_fields(golden::trace_state(*form_)))
            if (k == key)
                return v;
        ADD_FAILURE() << "no field " << key.toStdString();
        return {};
    }
    int number(const QString& key) { return at(key).toInt(); }

private:
    void start();
    void finish();
    void read_golden();
    void run_script(bool in_wait, const QString& where);
    void after_tick();
    void wait_out();
    void command(const QString& where, const QString& text);
    void perform(const QString& text);
    void steer();
    void steer_at_a_mine(bool creeping_only);
    void steer_towards(double to_x, double to_y);
    void type_into_boxes(const t_field_list& inputs);
    void write(const QString& prefix, bool with_state = true, bool key_frame = false);
    QString sounds_since_last();
    QString program_dir() const { return dir_.path() + QLatin1Char('/'); }

    const t_session_def& def_;
    const QStringList* golden_;
    QTemporaryDir dir_;
    t_settable_clock clock_{0};
    t_random random_;
    t_recording_player player_;
    t_scripted_ui answers_;
    std::unique_ptr<t_traced_ui> ui_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<golden::t_recording_pilot> pilot_;
    QStringList lines_;
    std::map<QString, QString> last_; // the fields as the last line left them
    std::size_t sounds_told_ = 0;
    int tick_ = 0;
    std::int64_t tick_began_ms_ = 0;
    bool ended_ = false;

    // Recording.
    std::size_t next_step_ = 0;
    int step_tick_ = 0;
    t_helm helm_ = t_helm::none;
    QString typing_;
    QStringList helm_changes_;
    bool taking_helm_ = false;

    // Replaying.
    std::map<int, QStringList> tick_commands_;
    std::map<int, QStringList> after_tick_commands_;
    std::map<std::pair<int, std::int64_t>, QStringList> wait_commands_; // by tick and ms
    std::map<int, t_field_list> inputs_;
};

void t_golden_run::read_golden()
{
    for (const QString& line : *golden_) {
        if (line.startsWith(QLatin1String("! "))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '), 2);
            const QString where = line.mid(2, blank - 2);
            const QString text = line.mid(blank + 1);
            if (where.startsWith(QLatin1Char('t'))) {
                tick_commands_[where.mid(1).toInt()] << text;
            } else if (where.startsWith(QLatin1Char('a'))) {
                after_tick_commands_[where.mid(1).toInt()] << text;
            } else {
                const QStringList at = where.mid(1).split(QLatin1Char('+'));
                wait_commands_[{at[0].toInt(), at[1].toLongLong()}] << text;
            }
        } else if (line.startsWith(QLatin1Char('i'))) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '));
            inputs_[line.mid(1, blank - 1).toInt()] = parse_fields(QStringView(line).mid(blank + 1));
        }
    }
}

QString t_golden_run::sounds_since_last()
{
    QStringList told;
    for (; sounds_told_ < player_.events.size(); ++sounds_told_) {
        const auto& e = player_.events[sounds_told_];
        told << (e.what == QLatin1String("play") ? QFileInfo(e.file).fileName() + (e.repeat ? "*" : "") : e.what);
    }
    return told.join(QLatin1Char('+'));
}

void t_golden_run::write(const QString& prefix, bool with_state, bool key_frame)
{
    QString line = prefix;
    if (with_state && form_) {
        t_field_list now = parse_fields(golden::trace_state(*form_));
        now.insert(now.begin(), {QStringLiteral("ms"), QString::number(clock_.tick_count())});
        std::map<QString, QString> fields;
        for (const auto& [key, value] : now) {
            const auto was = last_.find(key);
            if (key_frame || was == last_.end() || was->second != value)
                line += QLatin1Char(' ') + key + QLatin1Char('=') + golden::quoted(value);
            fields[key] = value;
        }
        for (const auto& [key, value] : last_)
            if (!fields.contains(key))
                line += QStringLiteral(" -") + key;
        last_ = std::move(fields);
    }
    const QString sounds = sounds_since_last();
    if (!sounds.isEmpty())
        line += QStringLiteral(" s=") + golden::quoted(sounds);
    lines_ << line;
}

void t_golden_run::start()
{
    ASSERT_TRUE(dir_.isValid());
    const QString data = QStringLiteral(BRENMARL_DATA_DIR);
    ASSERT_TRUE(QFile::copy(data + "courses.dat", program_dir() + "courses.dat"));
    QFile shipped(data + "Marlo.ini");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray ini = shipped.readAll();
    if (const auto& s = def_.settings) {
        ini.replace("Mode=0", "Mode=" + QByteArray::number(s->mode));
        ini.replace("Difficulty=0", "Difficulty=" + QByteArray::number(byte_of(s->difficulty)));
        ini.replace("Current Level=1", "Current Level=" + QByteArray::number(s->level));
        ini.replace("rea=1", "rea=" + QByteArray::number(s->reached));
    }
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(program_dir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put(QStringLiteral("Marlo.ini"), ini);
    if (!def_.games_file.isEmpty())
        put(games_file_name, def_.games_file);

    clock_.set(def_.clock_start);
    lines_ << QStringLiteral("# session %1 seed %2 clock %3 window %4x%5")
                  .arg(QString::fromLatin1(def_.name))
                  .arg(def_.seed)
                  .arg(def_.clock_start)
                  .arg(def_.window.width())
                  .arg(def_.window.height());
    ui_ = std::make_unique<t_traced_ui>(answers_, [this](const QString& what) { write(QStringLiteral("D ") + what); });
    t_services services{clock_, random_, player_, *ui_, true};
    form_ = std::make_unique<TMainForm>(services, program_dir());
    form_->resize(def_.window);
    form_->show();
    QCoreApplication::processEvents();
    if (!golden_)
        pilot_ = std::make_unique<golden::t_recording_pilot>(*form_);

    // The helm's changes, as the boxes see them, while the helm is worked before a tick.
    const golden::t_helm_boxes boxes = golden::helm_boxes(*form_);
    auto take = [this](const char* key, QLineEdit* box) {
        QObject::connect(box, &QLineEdit::textChanged, box, [this, key](const QString& text) {
            if (taking_helm_)
                helm_changes_ << QString::fromLatin1(key) + QLatin1Char('=') + golden::quoted(text);
        });
    };
    take("T", boxes.tiller);
    take("B", boxes.boom);
    take("J", boxes.jib);
    QObject::connect(boxes.spinnaker, &QCheckBox::toggled, boxes.spinnaker, [this](bool on) {
        if (taking_helm_)
            helm_changes_ << QStringLiteral("S=%1").arg(on);
    });
    write(QStringLiteral("K"), true, true);
}

// As soon as the tick is over, before the event loop's turn: what the script or trace does then.
void t_golden_run::after_tick()
{
    const QString where = QStringLiteral("a%1").arg(tick_);
    if (golden_) {
        const auto found = after_tick_commands_.find(tick_);
        if (found != after_tick_commands_.end())
            for (const QString& text : found->second)
                command(where, text);
        return;
    }
    run_script(true, where);
}

// The waits under way, to their ends: the script looks at the game every 200 ms of a wait, a
// trace's commands come at their moments, and each end is fired when due and what follows it
// run by the event loop. A wait a command cuts short still takes its time in the session, so
// that what follows comes at the moments it was recorded at.
void t_golden_run::wait_out()
{
    constexpr std::int64_t look_ms = 200;
    std::int64_t cut_short_at = 0;
    while (form_ && form_->session().WaitTimer->enabled() && !ended_) {
        cut_short_at = form_->session().wait_due_ms();
        const std::int64_t due = form_->session().wait_due_ms();
        std::int64_t next = due;
        if (golden_) {
            const auto found = wait_commands_.lower_bound({tick_, waited_ms() + 1});
            if (found != wait_commands_.end() && found->first.first == tick_)
                next = std::min(next, tick_began_ms_ + found->first.second);
        } else {
            next = std::min(next, (clock_.tick_count() / look_ms + 1) * look_ms);
        }
        clock_.set(next);
        const QString where = QStringLiteral("w%1+%2").arg(tick_).arg(waited_ms());
        if (golden_) {
            const auto found = wait_commands_.find({tick_, waited_ms()});
            if (found != wait_commands_.end())
                for (const QString& text : found->second)
                    command(where, text);
        } else {
            run_script(true, where);
        }
        if (form_->session().WaitTimer->enabled() && clock_.tick_count() >= due) {
            form_->session().WaitTimer->fire();
            QCoreApplication::processEvents();
            write(QStringLiteral("W%1").arg(tick_));
            cut_short_at = 0;
        }
    }
    if (clock_.tick_count() < cut_short_at)
        clock_.set(cut_short_at);
}

void t_golden_run::run_script(bool in_wait, const QString& where)
{
    while (next_step_ < def_.script.size() && def_.script[next_step_].in_wait == in_wait
           && def_.script[next_step_].when(*this)) {
        const t_step& step = def_.script[next_step_++];
        step_tick_ = tick_;
        if (step.helm != t_helm::unchanged)
            helm_ = step.helm;
        if (!step.typing.isEmpty())
            typing_ = step.typing;
        for (const QString& text : step.commands)
            command(where, text);
    }
}

void t_golden_run::command(const QString& where, const QString& text)
{
    lines_ << QStringLiteral("! ") + where + QLatin1Char(' ') + text;
    perform(text);
    write(QStringLiteral("="));
}

// The commands a script can give: the menu items, the control buttons, the answers that the
// next dialogs give, a demo race, and the end of the session.
void t_golden_run::perform(const QString& text)
{
    const t_field_list words = parse_fields(text);
    ASSERT_FALSE(words.empty());
    const QString& verb = words[0].first;
    static const std::map<QString, void (TMainForm::*)()> items = {
        {QStringLiteral("NewGameClick"), &TMainForm::NewGameClick},
        {QStringLiteral("PauseItmClick"), &TMainForm::PauseItmClick},
        {QStringLiteral("StopItmClick"), &TMainForm::StopItmClick},
        {QStringLiteral("ArcadeItmClick"), &TMainForm::ArcadeItmClick},
        {QStringLiteral("RacingItmClick"), &TMainForm::RacingItmClick},
        {QStringLiteral("EasyItmClick"), &TMainForm::EasyItmClick},
        {QStringLiteral("MediumItmClick"), &TMainForm::MediumItmClick},
        {QStringLiteral("HardItmClick"), &TMainForm::HardItmClick},
        {QStringLiteral("SaveItmClick"), &TMainForm::SaveItmClick},
        {QStringLiteral("SaveAsItmClick"), &TMainForm::SaveAsItmClick},
        {QStringLiteral("LoadItmClick"), &TMainForm::LoadItmClick},
        {QStringLiteral("ShowGhostItmClick"), &TMainForm::ShowGhostItmClick},
        {QStringLiteral("SoundEffectsItmClick"), &TMainForm::SoundEffectsItmClick},
    };
    if (const auto item = items.find(verb); item != items.end()) {
        (form_.get()->*item->second)();
    } else if (verb == QLatin1String("down")) {
        form_->ButtonMouseDown(words.at(1).first.toInt());
    } else if (verb == QLatin1String("up")) {
        form_->ButtonMouseUp();
    } else if (verb == QLatin1String("demo")) {
        form_->session().start_demo(words.at(1).first.toInt());
    } else if (verb == QLatin1String("end")) {
        ended_ = true;
    } else if (verb == QLatin1String("ui")) {
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto& [key, value] = words[i];
            if (key == QLatin1String("level"))
                answers_.level_choice = value.toInt();
            else if (key == QLatin1String("between"))
                answers_.between_races_answers.push_back(value.toInt());
            else if (key == QLatin1String("name"))
                answers_.names.push_back(value);
            else if (key == QLatin1String("load"))
                answers_.load_game_choice = value.toInt();
            else
                ADD_FAILURE() << "no answer " << key.toStdString();
        }
    } else {
        ADD_FAILURE() << "no command " << text.toStdString();
    }
}

void t_golden_run::steer()
{
    helm_changes_.clear();
    taking_helm_ = true;
    if (golden_) {
        const auto found = inputs_.find(tick_);
        if (found != inputs_.end())
            type_into_boxes(found->second);
    } else {
        if (helm_ != t_helm::none)
            pilot_->steer(); // at least for the sails
        if (helm_ == t_helm::at_a_mine || helm_ == t_helm::at_a_creeping_mine)
            steer_at_a_mine(helm_ == t_helm::at_a_creeping_mine);
        if (helm_ == t_helm::at_the_first_buoy || helm_ == t_helm::over_the_start_line) {
            const QStringList g = at(QString::fromLatin1(helm_ == t_helm::at_the_first_buoy ? "g1" : "g0")).split(QLatin1Char(','));
            if (helm_ == t_helm::at_the_first_buoy)
                steer_towards(g[0].toDouble(), g[1].toDouble());
            else // the middle of the line, and on beyond it
                steer_towards((g[4].toDouble() + g[6].toDouble()) / 2, (g[5].toDouble() + g[7].toDouble()) / 2 - 40);
        }
        if (helm_ == t_helm::head_to_wind)
            golden::helm_boxes(*form_).tiller->setText(pad_int(at(QStringLiteral("wd")).toInt(), 3));
        if (helm_ == t_helm::spinnaker_up)
            golden::helm_boxes(*form_).spinnaker->setChecked(true);
        type_into_boxes(parse_fields(typing_));
        typing_.clear();
    }
    taking_helm_ = false;
    if (!helm_changes_.isEmpty())
        lines_ << QStringLiteral("i%1 ").arg(tick_) + helm_changes_.join(QLatin1Char(' '));
}

void t_golden_run::type_into_boxes(const t_field_list& inputs)
{
    const golden::t_helm_boxes boxes = golden::helm_boxes(*form_);
    for (const auto& [key, value] : inputs) {
        if (key == QLatin1String("S"))
            boxes.spinnaker->setChecked(value == QLatin1String("1"));
        else
            (key == QLatin1String("T") ? boxes.tiller : key == QLatin1String("B") ? boxes.boom : boxes.jib)->setText(value);
    }
}

void t_golden_run::steer_towards(double to_x, double to_y)
{
    const double x = at(QStringLiteral("x")).toDouble(), y = at(QStringLiteral("y")).toDouble();
    const int course = (static_cast<int>(std::lround(qRadiansToDegrees(std::atan2(to_x - x, y - to_y)))) + 360) % 360;
    golden::helm_boxes(*form_).tiller->setText(pad_int(course, 3));
}

// For a lost boat: straight for the nearest mine that lies off the wind.
void t_golden_run::steer_at_a_mine(bool creeping_only)
{
    const t_field_list now = parse_fields(golden::trace_state(*form_));
    double x = 0, y = 0;
    int wind = 0;
    std::vector<QPointF> mines;
    for (const auto& [key, value] : now) {
        if (key == QLatin1String("x"))
            x = value.toDouble();
        else if (key == QLatin1String("y"))
            y = value.toDouble();
        else if (key == QLatin1String("wd"))
            wind = value.toInt();
        else if (key.startsWith(QLatin1Char('M')) && !value.endsWith(QLatin1String("gone"))
                 && (!creeping_only || key >= QLatin1String("M2"))) {
            const QStringList xy = value.split(QLatin1Char(','));
            mines.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
    }
    std::optional<int> best_course;
    double best_distance = 1e9;
    for (const QPointF& m : mines) {
        const double distance = std::hypot(m.x() - x, m.y() - y);
        const int course = (static_cast<int>(std::lround(qRadiansToDegrees(std::atan2(m.x() - x, y - m.y())))) + 360) % 360;
        const int off_wind = std::abs(((course - wind) % 360 + 540) % 360 - 180);
        if (off_wind > 60 && distance < best_distance) {
            best_distance = distance;
            best_course = course;
        }
    }
    if (best_course)
        golden::helm_boxes(*form_).tiller->setText(pad_int(*best_course, 3));
}

void t_golden_run::finish()
{
    write(QStringLiteral("K"), true, true);
    lines_ << QStringLiteral("P%1 ").arg(tick_) + golden::trace_pictures(*form_);
    form_->close();
    write(QStringLiteral("X closed"), false);
    form_.reset();
    write(QStringLiteral("X destroyed"), false);

    // What the game left in its folder: the text of small text files, a digest of the rest.
    QDir folder(program_dir());
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            lines_ << QStringLiteral("F %1 unreadable").arg(info.fileName());
            continue;
        }
        const QByteArray bytes = file.readAll();
        lines_ << QStringLiteral("F %1 %2 %3")
                      .arg(info.fileName())
                      .arg(bytes.size())
                      .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        bool text = bytes.size() <= 65536;
        for (const char c : bytes)
            text = text && (static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n' || c == '\t');
        if (!text)
            continue;
        for (QString line : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines_ << QStringLiteral("F| ") + line;
        }
    }
}

QStringList t_golden_run::run()
{
    start();
    if (::testing::Test::HasFatalFailure())
        return lines_;
    for (tick_ = 1; tick_ <= def_.most_ticks && !ended_; ++tick_) {
        tick_began_ms_ = clock_.tick_count();
        if (golden_) {
            const auto found = tick_commands_.find(tick_);
            if (found != tick_commands_.end())
                for (const QString& text : found->second)
                    command(QStringLiteral("t%1").arg(tick_), text);
        } else {
            run_script(false, QStringLiteral("t%1").arg(tick_));
        }
        if (ended_)
            break;
        if (form_->session().MainTimer->enabled()) {
            // A sound played once has ended by the next tick; one that repeats plays on.
            player_.playing = !player_.events.empty() && player_.events.back().what == QLatin1String("play")
                              && player_.events.back().repeat;
            steer();
            form_->session().MainTimerTimer();
            write(QStringLiteral("T%1").arg(tick_));
        }
        after_tick();
        QCoreApplication::processEvents();
        wait_out();
        if (tick_ % ticks_per_key_frame == 0) {
            write(QStringLiteral("K"), true, true);
            lines_ << QStringLiteral("P%1 ").arg(tick_) + golden::trace_pictures(*form_);
        }
        clock_.advance(tick_ms);
    }
    EXPECT_TRUE(ended_) << def_.name << ": the script did not end within " << def_.most_ticks << " ticks";
    finish();
    return lines_;
}

// ---- The sessions ----

bool always(t_golden_run&)
{
    return true;
}
auto after(int ticks)
{
    return [ticks](t_golden_run& s) { return s.since() >= ticks; };
}
auto field_is(const char* key, const char* value)
{
    return [key, value](t_golden_run& s) { return s.at(QString::fromLatin1(key)) == QLatin1String(value); };
}
auto field_at_least(const char* key, int value)
{
    return [key, value](t_golden_run& s) { return s.number(QString::fromLatin1(key)) >= value; };
}
// Inside a wait: the game's time since the tick began.
auto waited(std::int64_t ms)
{
    return [ms](t_golden_run& s) { return s.waited_ms() >= ms; };
}
template <class A, class B> auto both(A a, B b)
{
    return [a, b](t_golden_run& s) { return a(s) && b(s); };
}
// The race has been sailed over its finish line.
bool finished(t_golden_run& s)
{
    return s.number(QStringLiteral("gates")) > s.number(QStringLiteral("legs"));
}
bool at_the_docks(t_golden_run& s)
{
    return s.at(QStringLiteral("menu")) == QLatin1String("main");
}

QByteArray one_saved_game(const saved_game& game)
{
    t_saved_games games{};
    games[0] = game;
    games[1] = {QStringLiteral("Spare"), 3, 0, 1, true, 0};
    return saved_games_text(games, 2);
}

const std::vector<t_session_def>& sessions()
{
    static const std::vector<t_session_def> all = {
        // The first level, paused in the countdown and mid-race, the boom pushed out by hand,
        // then the next level, saved, and stopped in the wait after its finish.
        {"arcade_easy_level_1", 7, 1'000'000, {1000, 700}, {}, {},
         {
             {always, {"ui level=1", "ui between=1", "ui name=Sunday", "ui name=Ann", "NewGameClick"},
              t_helm::autopilot},
             {after(6), {"PauseItmClick"}},
             {after(12), {"PauseItmClick"}},
             {field_is("can", "1"), {}},
             {after(10), {"down 4"}},
             {after(5), {"up"}},
             {both(field_at_least("gates", 1), after(30)), {"PauseItmClick"}},
             {after(8), {"PauseItmClick"}},
             {both(field_is("lvl", "2"), field_is("run", "1")), {}},
             {after(120), {"SaveAsItmClick"}},
             {both(field_is("run", "0"), finished), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"end"}},
         },
         4000},
        // A course sailed to a best time, then sailed again beside its ghost, which is hidden
        // and shown again, and stopped mid-race.
        {"racing_medium_course_15", 11, 5'300'000, {1280, 800}, {}, {},
         {
             {always, {"RacingItmClick", "MediumItmClick", "ui level=15", "ui name=Skipper", "ui between=2",
                       "NewGameClick"},
              t_helm::autopilot},
             {after(20), {"PauseItmClick"}},
             {after(30), {"PauseItmClick"}},
             {field_is("can", "1"), {}},
             {after(40), {"down 11"}},
             {after(1), {"up"}},
             {field_at_least("gates", 2), {"PauseItmClick"}},
             {after(4), {"PauseItmClick"}},
             {both(at_the_docks, after(20)), {"NewGameClick"}},
             {field_is("can", "1"), {}},
             {after(200), {"ShowGhostItmClick"}},
             {after(40), {"ShowGhostItmClick"}},
             {after(100), {"StopItmClick"}},
             {after(8), {"end"}},
         },
         4000},
        // Hard, with the spinnaker and gusts: a course sailed to a best time, the game stopped in
        // the wait before the dialog between races; then sailed again beside its ghost, and
        // capsized with the spinnaker up on a beat.
        {"racing_hard_course_1", 13, 7'400'000, {1000, 700}, {}, {},
         {
             {always, {"RacingItmClick", "HardItmClick", "ui level=1", "ui name=Helm", "NewGameClick"},
              t_helm::autopilot},
             {both(field_is("run", "0"), finished), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"NewGameClick"}, t_helm::autopilot},
             {field_is("can", "1"), {}},
             {after(100), {}, t_helm::spinnaker_up},
             {both(at_the_docks, after(10)), {"end"}},
         },
         4000},
        // A boat left to sail off the water; at the next level junk and a course past north
        // typed into the boxes, the sound switched off and on, and a boat lost to the clock
        // while it lies head to wind; then stopped mid-race.
        {"arcade_medium_level_15", 17, 11'200'000, {1280, 800}, t_session_def::t_settings{0, medium, 15, 15}, {},
         {
             {always, {"ui level=15", "ui between=1", "ui between=1", "ui name=Tess", "NewGameClick"},
              t_helm::autopilot},
             {both(field_at_least("gates", 1), after(10)), {}, t_helm::none},
             {both(field_is("lvl", "16"), field_is("run", "1")), {}, t_helm::autopilot},
             {after(60), {}, t_helm::unchanged, "J=4x"},
             {after(20), {}, t_helm::none, "T=400"},
             {after(20), {"SoundEffectsItmClick"}, t_helm::autopilot},
             {after(100), {"SoundEffectsItmClick"}},
             {both(field_at_least("gates", 1), after(10)), {}, t_helm::head_to_wind},
             {field_is("lvl", "17"), {}, t_helm::autopilot},
             {field_is("can", "1"), {}},
             {after(50), {"StopItmClick"}},
             {after(10), {"end"}},
         },
         6000},
        // Mines: the boat steered into one, then the next level sailed to its finish among
        // creeping smart-mines, and Stop Play.
        {"arcade_hard_level_40", 23, 9'100'000, {1000, 700}, {}, {},
         {
             {always, {"HardItmClick", "ui level=40", "ui between=1", "ui name=Mina", "NewGameClick"},
              t_helm::autopilot},
             {both(field_at_least("gates", 1), after(20)), {}, t_helm::at_a_mine},
             {field_is("lvl", "41"), {"ui between=2"}, t_helm::autopilot},
             {both(at_the_docks, after(10)), {"end"}},
         },
         8000},
        // A saved game loaded, going on at level 62 among creeping smart-mines, paused, then a
        // boat lost to a mine and Stop Play.
        {"arcade_medium_level_62_loaded", 31, 13'700'000, {1280, 800}, t_session_def::t_settings{0, hard, 5, 5},
         one_saved_game({QStringLiteral("Regatta"), 2, 150000, 61, true, 1}),
         {
             {always, {"ui load=0", "ui between=2", "ui name=Zed", "LoadItmClick"}, t_helm::autopilot},
             {field_is("can", "1"), {}},
             {after(300), {"PauseItmClick"}},
             {after(20), {"PauseItmClick"}},
             {after(400), {}, t_helm::at_a_mine},
             {both(at_the_docks, after(10)), {"end"}},
         },
         4000},
        // The last level: smart-mines creep after the boat, and run into flotsam, until one
        // takes the boat, and with no level to go on to the game ends.
        {"arcade_easy_level_70", 44, 20'500'000, {1000, 700}, t_session_def::t_settings{0, easy, 70, 70}, {},
         {
             {always, {"ui level=70", "ui name=Last", "NewGameClick"}, t_helm::autopilot},
             {field_is("can", "1"), {}},
             {after(800), {}, t_helm::at_a_creeping_mine},
             {both(at_the_docks, after(10)), {"end"}},
         },
         4000},
        // Over the start line before the cannon, then the course sailed; Stop Racing a second
        // into the wait that follows. Then a
        // buoy hit, and Stop Racing a second into the wait after it.
        {"racing_easy_course_2_waits", 3, 41'000'000, {1280, 800}, {}, {},
         {
             {always, {"RacingItmClick", "ui level=2", "ui name=Early", "NewGameClick"}, t_helm::over_the_start_line},
             {field_is("m1", "Jumped start! Wait for cannon."), {}, t_helm::autopilot},
             {both(finished, waited(1000)), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"ui name=Buoyed", "NewGameClick"}, t_helm::autopilot},
             {both(field_at_least("gates", 1), after(10)), {}, t_helm::at_the_first_buoy},
             {both(field_is("run", "0"), waited(1000)), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"end"}},
         },
         5000},
        // A level sailed to its finish, and Stop Play a second into the wait before the speed points; then a buoy hit, and Stop
        // Play a second into the wait after it.
        {"arcade_easy_level_3_waits", 9, 43'000'000, {1000, 700}, t_session_def::t_settings{0, easy, 3, 3}, {},
         {
             {always, {"ui level=3", "ui name=Quick", "NewGameClick"}, t_helm::autopilot},
             {both(finished, waited(1000)), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"ui name=Ring", "NewGameClick"}, t_helm::autopilot},
             {both(field_at_least("gates", 1), after(10)), {}, t_helm::at_the_first_buoy},
             {both(field_is("run", "0"), waited(1000)), {"StopItmClick"}, t_helm::none, {}, true},
             {after(10), {"end"}},
         },
         5000},
        // A loaded game's last boat, held head to wind until the time allowed runs out: the
        // game over and its hi-score.
        {"arcade_medium_last_boat", 37, 47'000'000, {1280, 800}, {},
         one_saved_game({QStringLiteral("Lastly"), 1, 120000, 15, true, 1}),
         {
             {always, {"ui load=0", "ui name=Final", "LoadItmClick"}, t_helm::autopilot},
             {both(field_at_least("gates", 1), after(10)), {}, t_helm::head_to_wind},
             {both(at_the_docks, after(10)), {"end"}},
         },
         6000},
        // The last level sailed to its finish, where the game ends, with no level after it.
        {"arcade_easy_level_70_finish", 53, 51'000'000, {1000, 700}, t_session_def::t_settings{0, easy, 70, 70}, {},
         {
             {always, {"ui level=70", "ui name=Champion", "NewGameClick"}, t_helm::autopilot},
             {both(at_the_docks, after(10)), {"end"}},
         },
         14000},
        // A demo race to its finish, then another ended by Stop Racing, a button pressed in it.
        {"demo", 5, 30'000'000, {1280, 800}, t_session_def::t_settings{0, medium, 3, 3}, {},
         {
             {always, {"demo 5"}, t_helm::none},
             {both(at_the_docks, after(10)), {"demo 62"}},
             {after(150), {"down 3"}},
             {after(2), {"up"}},
             {after(100), {"StopItmClick"}},
             {after(5), {"end"}},
         },
         4000},
    };
    return all;
}

// ---- The test ----

QStringList read_lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The first line that differs, with both versions; nothing when they agree.
void expect_same_lines(const QStringList& expected, const QStringList& actual, const std::string& name)
{
    const qsizetype common = std::min(expected.size(), actual.size());
    for (qsizetype i = 0; i < common; ++i)
        if (expected[i] != actual[i]) {
            ADD_FAILURE() << name << ": line " << i + 1 << " differs\n  expected: " << expected[i].toStdString()
                          << "\n  actual:   " << actual[i].toStdString();
            return;
        }
    if (expected.size() != actual.size())
        ADD_FAILURE() << name << ": " << actual.size() << " lines instead of " << expected.size() << "; line "
                      << common + 1 << " is "
                      << (expected.size() > common ? "expected: " + expected[common].toStdString()
                                                   : "extra: " + actual[common].toStdString());
}

class GoldenTrace : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GoldenTrace, replays_as_recorded)
{
    const t_session_def& def = sessions()[GetParam()];
    const QString record_to = qEnvironmentVariable("BRENMARL_RECORD_GOLDEN");
    const QString file_name = QString::fromLatin1(def.name) + ".trace";
    QStringList golden;
    if (!record_to.isEmpty()) {
        golden = t_golden_run(def, nullptr).run();
        QFile file(QDir(record_to).filePath(file_name));
        ASSERT_TRUE(QDir().mkpath(record_to));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((golden.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        ASSERT_FALSE(HasFailure()) << "a recording that went wrong is kept, but not replayed";
    } else {
        golden = read_lines(QStringLiteral(BRENMARL_GOLDEN_DIR) + file_name);
        ASSERT_FALSE(golden.isEmpty()) << "no trace " << file_name.toStdString();
    }
    // Without the autopilot: the helm and the commands come from the trace alone.
    const QStringList replayed = t_golden_run(def, &golden).run();
    // A change of behaviour meant to be: the same helm and commands, what they do now.
    const QString rewrite_to = qEnvironmentVariable("BRENMARL_REWRITE_GOLDEN");
    if (!rewrite_to.isEmpty()) {
        QFile file(QDir(rewrite_to).filePath(file_name));
        ASSERT_TRUE(QDir().mkpath(rewrite_to));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((replayed.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        GTEST_SKIP() << "rewritten to " << file.fileName().toStdString() << ", not compared";
    }
    expect_same_lines(golden, replayed, def.name);
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenTrace, ::testing::Range<std::size_t>(0, sessions().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(sessions()[info.param].name);
                         });

} // namespace
