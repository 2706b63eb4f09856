/* name_box.h: the box a player types a name in, for a record or a saved game. */
#pragma once

#include <QInputDialog>

class QLineEdit;

// A name is taken as the game keeps it (typed_name): at most max_name_length characters, typed
// or pasted, and a pasted text of several lines shown as the one line it will be.
class t_name_box : public QInputDialog {
    Q_OBJECT
public:
    t_name_box(QWidget* parent, const QString& caption, const QString& prompt, const QString& text);

    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};
