/* online_form_test.cpp: Mode > Online... keeps a choice only when it can be acted on: turned on,
   it needs a server's address and a name a board can show; turned off, anything typed is kept. */
#include "shell/dialogs/online_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(OnlineForm, turned_on_it_is_kept_only_with_a_server_address_and_a_name_a_board_can_show)
{
    const struct {
        bool on;
        const char* server;
        const char* name;
        bool kept;
    } cases[] = {
        {true, "https://boards.example.org", "Ann", true},
        {true, "http://127.0.0.1:8080/", "  Zoë ⛵ ", true},
        {true, "", "Ann", false},
        {true, "ftp://boards.example.org", "Ann", false},
        {true, "https://", "Ann", false},
        {true, "https://boards.example.org", "   ", false},
        {true, "https://boards.example.org", "Ann\x07", false},
        {false, "not an address", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " / " + c.name);
        t_settings::t_online online;
        online.server_for_run = QStringLiteral("http://for.this.run/");
        t_online_form form(online, nullptr);
        form.findChild<QCheckBox*>()->setChecked(c.on);
        const QList<QLineEdit*> edits = form.findChildren<QLineEdit*>();
        // The edits come in the order they were added to the form: the server first, then the
        // name.
        edits[0]->setText(QString::fromUtf8(c.server));
        edits[1]->setText(QString::fromUtf8(c.name));
        // Shown first, so that a form still visible after accept() means a refusal.
        form.show();
        form.accept();
        EXPECT_EQ(form.result() == QDialog::Accepted && !form.isVisible(), c.kept);
        if (c.kept) {
            const t_settings::t_online chosen = form.chosen();
            EXPECT_EQ(chosen.on, c.on);
            // Blanks at both ends are dropped from the name, those inside it stay.
            EXPECT_EQ(chosen.name, QString::fromUtf8(c.name).trimmed());
            EXPECT_EQ(chosen.server_for_run, online.server_for_run) << "the run's server is not the player's";
        }
    }
}

} // namespace
