/*
 * Splits, prints and checks Czech account numbers in their written form. Splitting and checking
 * both first cut off the slash with the bank code, then drop the dash of the older form, and only
 * then look for the dash after a prefix. They are independent of each other: rozloz_ucet does not
 * test the check digits, and kucet returns no parts.
 */
#include "vat/bank_account.h"

#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int bank_code_digits = 4;
constexpr int number_digits = 10;
constexpr int old_suffix_digits = 3;
constexpr int shortest_account = 9;

// Eighteen digits fit a qint64, whose largest value has nineteen, so longer text is cut and cannot
// overflow.
qint64 leading_number(const QString& text) {
    constexpr int most_digits = 18;
    return number_from_text(text.left(most_digits)).to_int64();
}

/// Digits from the right weigh 1, 2, 4, 8 and so on; anything but a digit counts as 0. An empty part passes.
bool passes_weights(const QString& part) {
    // For "35" the sum is 5 * 1 + 3 * 2 = 11, which leaves 0 and passes. Taking both sum and
    // weight modulo 11 at each step keeps them small at any length.
    int sum = 0;
    int weight = 1;
    for (auto character = part.crbegin(); character != part.crend(); ++character) {
        if (character->isDigit())
            sum = (sum + character->digitValue() * weight) % 11;
        // The weight moves on for a character that is no digit too, so it still takes up a place.
        weight = weight * 2 % 11;
    }
    return sum == 0;
}

}

QString BankAccount::to_text() const {
    const QString prefix = predcis != 0 ? QString::number(predcis) + "-" : QString();
    return prefix + QString::number(ucet) + "/" + zero_padded(banka, bank_code_digits);
}

BankAccount rozloz_ucet(const QString& account) {
    QString text = account.trimmed();
    if (text.size() < shortest_account || text[text.size() - bank_code_digits - 1] != u'/')
        return {};
    const int bank = int(leading_number(text.right(bank_code_digits)));
    text.chop(bank_code_digits + 1);

    // At least nine characters less the five cut off leave four, so the index is never negative.
    // "1234567-890" becomes "1234567890".
    if (const auto old_dash = text.size() - old_suffix_digits - 1; text[old_dash] == u'-')
        text.remove(old_dash, 1);
    if (const auto dash = text.indexOf(u'-'); dash >= 0)
        return {leading_number(text.left(dash)), leading_number(text.mid(dash + 1)), bank};
    // Without a dash the last ten characters are the number and what stands before them is the
    // prefix: "351234567890" gives 35 and 1234567890.
    const QString number = text.right(number_digits);
    return {leading_number(text.chopped(number.size())), leading_number(number), bank};
}

bool kucet(const QString& account) {
    QString text = account.trimmed();
    if (text.size() < shortest_account || text[text.size() - bank_code_digits - 1] != u'/')
        return false;
    text.chop(bank_code_digits + 1);
    if (const auto old_dash = text.size() - old_suffix_digits - 1; old_dash >= 0 && text[old_dash] == u'-')
        text.remove(old_dash, 1);
    const auto dash = text.indexOf(u'-');
    if (dash < 0)
        return passes_weights(text);
    return passes_weights(text.left(dash)) && passes_weights(text.mid(dash + 1));
}

}
