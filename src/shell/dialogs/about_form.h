/* about_form.h: the About dialog: title and version over a picture of a dinghy. */
#pragma once

#include <QDialog>

inline const QString about_picture_file_name = QStringLiteral("about.png");

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // The picture is read from program_dir; without it the dialog shows plain water colour.
    TAboutForm(const QString& program_dir, QWidget* parent);
};
