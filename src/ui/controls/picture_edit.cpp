/*
 * Edits a text, number or date under a picture and turns it into a Value and back. set_format
 * chooses between two ways of entry: an input mask typed over in place, with type_over handling
 * the separators, or free typing that the validator reshapes after an edit, with type_in_number
 * handling the comma, sign and Delete. The mask, kind and length set there steer the validator,
 * the key handling, the conversion and the size, so the format comes before the value. shown_ and
 * the modified flag decide whether set_value has to touch the text.
 */
#include "ui/controls/picture_edit.h"

#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "ui/controls/metrics.h"

#include <QKeyEvent>
#include <QValidator>

namespace vorn {
namespace {

constexpr QChar decimal_comma = u',';
constexpr int digits_in_group = 3;
// Where the year starts in "99.99.9999".
constexpr int year_position = 6;
constexpr int earliest_year = 1900;
constexpr int widest_text = 40;
constexpr int narrowest_text = 12;
// The toolkit's own default length, which lifts a limit left by an earlier format.
constexpr int unlimited_length = 32767;

bool is_digit_place(QChar place) {
    return place == u'9' || place == u'#';
}

bool admits(QChar place, QChar typed) {
    switch (place.unicode()) {
    case u'9':
        // A blank is admitted too, so a digit place may stay empty.
        return typed.isDigit() || typed == u' ';
    case u'#':
        return typed.isDigit() || QStringLiteral(" +-.").contains(typed);
    case u'A':
        return typed.isLetter();
    case u'N':
        // Letters with diacritics are refused here, unlike under 'A'.
        return typed.isLetterOrNumber() && typed.unicode() < 0x80;
    default:
        return true;
    }
}

/// The position in `text` behind its first `count` characters that are not blanks.
int position_behind(const QString& text, int count) {
    // For "1 234,5" and a count of 3 the position is 4, behind the "3": the blank is passed but
    // not counted.
    int position = 0;
    for (; position < text.size() && count > 0; ++position)
        count -= text[position] != u' ';
    return position;
}

}

/// Checks, and brings into shape, every text that the user makes by typing or pasting.
class PictureEdit::Validator final : public QValidator {
public:
    explicit Validator(PictureEdit& edit) : QValidator(&edit), edit_(edit) {}

    State validate(QString& text, int& cursor) const override {
        // There is no intermediate state: an edit that does not fit is refused at once, so
        // half-typed texts have to pass as Acceptable.
        const bool fits = edit_.kind_ == EntryKind::Number ? shape_number(text, cursor) : shape_text(text);
        return fits ? Acceptable : Invalid;
    }

private:
    bool shape_text(QString& text) const {
        if (Picture(edit_.picture_).upper_case)
            text = text.toUpper();
        // Characters beyond the mask are not checked, and without a mask any text passes.
        for (int index = 0; index < std::min(text.size(), edit_.mask_.size()); ++index) {
            if (!admits(edit_.mask_[index], text[index]))
                return false;
            if (edit_.mask_[index] == u'!')
                text[index] = text[index].toUpper();
        }
        return true;
    }

    bool shape_number(QString& text, int& cursor) const {
        const Picture picture(edit_.picture_);
        // Regrouping shifts the blanks, so the cursor is remembered by the characters before it.
        // "1 2345" with the cursor at the end counts 5, becomes "12 345", and the cursor lands
        // behind the fifth digit again.
        const int before_cursor = int(text.left(cursor).simplified().remove(u' ').size());
        QString bare = text.simplified().remove(u' ').replace(u'.', decimal_comma);
        const bool negative = bare.startsWith(u'-');
        // The flag serves as the count: one character goes if there is a minus, none otherwise.
        bare.remove(0, negative);
        const QStringList parts = bare.split(decimal_comma);
        // A length given to set_format goes before the one that the picture implies.
        const int whole_digits = edit_.length_ ? edit_.length_ : picture.whole_digits();
        // The last test lets nothing but digits through beside the comma: "12,5" has 4 characters,
        // less 1 comma, and 3 digits. An empty text passes, and a comma is refused when the
        // picture has no decimals.
        if ((negative && !edit_.signed_) || parts.size() > (picture.decimals() ? 2 : 1) ||
            parts.first().size() > whole_digits || digits_of(bare).size() != bare.size() - (parts.size() - 1))
            return false;

        QString shaped = parts.first();
        if (edit_.mask_.contains(u' '))
            for (qsizetype at = shaped.size() - digits_in_group; at > 0; at -= digits_in_group)
                shaped.insert(at, u' ');
        // A decimal typed before others pushes the last one out.
        if (parts.size() > 1)
            shaped += decimal_comma + parts.last().left(picture.decimals());
        text = negative ? u'-' + shaped : shaped;
        cursor = position_behind(text, before_cursor);
        return true;
    }

