/* help_window.cpp: an HTML help file in a text browser, opened at a named anchor. */
#include "platform/help_window.h"

#include "platform/widget_style.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

t_help_window::t_help_window(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Brenmarl Help"));
    // The help stands beside the game; closing the game ends the program, help and all.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false); // the help never leaves the help
    resize(640, 720);
}

bool t_help_window::open(const QString& file, const QString& topic)
{
    QFile help(file);
    if (!help.open(QIODevice::ReadOnly))
        return false;
    browser_->setHtml(QString::fromUtf8(help.readAll()));
    browser_->scrollToAnchor(topic);
    return true;
}

void t_help_window::keyPressEvent(QKeyEvent* event)
{
    if (!closed_by_escape(*this, *event))
        QWidget::keyPressEvent(event);
}

QString t_help_window::text() const
{
    return browser_->toPlainText();
}
