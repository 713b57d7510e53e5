#pragma once

#include "platform/base/value.h"

#include <QLineEdit>

namespace vorn {

enum class EntryKind { Text, Number, Date };

/// A line editor that admits only what its picture allows. Amounts are grouped as they are typed, and both the comma
/// and the point give the decimal comma. Dates and pictures such as "9999/99" are typed over in place.
class PictureEdit : public QLineEdit {
public:
    explicit PictureEdit(QWidget* parent = nullptr);

    /// A text needs no picture. `length` limits a text's characters or a number's whole digits, unless 0.
    void set_format(EntryKind kind, const QString& picture, int length = 0);
    /// Whether a number may be negative.
    void set_signed(bool is_signed);
    /// The width in characters, in place of the one that the format gives.
    void set_characters(int characters);

    void set_value(const Value& value);
    /// Nothing while the text is no valid date.
    std::optional<Value> value() const;

    /// Selects the text, or in a date puts the cursor first.
    void begin_entry();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Validator;

    bool is_typed_over() const;
    /// Where the run of digit places that holds the position ends.
    int group_end(int position) const;
    bool type_over(const QKeyEvent& event);
    bool type_in_number(const QKeyEvent& event);
    void replace_text(const QString& text, int cursor);

    QValidator* validator_;
    QString shown_;
    EntryKind kind_ = EntryKind::Text;
    QString picture_;
    QString mask_; ///< The picture without its "@" functions.
    int length_ = 0;
    int characters_ = 0;
    bool signed_ = false;
};

}
