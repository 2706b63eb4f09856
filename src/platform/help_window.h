/* help_window.h: the game's help, shown beside the game in a window of its own. */
#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;

class t_help_window : public QWidget {
    Q_OBJECT
public:
    explicit t_help_window(QWidget* parent = nullptr);

    // False when the file cannot be read; the window is then left as it was.
    bool open(const QString& file, const QString& topic);
    QString text() const;

protected:
    // Escape closes it, as it does any window that stands beside a desktop program's own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_;
};
