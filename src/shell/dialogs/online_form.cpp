/* online_form.cpp: the switch, the address and the name, checked before they are kept. */
#include "shell/dialogs/online_form.h"

#include "shell/online/leaderboard_client.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Checks and hands back the leaderboard settings edited in a small dialog. The constructor fills
// the widgets from a copy of the settings, and the OK and Cancel buttons both end in done(), which
// on OK reads the widgets through chosen(). Faults found there are shown in the dialog, which then
// stays open. The caller reads chosen() after the dialog has been accepted.
constexpr int longest_board_name = 32; // as the boards keep names
}

QString board_name_fault(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Give the name to race under.");
    // Counted in UTF-16 units, as QString counts, so a character outside the basic plane takes two
    // of the 32.
    if (name.size() > longest_board_name)
        return QStringLiteral("A name has at most %1 characters.").arg(longest_board_name);
    // The format category also covers invisible characters such as zero-width joiners and
    // direction marks.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("A name cannot hold control characters.");
    return {};
}

t_online_form::t_online_form(const t_settings::t_online& online, QWidget* parent)
    : QDialog(parent), online_(online), send_(new QCheckBox(QStringLiteral("&Send my Racing Simulation races to the leaderboards"), this)),
      server_(new QLineEdit(online.server, this)), name_(new QLineEdit(online.name, this)), fault_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Marlo.exe - Online"));
    send_->setChecked(online.on);
    // Also cuts a longer name that came with the settings, since the field already holds it.
    name_->setMaxLength(longest_board_name);
    server_->setPlaceholderText(QStringLiteral("https://boards.example.org"));
    auto* about = new QLabel(QStringLiteral("Each race you finish is sent in the background; races not yet sent are kept "
                                            "and sent later. Your token, which owns your name, is kept in your game folder."),
                             this);
    about->setWordWrap(true);
    fault_->setStyleSheet(QStringLiteral("color: #b00000"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Server &address:"), server_);
    fields->addRow(QStringLiteral("&Name to race under:"), name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(send_);
    layout->addLayout(fields);
    layout->addWidget(about);
    layout->addWidget(fault_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

t_settings::t_online t_online_form::chosen() const
{
    // Starts from the settings given, so a field with no widget here passes through unchanged.
    t_settings::t_online online = online_;
    online.on = send_->isChecked();
    online.server = server_->text().trimmed();
    online.name = name_->text().trimmed();
    return online;
}

// Both accept() and reject() arrive here. Returning without calling QDialog::done leaves the
// dialog open with the typed text intact.
void t_online_form::done(int result)
{
    // Turned on, it must be able to send; turned off, whatever was typed is kept for next time.
    if (result == QDialog::Accepted && send_->isChecked()) {
        const t_settings::t_online online = chosen();
        // The address is checked before the name, and one fault is shown at a time.
        QString fault = server_address_fault(online.server);
        if (fault.isEmpty())
            fault = board_name_fault(online.name);
        if (!fault.isEmpty()) {
            fault_->setText(fault);
            return;
        }
    }
    QDialog::done(result);
}