    PictureEdit& edit_;
};

PictureEdit::PictureEdit(QWidget* parent) : QLineEdit(parent), validator_(new Validator(*this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setTextMargins(metrics::text_margin, 0, metrics::text_margin, 0);
    // The toolkit forgets that the text was edited whenever the validator reshapes it.
    connect(this, &QLineEdit::textEdited, this, [this] { setModified(true); });
}

void PictureEdit::set_format(EntryKind kind, const QString& picture, int length) {
    kind_ = kind;
    picture_ = kind == EntryKind::Date ? "99.99.9999" : picture;
    // A typed point is the decimal comma, so thousands are always parted by blanks here.
    if (kind == EntryKind::Number)
        picture_.replace(u',', u' ');
    // "999,999.99" has become "999 999.99" by now; a blank in the mask is what makes shape_number
    // group the digits.
    mask_ = Picture(picture_).mask;
    length_ = length;
    shown_.clear();
    clear();
    // The shorter of the given length and the mask wins: 60 with a mask of 10 places gives 10.
    if (kind == EntryKind::Text && !mask_.isEmpty())
        length_ = length ? std::min<int>(length, mask_.size()) : mask_.size();

    // The two ways of entry exclude each other: a mask works without the validator, and the
    // validator without a mask.
    setValidator(is_typed_over() ? nullptr : validator_);
    // In an input mask '9' demands a digit while '0' lets the place stay empty, which a partly
    // typed text needs.
    setInputMask(is_typed_over() ? QString(mask_).replace(u'9', u'0') : QString());
    // A mask brings its own length. A number stays unlimited here, since blanks, comma and sign
    // would count; shape_number limits its whole digits.
    if (!is_typed_over())
        setMaxLength(kind == EntryKind::Text && length_ ? length_ : unlimited_length);
    const bool to_the_right = kind == EntryKind::Number && !is_typed_over() && !Picture(picture_).left_aligned;
    setAlignment(Qt::AlignVCenter | (to_the_right ? Qt::AlignRight : Qt::AlignLeft));
    updateGeometry();
}

void PictureEdit::set_signed(bool is_signed) {
    signed_ = is_signed;
}

void PictureEdit::set_characters(int characters) {
    characters_ = characters;
    updateGeometry();
}

bool PictureEdit::is_typed_over() const {
    // The slash in "9999/99" makes a number typed over; points and blanks alone, as in "999
    // 999.99", do not.
    const auto is_literal = [](QChar place) { return !is_digit_place(place) && place != u'.' && place != u' '; };
    return kind_ == EntryKind::Date || (kind_ == EntryKind::Number && std::ranges::any_of(mask_, is_literal));
}

void PictureEdit::set_value(const Value& value) {
    QString shown;
    if (kind_ == EntryKind::Text)
        shown = trim_right(value.to_text());
    else if (kind_ == EntryKind::Date)
        shown = value.to_date().to_text();
    else if (!is_typed_over())
        shown = format(value.to_decimal(), picture_).trimmed();
    else if (!value.is_blank())
        shown = format(value.to_decimal(), "@L " + mask_);

    // An unchanged text is left alone, which keeps the cursor and selection. After an edit it is
    // always written back, even if the value is the one shown before.
    if (shown == shown_ && !isModified())
        return;
    shown_ = shown;
    // setText also clears the modified flag.
    setText(shown);
    if (kind_ != EntryKind::Number || is_typed_over())
        setCursorPosition(0);
    if (hasFocus())
        begin_entry();
}

std::optional<Value> PictureEdit::value() const {
    if (kind_ == EntryKind::Text)
        return trim_right(text());
    if (!is_typed_over())
        return number_from_text(text().remove(u' '));
    // An untouched mask stands for an empty date or for zero, not for an invalid entry.
    if (digits_of(text()).isEmpty())
        return kind_ == EntryKind::Date ? Value(Date()) : Value(0);
    if (kind_ == EntryKind::Date) {
        const Date date = date_from_text(text());
        // A year before 1900 counts as no valid date.
        return date.year() >= earliest_year ? std::optional<Value>(date) : std::nullopt;
    }
    QString digits;
    // Each run of digit places is filled up with zeros on its own: "2013/5" gives "2013" and "05",
    // so 201305. displayText is used because text() drops the blanks, and with them the positions.
    for (int start = 0; start < mask_.size(); start = group_end(start) + 1) {
        const int size = group_end(start) - start;
        digits += pad_left(digits_of(displayText().mid(start, size)), size, u'0');
    }
    return number_from_text(digits);
}

int PictureEdit::group_end(int position) const {
    while (position < mask_.size() && is_digit_place(mask_[position]))
        ++position;
    return position;
}

void PictureEdit::begin_entry() {
    if (kind_ == EntryKind::Date)
        setCursorPosition(0);
    else
        selectAll();
}

void PictureEdit::keyPressEvent(QKeyEvent* event) {
    const bool handled =
        !isReadOnly() && (is_typed_over() ? type_over(*event) : kind_ == EntryKind::Number && type_in_number(*event));
    if (!handled)
        QLineEdit::keyPressEvent(event);
}

void PictureEdit::replace_text(const QString& text, int cursor) {
    setText(text);
    setCursorPosition(cursor);
    // setText clears the flag and sends no textEdited, so the change has to be marked here, after
    // it.
    setModified(true);
}

bool PictureEdit::type_over(const QKeyEvent& event) {
    if (event.text().size() != 1 || hasSelectedText())
        return false;
    const QChar typed = event.text().front();
    const int cursor = cursorPosition();
    // "14" typed over "2013" must not make the year 1413.
    if (typed.isDigit() && kind_ == EntryKind::Date && cursor == year_position)
        replace_text(displayText().left(year_position), cursor);
    // A digit goes on to the base class, which puts it into the place just emptied.
    if (!QStringLiteral(".,/- ").contains(typed))
        return false;

    // A separator ends a part that was typed short: "1." is "01.".
    int start = cursor;
    // For "1" and the cursor at 1, start is 0 and end is 2: the part becomes "01" and the cursor
    // moves to 3, past the point.
    while (start > 0 && is_digit_place(mask_[start - 1]))
        --start;
    const int end = group_end(cursor);
    if (start < cursor && end < mask_.size()) {
        const QString part = pad_left(digits_of(displayText().mid(start, cursor - start)), end - start, u'0');
        replace_text(displayText().replace(start, end - start, part), end + 1);
    }
    // The separator is consumed even where there is nothing to fill up, as when the cursor already
    // stands at the start of a part.
    return true;
}

bool PictureEdit::type_in_number(const QKeyEvent& event) {
    if (hasSelectedText())
        return false;
    const int cursor = cursorPosition();
    const int comma = int(text().indexOf(decimal_comma));
    // A second comma would be refused by the validator; with one in the text, the key jumps behind
    // it.
    if ((event.text() == "," || event.text() == ".") && comma >= 0) {
        setCursorPosition(comma + 1);
        return true;
    }
    if (event.text() == "-" && signed_) {
        const bool negative = text().startsWith(u'-');
        // The minus works as a switch from any position, and the cursor stays by the same digit.
        replace_text(negative ? text().mid(1) : u'-' + text(), negative ? std::max(cursor - 1, 0) : cursor + 1);
        return true;
    }
    // Deleting a grouping blank would only make the validator put it back. The cursor steps over
    // it, and the base class then deletes the digit behind: "1 234" with the cursor at 1 becomes
    // "134".
    if (event.key() == Qt::Key_Delete && text().mid(cursor, 1) == " ")
        setCursorPosition(cursor + 1);
    return false;
}

QSize PictureEdit::sizeHint() const {
    constexpr int frame = 14;
    constexpr int icon_room = 22;
    constexpr int short_code = 4;
    // set_characters goes first, then a text's length up to 40; a number or date without either is
    // measured by its mask.
    int characters = characters_;
    if (!characters && kind_ == EntryKind::Text)
        characters = length_ ? std::min(length_, widest_text) : widest_text;
    int width = fontMetrics().horizontalAdvance(u'0') * characters;
    if (!characters)
        width = fontMetrics().horizontalAdvance(signed_ ? u'-' + mask_ : mask_);
    else if (kind_ == EntryKind::Text && (characters <= short_code || mask_.startsWith("!!")))
        width = fontMetrics().horizontalAdvance(u'O') * characters;
    return {width + frame + textMargins().right() + icon_room * int(actions().size()),
            std::max(metrics::line_height, QLineEdit::sizeHint().height())};
}

QSize PictureEdit::minimumSizeHint() const {
    const QSize wanted = sizeHint();
    // A number or date never asks for less than its full width, so its digits stay visible; a text
    // may shrink and scroll.
    if (kind_ != EntryKind::Text)
        return wanted;
    return {std::min(wanted.width(), fontMetrics().horizontalAdvance(u'O') * narrowest_text), wanted.height()};
}

}
