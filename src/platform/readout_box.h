/* readout_box.h: a read-only box of one short line of text, looking exactly as a frameless
   read-only line edit does, at a fraction of the cost of changing its text. */
#pragma once

#include <QString>
#include <QWidget>

class t_readout_box : public QWidget {
public:
    explicit t_readout_box(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Repaints only when the text changes.
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
