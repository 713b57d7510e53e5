/*
 * Reads and writes a user's layout of a text file and renders table rows through it.
 * FixedLayout::read turns the stored text into items and to_text writes them back in the same
 * field order, so the two must change together. fixed_width_file first compiles one expression for
 * each item and then scans the rows, passing each value to rendered, which fits it to the item's
 * width. The outcome is either bytes or a refusal, and a partly built text is dropped.
 */
#include "payments/formats/fixed_width.h"

#include "platform/base/code_page.h"
#include "platform/base/text.h"
#include "platform/expr/expression.h"
#include "platform/xbase/row_set.h"

namespace vorn {
namespace {

constexpr int longest_source = 30;
constexpr QChar tab = u'\t';

// Digits are taken up to the first other character, so "12 ab" gives 12, and an empty or signed
// text gives 0. The check on value stops after nine significant digits, at most 999999999, which
// still fits an int.
int leading_number(const QString& text) {
    int value = 0;
    for (const QChar character : text) {
        if (!character.isDigit() || value > 99'999'999)
            break;
        value = value * 10 + character.digitValue();
    }
    return value;
}

QString field(const QStringList& fields, int index) {
    return index < fields.size() ? fields[index] : QString();
}

QString date_text(const FixedItem& item, Date date) {
    const auto pattern = [&] {
        switch (item.doplnit) {
        case FixedItem::DottedShort:
            return QStringLiteral("dd.MM.yy");
        case FixedItem::Digits:
            return QStringLiteral("ddMMyyyy");
        case FixedItem::DigitsShort:
            return QStringLiteral("ddMMyy");
        default:
            return QStringLiteral("dd.MM.yyyy");
        }
    }();
    if (!date.is_empty())
        return date.to_text(pattern);
    // An empty date keeps its dots and blanks out the rest, so ddMMyy gives six blanks while the
    // dotted forms still show two dots.
    QString blank = pattern;
    for (QChar& character : blank)
        if (character != u'.')
            character = u' ';
    return blank;
}

/// The value placed in the item's room; a number that needs more room than it has gives nothing.
std::optional<QString> rendered(const FixedItem& item, const Value& value) {
    const QChar fill = item.doplnit == FixedItem::Blanks ? u' ' : u'0';
    QString text;
    // The value's own type decides here, not item.typ. For a date, doplnit is read as a date form
    // and the fill chosen above is not used.
    if (value.is_date()) {
        const QString dated = date_text(item, value.to_date());
        return (item.zarovnat == FixedItem::Left ? pad_right(dated, item.delka) : pad_left(dated, item.delka));
    }
    if (value.is_number()) {
        const int decimals = item.typ == u'N' && item.des > 0 ? item.des : 0;
        text = value.to_decimal().rounded(decimals).to_text();
        // A number is never cut, since losing digits would change it: 12345 in four places gives
        // nothing, while the text abcdef becomes abcd below.
        if (text.size() > item.delka)
            return std::nullopt;
    } else {
        text = trim_right(value.to_text());
    }
    // Past this point the text is shorter than the item, so the filling has a positive length; 42
    // set right in five places with zeros gives 00042.
    if (text.size() >= item.delka)
        return text.left(item.delka);
    const QString filling(item.delka - text.size(), fill);
    return item.zarovnat == FixedItem::Left ? text + filling : filling + text;
}

}

QString FixedItem::code() const {
    if (is_date()) {
        static const QStringList forms{"DD.MM.RRRR", "DD.MM.RR", "DDMMRRRR", "DDMMRR"};
        // The date forms count from 1 and the list from 0: DottedShort is 2 and takes forms[1]. A
        // value outside the range gives a blank instead of an index past the list.
        return doplnit >= Dotted && doplnit <= DigitsShort ? forms[doplnit - 1] : QString(" ");
    }
    if (zarovnat == Left)
        return doplnit == Blanks ? "L<__" : doplnit == Zeros ? "L<00" : " ";
    if (zarovnat == Right)
        return doplnit == Blanks ? "__>P" : doplnit == Zeros ? "00>P" : " ";
    return " ";
}

FixedLayout FixedLayout::read(const QString& text) {
    FixedLayout layout;
    const QStringList lines = split_lines(text);
    if (lines.size() < 2)
        return layout;
    if (const QStringList header = lines[0].split(tab); header[0] == "#") {
        layout.alias = field(header, 1).trimmed();
        layout.file_type = leading_number(field(header, 2));
        layout.code_page = leading_number(field(header, 3));
        layout.separator = leading_number(field(header, 4));
        layout.decimal_sign = leading_number(field(header, 5));
    }
    // Items start at the second line whether or not the first was a header, and the first empty
    // line ends them.
    for (int index = 1; index < lines.size() && !lines[index].isEmpty(); ++index) {
        const QStringList fields = lines[index].split(tab);
        const QString typ = field(fields, 2);
        layout.items.push_back({.pole = field(fields, 0).left(longest_source),
                                .popis = field(fields, 1).left(longest_source),
                                .typ = typ.isEmpty() ? QChar(u' ') : typ[0],
                                .delka = leading_number(field(fields, 3)),
                                .des = leading_number(field(fields, 4)),
                                .zarovnat = leading_number(field(fields, 5)),
                                .doplnit = leading_number(field(fields, 6))});
    }
    return layout;
}

QString FixedLayout::to_text() const {
    const auto number = [](int value) { return QString::number(value); };
    QString text =
        QStringList{"#", alias, number(file_type), number(code_page), number(separator), number(decimal_sign)}.join(
            tab) +
        "\r\n";
    for (const FixedItem& item : items)
        text += QStringList{pad_right(item.pole, longest_source),
                            pad_right(item.popis, longest_source),
                            item.typ,
                            number(item.delka),
                            number(item.des),
                            number(item.zarovnat),
                            number(item.doplnit)}
                    .join(tab) +
                "\r\n";
    return text;
}

FixedWidthFile fixed_width_file(const FixedLayout& layout, const RowSet& rows) {
    // Holds one expression for each item in the same order, so one index serves both lists during
    // the scan. Compiling before the scan reports a bad formula even when there are no rows.
    std::vector<Expression> values;
    for (const FixedItem& item : layout.items) {
        if (item.pole.startsWith(u'"')) {
            values.push_back(constant_expression(item.pole.mid(1)));
            continue;
        }
        const QString source = (item.pole.startsWith(u'=') ? item.pole.mid(1) : item.pole).trimmed();
        try {
            values.push_back(compile_expression(source, *rows.schema()));
        } catch (const ExpressionError& error) {
            // values holds the expressions before this one, so its size plus one is the failing
            // item's number, counted from 1.
            return {{},
                    "Položku " + QString::number(values.size() + 1) + " \"" + item.pole.trimmed() +
                        "\" nelze vyhodnotit:\n" + error.message()};
        }
    }
    QString text;
    int line = 0;
    std::optional<QString> refusal;
    rows.scan_while([&](const Row& row) {
        ++line;
        for (std::size_t index = 0; index < values.size(); ++index) {
            const FixedItem& item = layout.items[index];
            const std::optional<QString> piece = rendered(item, values[index](row));
            if (!piece) {
                refusal = "Číslo se nevejde do položky " + QString::number(index + 1) + " \"" + item.pole.trimmed() +
                          "\" (délka " + QString::number(item.delka) + ") u platby " + QString::number(line) + ".";
                // Returning false ends the scan, so the message names the first number that does
                // not fit.
                return false;
            }
            text += *piece;
        }
        text += "\r\n";
        return true;
    });
    if (refusal)
        return {{}, *refusal};
    return {encode(text), {}};
}

// The names repeat the XPLATBY columns in lower case and in the same order; a column added there
// is offered to the editor only after it gets an entry here. The ten places of the date hold the
// form dd.MM.yyyy.
const std::vector<FixedColumn> fixed_width_columns{
    {"por_cis", "Pořadové číslo", u'N', 3, 0},
    {"od_ucetp", "Účet plátce - jen předčíslí", u'N', 6, 0},
    {"od_ucetk", "Účet plátce - bez předčíslí", u'N', 10, 0},
    {"od_banka", "Kód banky plátce", u'N', 4, 0},
    {"kam_ucetp", "Účet příjemce - jen předčíslí", u'N', 6, 0},
    {"kam_ucetk", "Účet příjemce - bez předčíslí", u'N', 10, 0},
    {"kam_banka", "Kód banky příjemce", u'N', 4, 0},
    {"datum", "Datum úhrady", u'D', 10, 0},
    {"castka", "Částka k úhradě", u'N', 14, 2},
    {"var_s", "Variabilní symbol", u'N', 10, 0},
    {"konst_s", "Konstantní symbol", u'N', 4, 0},
    {"specif_s", "Specifický symbol", u'N', 10, 0},
};

}
