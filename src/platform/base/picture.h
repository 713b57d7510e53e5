#pragma once

#include "platform/base/value.h"

namespace vorn {

/// How a value is shown in a box, a grid, a message or a print: optional functions, a blank, and a mask.
///
/// In the mask `9` and `#` stand for a digit, `X`, `A` and `N` for a character, `!` for an upper-case one, `.` for the
/// decimal comma and `,` for the thousands point; anything else, such as the blank in `999 999.99` or the slash in
/// `9999/99`, is shown between the digits. In a text's mask the point and the comma are literals too.
struct Picture {
    explicit Picture(const QString& picture);

    QString mask;
    bool leading_zeros = false;   ///< @L
    bool blank_when_zero = false; ///< @Z
    bool upper_case = false;      ///< @!
    bool left_aligned = false;    ///< @B
    bool trimmed = false;         ///< @T
    /// @R: the mask's literals are put between a text's characters; otherwise they take their places.
    bool inserts_literals = false;

    /// Of a number's mask.
    int decimals() const;
    int whole_digits() const;
};

/// As wide as the mask, numbers to the right. A number too big for the mask comes out wider, never as wrong digits or
/// stars. Without a mask the value is shown as by Value::to_text.
QString format(const Value& value, const Picture& picture);
QString format(const Value& value, const QString& picture);

/// "1 234 567,50", without padding: an amount in a sentence.
QString format_amount(const Decimal& amount, int decimals = 2);
/// The mask for a numeric field of that width: (10, 2) gives "9999999.99", or grouped "9 999 999.99".
QString number_picture(int width, int decimals, bool grouped = false);

}
