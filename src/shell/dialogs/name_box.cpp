/* name_box.cpp: an input dialog whose line takes a name as the game keeps it. */
#include "shell/dialogs/name_box.h"

#include "records/record_name.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Checks every change to the line: line breaks pasted in are shown as the blanks they become.
class t_name_validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        pos = static_cast<int>(typed_name(input.left(pos)).size());
        input = typed_name(input);
        return Acceptable;
    }
};

} // namespace

t_name_box::t_name_box(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
    : QInputDialog(parent)
{
    setWindowTitle(caption);
    setLabelText(prompt);
    setInputMode(QInputDialog::TextInput);
    edit_ = findChild<QLineEdit*>();
    edit_->setMaxLength(max_name_length);
    edit_->setValidator(new t_name_validator(edit_));
    setTextValue(typed_name(text));
}
