/* about_form.cpp: the About dialog's layout. */
#include "shell/dialogs/about_form.h"

#include "platform/colours.h"
#include "platform/widget_style.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// Lays out the About dialog at fixed pixel positions: a picture behind, captions over it and an OK
// button that closes it. The constructor does all of this once, and make_label turns a box, font,
// colour and horizontal alignment into a caption held to the top of its box. The picture label has
// to be made first, because Qt stacks later siblings above earlier ones. Every widget is a child
// of the dialog and is deleted with it.
QLabel* make_label(QWidget* parent, const QString& text, QRect box, const QFont& font, const QColor& colour,
                   Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    set_colour(label, QPalette::WindowText, colour);
    return label;
}

} // namespace

TAboutForm::TAboutForm(const QString& program_dir, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Marlo.exe - About"));
    setFixedSize(419, 396);
    setFont(dialog_font());

    auto* picture = new QLabel(this);
    // A little larger than the 419 by 396 dialog, which clips the rest.
    picture->setGeometry(0, 0, 422, 398);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap pixmap(program_dir + about_picture_file_name);
    // A missing file and one that Qt cannot decode both leave a null pixmap.
    if (pixmap.isNull())
        set_background(picture, colour::aqua);
    else
        picture->setPixmap(pixmap);

    // The captions aligned right share one edge at x = 413, as 88 + 325 and 164 + 249 show; a box
    // moved must keep that sum.
    const Qt::Alignment right = Qt::AlignRight;
    make_label(this, QStringLiteral("Brenmarl  V1.0"), {8, 0, 409, 57}, pixel_font(QStringLiteral("Arial"), 44, true, true),
               colour::navy, Qt::AlignHCenter);
    make_label(this, QStringLiteral("V1.0"), {12, 42, 77, 36}, pixel_font(QStringLiteral("Arial"), 35, true, true),
               colour::navy, Qt::AlignLeft);
    make_label(this, QStringLiteral("A dinghy-sailing race game"), {88, 46, 325, 21},
               pixel_font(QStringLiteral("Arial"), 15, true), colour::navy, right);
    make_label(this, QStringLiteral("Written in C++ with Qt"), {164, 62, 249, 21},
               pixel_font(QStringLiteral("MS Sans Serif"), 15), colour::black, right);
    make_label(this, QStringLiteral("Sounds and pictures made by our own tools"), {164, 86, 249, 13}, dialog_font(),
               colour::black, right);
    make_label(this, QStringLiteral("Fair winds and good sailing!"), {236, 102, 177, 13}, dialog_font(), colour::black,
               right);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBitBtn"));
    ok->setGeometry(8, 364, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
