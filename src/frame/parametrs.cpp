/*
 * Keeps a user's parameter array in a memo field of UZIVATEL, and completes EAN-13 codes. Saving
 * and loading share user_row, which checks the field name, the user and the row, in that order.
 * The array is stored flat under one name, each row as two neighbouring values, so both directions
 * must keep the same layout.
 */
#include "frame/parametrs.h"

#include "dictionary/uzivatel.h"
#include "frame/kh.h"
#include "platform/base/saved_variables.h"

namespace vorn {
namespace {

constexpr const char* array_name = "aParametrs";

/// The user's row, or nothing after the notice that says why.
std::optional<Row> user_row(Kh& kh, int user, const QString& field, const char* missing_field) {
    if (field.trimmed().isEmpty())
        return kh.notice(missing_field), std::nullopt;
    if (user == 0)
        return kh.notice("Parametrs : není nastaven uživatel"), std::nullopt;
    const auto row = kh.table(UZIVATEL::table).find(UZIVATEL::JM_CISLO, user);
    if (!row || !row->has_field(field.trimmed()))
        return kh.notice("Parametrs : specifikovaný uživatel nenalezen v tabulce uživatelů"), std::nullopt;
    return row;
}

}

void Parametrs::save_to_mem(Kh& kh) const {
    auto row = user_row(kh, logged_user, cApplication, "Parametrs : není uveden název pole pro uložení");
    if (!row)
        return;
    std::vector<Value> values;
    // Rows are laid end to end: 100 rows give 200 values, and row 2 holds values 4 and 5.
    for (const auto& [first, second] : aParametrs)
        values.insert(values.end(), {first, second});
    SavedVariables saved;
    saved.set_array(array_name, std::move(values));
    row->set_value(cApplication.trimmed(), Value(saved.to_text()));
    kh.table(UZIVATEL::table).update(*row);
}

void Parametrs::restore_from_memo(Kh& kh) {
    const auto row = user_row(kh, logged_user, cApplication, "Parametrs : není uveden název pole pro načtení");
    if (!row)
        return;
    // Cleared only once the user is found: a failed lookup leaves the array as it was, an empty or
    // unreadable memo leaves it blank.
    aParametrs.assign(size, {});
    const auto saved = SavedVariables::from_text(row->value(cApplication.trimmed()).to_text());
    if (!saved)
        return;
    const std::vector<Value> values = saved->array(array_name);
    // Stops before an odd last value and ignores pairs beyond the array's size.
    for (std::size_t index = 0; index + 1 < values.size() && index / 2 < aParametrs.size(); index += 2)
        aParametrs[index / 2] = {values[index], values[index + 1]};
}

QString k_ean13(Kh& kh, const QString& code) {
    const QString trimmed = code.trimmed();
    bool is_number = false;
    // Its value as the leading digits give it: nothing, zeros or no digit first count as 0.
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit())
        ++digits;
    if (trimmed.left(digits).toULongLong(&is_number) == 0)
        return {};
    // Pads on the right or cuts to twelve: "859123" becomes "859123000000".
    QString twelve = trimmed.leftJustified(12, '0', true);
    int sum = 0;
    for (int position = 0; position < 12; ++position) {
        const int digit = twelve[position].isDigit() ? twelve[position].digitValue() : 0;
        // Every second digit weighs 3. For "859123000000" that is 19 + 3 * 9 = 46, so the check
        // digit is 4.
        sum += position % 2 == 1 ? 3 * digit : digit;
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0.
    const int check = (10 - sum % 10) % 10;
    const QString completed = twelve + QString::number(check);
    if (completed != trimmed)
        kh.notice("Opravil jsem kontrolní číslici");
    return completed;
}

}
