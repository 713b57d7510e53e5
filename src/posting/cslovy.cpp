/*
 * Spells an amount in Czech by cutting its whole crowns into groups of three digits. `cslovy` goes
 * from the largest scale down and leaves out groups of 0, and `group_in_words` joins a group's
 * digits with the noun in the form that Czech needs. Hellers follow as digits over 100.
 */
#include "posting/cslovy.h"

#include "posting/currency.h"

namespace vorn {
namespace {

enum class Gender { Masculine, Feminine };

/// A power of a thousand, with its noun after one, after two to four, and after any other count.
struct Scale {
    qint64 size;
    Gender gender;
    const char* one;
    const char* few;
    const char* many;
};

// The order is that of the words, largest first. The last entry has no noun and takes feminine
// digits, as the crown does.
constexpr Scale scales[] = {
    {1'000'000'000'000, Gender::Masculine, "bilion", "biliony", "bilionů"},
    {1'000'000'000, Gender::Feminine, "miliarda", "miliardy", "miliard"},
    {1'000'000, Gender::Masculine, "milion", "miliony", "milionů"},
    {1'000, Gender::Masculine, "tisíc", "tisíce", "tisíc"},
    {1, Gender::Feminine, "", "", ""},
};

// clang-format off
constexpr const char* hundreds[] = {
    "", "jednosto", "dvěstě", "třista", "čtyřista", "pětset", "šestset", "sedmset", "osmset", "devětset"};
// The first two stay empty: 0 has no word, and 10 to 19 come from `teens`.
constexpr const char* tens[] = {
    "", "", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
constexpr const char* teens[] = {
    "deset", "jedenáct", "dvanáct", "třináct", "čtrnáct", "patnáct", "šestnáct", "sedmnáct", "osmnáct", "devatenáct"};
constexpr const char* masculine[] = {"", "jeden", "dva", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};
constexpr const char* feminine[] = {"", "jedna", "dvě", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};
// clang-format on

/// A count from 1 to 999 with its noun.
QString group_in_words(int count, const Scale& scale) {
    const QString hundred = hundreds[count / 100];
    const int ten = count / 10 % 10;
    const int unit = count % 10;
    // The teens take the form for many whatever their last digit: 12 000 is "dvanácttisíc".
    if (ten == 1)
        return hundred + teens[unit] + scale.many;
    // Otherwise the last digit picks the form: 22 000 is "dvacetdvatisíce", while 100 000 ends in
    // 0 and takes the form for many.
    const char* noun = unit == 1 ? scale.one : unit >= 2 && unit <= 4 ? scale.few : scale.many;
    return hundred + tens[ten] + (scale.gender == Gender::Masculine ? masculine : feminine)[unit] + noun;
}

}

QString cslovy(const Decimal& amount) {
    // Rounding comes before the test for 0 and the sign, so -0,004 is "nula" without "mínus".
    const qint64 hellers = (amount.abs().rounded(heller_decimals) * 100).to_int64();
    if (hellers == 0)
        return "nula";

    QString words = amount < 0 ? "mínus" : "";
    // From 1 200,50 come 120050 hellers and 1200 crowns: the thousands give 1, the units 200, and
    // 50 hellers are left over.
    for (const Scale& scale : scales)
        if (const int count = static_cast<int>(hellers / 100 / scale.size % 1000))
            words += group_in_words(count, scale);
    if (hellers % 100 != 0)
        words += QString::number(hellers % 100) + "/100";
    return words;
}

}
