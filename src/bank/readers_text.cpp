// The statements of separated fields, marked elements, labelled blocks and tagged records, and the carriers' lists of
// cash on delivery.

#include "bank/statement_parsing.h"
#include "platform/base/code_page.h"
#include "platform/base/picture.h"

#include <QHash>

#include <algorithm>

namespace vorn::bank::parsing {
namespace {

QByteArray cp(const char* utf8) {
    return encode(QString::fromUtf8(utf8));
}

void set_own(StatementRow& row, const Account& account) {
    row.kl_predc = account.prefix;
    row.kl_nucet = account.number;
    row.kl_banka = account.bank;
}

void set_counter_text(StatementRow& row, const QByteArray& account_text) {
    row.ps_ucet = text(account_text);
    const Account counter = ucet_tx(account_text);
    row.ps_predc = counter.prefix;
    row.ps_nucet = counter.number;
    row.ps_banka = counter.bank;
}

Decimal signed_if(const Decimal& amount, const QByteArray& sign) {
    return trimmed(sign) == "-" ? -amount : amount;
}

}

void read_cs_csv(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    StatementRow header;
    header.hlavicka = true;
    bool in_movements = false;
    const QByteArray account_label = cp("Číslo účtu");
    const QByteArray opening_label = cp("Počáteční zůstatek");
    const QByteArray closing_label = cp("Konečný zůstatek");
    const QByteArray name_label = cp("Název účtu");
    const QByteArray refused = cp("Odmítnutí inkasa");
    // The lines of the two balances, which the movements read must make.
    int opening_line = 0;
    int closing_line = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        ++context.line;
        const Lines fields = csv(line);
        if (input.open_at(i)) {
            // The last line, open at its end: a text whose closing quote is missing, a label without its value, or a
            // movement short of the fields it is read from, was cut.
            const bool labelled =
                !in_movements && (field(fields, 1) == account_label || field(fields, 1) == opening_label ||
                                  field(fields, 1) == closing_label || field(fields, 1) == name_label);
            const bool movement = in_movements && field(fields, 2) != refused;
            const qsizetype needed = line.count('"') % 2 != 0 ? fields.size() + 1 : labelled ? 2 : movement ? 12 : 0;
            if (fields.size() < needed)
                refuse_cut_line(fields.size(), needed);
        }
        if (!in_movements) {
            const QByteArray label = field(fields, 1);
            const QByteArray value = field(fields, 2);
            if (label == account_label) {
                header.kl_ucet = text(trimmed(value));
                set_own(header, ucet_tx(value));
            } else if (label == opening_label) {
                header.pocatek = amount(value, "Počáteční zůstatek");
                opening_line = context.line;
            } else if (label == closing_label) {
                header.konec = amount(value, "Konečný zůstatek");
                closing_line = context.line;
            } else if (label == name_label) {
                header.kl_nazev = text(trimmed(value));
            } else if (label == "Datum splatnosti") {
                in_movements = true;
                context.add(header);
                // Its figures are told on the line of the closing balance.
                if (closing_line > 0)
                    context.figures.current().line = closing_line;
            }
            continue;
        }
        // A line without a quoted text carries no movement, and a refused collection moves no money.
        if (fields.isEmpty() || field(fields, 2) == refused)
            continue;
        StatementRow row;
        row.kl_ucet = header.kl_ucet;
        row.kl_predc = header.kl_predc;
        row.kl_nucet = header.kl_nucet;
        row.kl_banka = header.kl_banka;
        row.d_vypisu = stated_date(rrrrmmdd, field(fields, 1), "Datum splatnosti");
        row.c_vypisu = row.d_vypisu.month();
        set_counter_text(row, field(fields, 3));
        row.castka = amount(field(fields, 4), "Částka");
        row.mena = text(field(fields, 5));
        const QByteArray second = trimmed(field(fields, 7));
        row.text2 = text(second.isEmpty() ? field(fields, 2) : second);
        row.text1 = text(trimmed(field(fields, 8)));
        row.vs = whole(field(fields, 9));
        row.ks = int(whole(field(fields, 11)));
        row.ss = whole(field(fields, 12));
        context.add(std::move(row));
    }
    // The statement states both of its balances before its table of movements, and the movements read must make the
    // closing one: a file cut short, at a line break too, lacks the heading of the table, a balance or movements.
    if (!in_movements) {
        context.line = int(lines.size());
        throw Error("Výpis nemá řádek „Datum splatnosti“ se záhlavím pohybů, soubor je neúplný.");
    }
    if (opening_line == 0 || closing_line == 0) {
        context.line = int(lines.size());
        throw Error(QString("Výpis neuvádí %1, soubor je neúplný.")
                        .arg(opening_line == 0 ? "počáteční zůstatek" : "konečný zůstatek"));
    }
    if (context.ask.inform)
        context.ask.inform("Počáteční stav: " + header.pocatek.rounded(2).to_text() +
                           " Kč\nKonečný stav: " + header.konec.rounded(2).to_text() + " Kč\n");
}

namespace {

/// "31/01/14", the year of two digits in the century 20..
Date dsk_date(QByteArrayView text) {
    const QByteArray date = text.toByteArray();
    return at(date, 7, 8).size() == 2 ? make_date(at(date, 1, 2), at(date, 4, 5), "20" + at(date, 7, 8)) : Date();
}

}

void read_dsk(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    Date statement_date;
    int statement_number = 0;
    QString currency;
    // The line of the statement being read: its opening balance and movements must make the closing balance of its
    // footer, which ends it before the next statement begins or the file ends.
    std::optional<int> open_statement;
    const auto kind_of = [](const Lines& fields) { return trimmed(field(fields, 1)); };
    const auto is_footer = [&](const QByteArray& line) { return line.startsWith("03") && kind_of(txt(line)) == "03"; };
    const auto footer = [](const Lines& fields) {
        return signed_if(amount(field(fields, 3), "Konečný zůstatek"), field(fields, 4));
    };
    const auto refuse_open = [&] {
        context.line = *open_statement;
        throw Error("Výpis nemá svůj závěrečný záznam 03 s konečným zůstatkem, soubor je neúplný.");
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        context.line = int(i) + 1;
        const Lines fields = txt(lines[i]);
        const QByteArray kind = kind_of(fields);
        if (input.open_at(i) && kind == "0")
            refuse_cut_line(fields.size(), 4); // a record cut in its kind
        if (input.open_at(i) && (kind == "01" || kind == "02" || kind == "03")) {
            // The last line, open at its end, must hold every field its record is read from, and close its quotes.
            const qsizetype needed = kind == "01" ? 8 : kind == "02" ? 24 : 4;
            const qsizetype count = lines[i].count('"') % 2 != 0 ? 0 : fields.size();
            if (count < needed)
                refuse_cut_line(count, needed);
        }
        if (kind == "01") {
            if (open_statement)
                refuse_open();
            StatementRow row;
            row.hlavicka = true;
            row.kl_nucet = whole(field(fields, 2));
            row.kl_nazev = text(field(fields, 3));
            row.d_vypisu = stated_date(dsk_date, field(fields, 4), "Datum výpisu", false);
            row.c_vypisu = int(stated_number(field(fields, 5), "Číslo výpisu"));
            row.pocatek = signed_if(amount(field(fields, 6), "Počáteční zůstatek"), field(fields, 7));
            const QByteArray own_currency = trimmed(field(fields, 8));
            row.menauctu = own_currency == "CZK" ? QString() : text(own_currency);
            statement_date = row.d_vypisu;
            statement_number = row.c_vypisu;
            currency = row.menauctu;
            open_statement = context.line;
            for (qsizetype j = i + 1; j < lines.size(); ++j) {
                const Lines next = txt(lines[j]);
                if (kind_of(next) == "01")
                    break;
                if (lines[j].startsWith("03") && kind_of(next) == "03") {
                    row.konec = footer(next);
                    break;
                }
            }
            context.add(std::move(row));
        } else if (kind == "02") {
            StatementRow row;
            row.text1 = text(trimmed(field(fields, 3)));
            row.kl_nucet = whole(field(fields, 4));
            const Decimal counter = number(trimmed(field(fields, 5))).truncated();
            const Decimal ten_digits = 10'000'000'000LL;
            row.ps_nucet = modulo(counter, ten_digits).to_int64();
            row.ps_predc = divide(counter - modulo(counter, ten_digits), ten_digits, 0).to_int64();
            row.ps_banka = int(whole(field(fields, 6).left(4)));
            if (row.ps_predc != 0 || row.ps_nucet != 0)
                row.ps_ucet = (row.ps_predc != 0 ? QString::number(row.ps_predc) + "-" : QString()) +
                              QString::number(row.ps_nucet) + "/" +
                              QString::number(row.ps_banka).rightJustified(4, u'0');
            const Decimal amount = parsing::amount(field(fields, 8), "Částka");
            const QByteArray code = trimmed(field(fields, 15));
            row.castka = code == "01" || code == "04" ? -amount : amount;
            row.vs = whole(field(fields, 22));
            row.ks = int(whole(field(fields, 23)));
            row.ss = whole(field(fields, 24));
            row.d_vypisu = statement_date;
            row.c_vypisu = statement_number;
            row.mena = currency;
            context.add(std::move(row));
        } else if (open_statement && is_footer(lines[i])) {
            // Its closing balance, which the header row took, is compared with the movements when the statement ends.
            footer(fields);
            open_statement.reset();
        }
    }
    // A statement ends with its footer, whatever the last byte of the file: a file cut at a line break lacks it too.
    if (open_statement)
        refuse_open();
}

namespace {

/// The characters of an XML file as windows-1250 bytes. A file that declares UTF-8 or UTF-16, or begins with the mark
/// of either, is converted; line breaks stay where they were.
QByteArray xml_text(const QByteArray& bytes) {
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        const bool little = bytes.startsWith("\xff\xfe");
        QString text;
        text.reserve(bytes.size() / 2);
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
            const auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
            text += QChar(char16_t(high << 8 | low));
        }
        return encode(text);
    }
    if (bytes.startsWith("\xef\xbb\xbf"))
        return encode(QString::fromUtf8(bytes.mid(3)));
    if (bytes.startsWith("<?xml")) {
        const qsizetype end = bytes.indexOf("?>");
        const QByteArray declaration = bytes.left(end < 0 ? 0 : end).toLower();
        const qsizetype at = declaration.indexOf("encoding");
        if (at >= 0) {
            QByteArray name = declaration.mid(at + 8);
            name = name.mid(name.indexOf('=') + 1).trimmed();
            if (name.startsWith("\"utf-8\"") || name.startsWith("'utf-8'") || name.startsWith("\"utf8\""))
                return encode(QString::fromUtf8(bytes));
        }
    }
    return bytes;
}

/// Character data with its references turned into the characters they stand for.
QByteArray xml_characters(QByteArrayView data) {
    if (!data.contains('&'))
        return data.toByteArray();
    QByteArray result;
    result.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        const qsizetype end = data[i] == '&' ? data.indexOf(';', i) : -1;
        if (end < 0 || end - i > 12) {
            result += data[i];
            continue;
        }
        const QByteArrayView name = data.sliced(i + 1, end - i - 1);
        static const std::pair<const char*, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        const auto found = std::ranges::find_if(named, [&](const auto& entity) { return name == entity.first; });
        if (found != std::end(named)) {
            result += found->second;
        } else if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.startsWith("#x") ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok);
            if (!ok || code == 0 || code > 0x10ffff) {
                result += data[i];
                continue;
            }
            const char32_t character = code;
            result += encode(QString::fromUcs4(&character, 1));
        } else {
            result += data[i];
            continue;
        }
        i = end;
    }
    return result;
}

/// The elements of a statement and of a movement that the reader takes; each counts where it first stands.
struct XmlFields {
    static constexpr const char* statement[] = {"S25_CISLO_UCTU", "SHORT_NAME",   "S28_CISLO_VYPISU", "S62_DATUM",
                                                "S60_CASTKA",     "S60_CD_INDIK", "S62_CASTKA",       "S62_CD_INDIK"};
    static constexpr const char* movement[] = {"DPROCD",      "PART_ACCNO",    "PART_BANK_ID", "S61_CASTKA",
                                               "S61_MENA",    "S86_VARSYMPAR", "S86_KONSTSYM", "S86_SPECSYMPAR",
                                               "PART_ACC_ID", "S61_POST_NAR"};

    void take(QByteArrayView name, const QByteArray& text) {
        if (!values.contains(name.toByteArray()))
            values.insert(name.toByteArray(), text);
    }
    QByteArray operator[](const char* name) const { return values.value(name); }

    QHash<QByteArray, QByteArray> values;
};

template <size_t n>
bool is_one_of(QByteArrayView name, const char* const (&names)[n]) {
    return std::ranges::any_of(names, [&](const char* candidate) { return name == candidate; });
}

}

void read_xml(Context& context, const Input& input, const FormatRow&) {
    const QByteArray bytes = xml_text(input.bytes);
    const bool konv = context.ask.konv_uctb;
    const QByteArrayView all(bytes);
    int line = 1;
    qsizetype counted = 0;
    const auto line_of = [&](qsizetype position) {
        line += int(all.sliced(counted, position - counted).count('\n'));
        counted = position;
        return line;
    };
    const auto refuse = [&](const QString& reason, int at) {
        context.line = at;
        throw Error(reason);
    };

    struct Open {
        QByteArray name;
        int line;
        QByteArray text;
    };
    std::vector<Open> open;
    bool any_element = false;
    // Each movement belongs to the statement before it; one before any statement has no account. A statement's own
    // elements stand before its first movement, or before the next statement where it has none.
    Account own;
    int statement_number = 0;
    bool any_statement = false;
    std::optional<XmlFields> header;
    int header_line = 0;
    std::optional<XmlFields> movement;
    int movement_line = 0;
    int movement_depth = 0;
    int notes = 0;
    const auto note = [&] {
        if (context.ask.note)
            context.ask.note("Položka výpisu: " + QString::number(++notes));
    };
    // A statement's balances, where it states both, with the mark D of a debit balance written without its sign.
    const auto balance = [](const XmlFields& fields, const char* amount_name, const char* mark_name,
                            const char* what) -> std::optional<Decimal> {
        if (!fields.values.contains(amount_name))
            return {};
        const Decimal given = amount(fields[amount_name], what);
        return trimmed(fields[mark_name]) == "D" && given.sign() > 0 ? -given : given;
    };
    // The statement's own elements, its figures taken from `stated`, which are its own elements but for a last
    // statement without movements: that keeps none of its elements, yet its balances still tell.
    const auto add_header = [&](const XmlFields& fields, const XmlFields& stated) {
        context.line = header_line;
        StatementRow row;
        row.hlavicka = true;
        own = ucet_tx(fields["S25_CISLO_UCTU"]);
        set_own(row, own);
        row.kl_nazev = text(fields["SHORT_NAME"]);
        row.c_vypisu = int(stated_number(fields["S28_CISLO_VYPISU"], "Číslo výpisu (S28_CISLO_VYPISU)"));
        row.d_vypisu = stated_date(dmy, fields["S62_DATUM"], "Datum výpisu (S62_DATUM)");
        statement_number = row.c_vypisu;
        const std::optional<Decimal> opening = balance(stated, "S60_CASTKA", "S60_CD_INDIK", "Počáteční zůstatek");
        const std::optional<Decimal> closing = balance(stated, "S62_CASTKA", "S62_CD_INDIK", "Konečný zůstatek");
        context.add(std::move(row));
        if (opening && closing) {
            StatementFigures& figures = context.figures.current();
            figures.opening = opening;
            figures.closing = closing;
        }
        header.reset();
    };
    const auto add_movement = [&](const XmlFields& fields) {
        context.line = movement_line;
        StatementRow row;
        set_own(row, own);
        row.kl_ucet = ucet(own, konv);
        row.c_vypisu = statement_number;
        row.d_vypisu = stated_date(dmy, fields["DPROCD"], "Datum pohybu (DPROCD)");
        const QByteArray counter = fields["PART_ACCNO"];
        if (!counter.isEmpty())
            row.ps_ucet = text(counter + "/" + fields["PART_BANK_ID"]);
        row.castka = amount(fields["S61_CASTKA"], "Částka");
        row.mena = text(fields["S61_MENA"]);
        row.vs = whole(fields["S86_VARSYMPAR"]);
        row.ks = int(whole(fields["S86_KONSTSYM"]));
        row.ss = whole(fields["S86_SPECSYMPAR"]);
        row.text1 = text(fields["PART_ACC_ID"]);
        row.text2 = text(fields["S61_POST_NAR"]);
        context.add(std::move(row));
    };
    const auto is_name = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '>'; };

    qsizetype position = 0;
    const qsizetype size = bytes.size();
    // A file cut inside markup ends the reading there; what it leaves open is told below.
    while (position < size) {
        const qsizetype at = bytes.indexOf('<', position);
        const qsizetype text_end = at < 0 ? size : at;
        if (!open.empty() && text_end > position)
            open.back().text += xml_characters(all.sliced(position, text_end - position));
        if (at < 0)
            break;
        const QByteArrayView rest = all.sliced(at);
        if (rest.startsWith("<!--")) {
            const qsizetype end = bytes.indexOf("-->", at + 4);
            if (end < 0)
                break;
            position = end + 3;
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype end = bytes.indexOf("]]>", at + 9);
            if (end < 0)
                break;
            if (!open.empty())
                open.back().text += all.sliced(at + 9, end - at - 9).toByteArray();
            position = end + 3;
            continue;
        }
        if (rest.startsWith("<?")) {
            const qsizetype end = bytes.indexOf("?>", at + 2);
            if (end < 0)
                break;
            position = end + 2;
            continue;
        }
        // A tag, or a declaration such as the document type with the brackets of its own subset; a '>' within quotes
        // closes neither.
        qsizetype end = at + 1;
        char quote = 0;
        int brackets = 0;
        for (; end < size; ++end) {
            const char c = bytes[end];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '>' && brackets <= 0)
                break;
        }
        if (end >= size)
            break;
        position = end + 1;
        if (rest.startsWith("<!"))
            continue;
        const bool closing = rest.startsWith("</");
        const bool empty = !closing && bytes[end - 1] == '/';
        const qsizetype name_start = at + 1 + closing;
        qsizetype name_end = name_start;
        while (name_end < end && is_name(bytes[name_end]))
            ++name_end;
        QByteArrayView name = all.sliced(name_start, name_end - name_start);
        // A name with a namespace's prefix is the same element.
        if (const qsizetype colon = name.lastIndexOf(':'); colon >= 0)
            name = name.sliced(colon + 1);
        const int tag_line = line_of(at);
        if (closing) {
            if (open.empty() || open.back().name != name) {
                if (std::ranges::any_of(open, [&](const Open& element) { return element.name == name; }))
                    refuse("Prvek <" + text(open.back().name) + "> nemá konec, soubor je neúplný.", open.back().line);
                refuse("Prvek </" + text(name) + "> nemá začátek.", tag_line);
            }
        } else {
            any_element = true;
            if (name == "FINSTA03") {
                any_statement = true;
                if (header)
                    add_header(*header, *header);
                header.emplace();
                header_line = tag_line;
            } else if (name == "FINSTA05" && movement_depth++ == 0) {
                if (header)
                    add_header(*header, *header);
                note();
                movement.emplace();
                movement_line = tag_line;
            }
            open.push_back({name.toByteArray(), tag_line, {}});
        }
        if (closing || empty) {
            const Open element = std::move(open.back());
            open.pop_back();
            if (movement && is_one_of(element.name, XmlFields::movement))
                movement->take(element.name, element.text);
            else if (!movement && header && is_one_of(element.name, XmlFields::statement))
                header->take(element.name, element.text);
            if (element.name == "FINSTA05" && --movement_depth == 0) {
                add_movement(*movement);
                movement.reset();
            }
        }
    }
    if (!open.empty())
        refuse("Prvek <" + text(open.back().name) + "> nemá konec, soubor je neúplný.", open.back().line);
    if (!any_element)
        refuse("V souboru není žádný prvek výpisu, soubor je neúplný.", line_of(size));
    // A statement that no movement and no other statement follows keeps none of its elements. A file without any
    // statement is no statement: its movements would have no account.
    if (header)
        add_header({}, *header);
    if (!any_statement)
        refuse("V souboru není žádný výpis (prvek <FINSTA03>), soubor není výpisem ČSOB ve formátu XML.",
               line_of(size));
    note();
}

namespace {

/// What the two lists of cash on delivery write alike.
struct DeliveryList {
    StatementRow base() const {
        StatementRow row;
        row.kl_predc = prefix;
        row.kl_nucet = 999999;
        row.kl_banka = 9999;
        row.d_vypisu = date;
        row.c_vypisu = day_of_year(date);
        return row;
    }
    void parcel(Context& context, StatementRow row) {
        row.ks = 8;
        total -= row.castka;
        context.add(std::move(row));
    }
    void close(Context& context) {
        StatementRow row = base();
        row.ks = 8;
        row.vs = 9;
        row.castka = total;
        row.text1 = "Celkem " + text(date_text);
        context.add(std::move(row));
    }

    int prefix = 0;
    QByteArray date_text;
    Date date;
    Decimal total;
};

}

void read_ppl(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    if (lines.isEmpty())
        return;
    DeliveryList list;
    context.line = 1;
    // The summary line dates the list in its seventh field; a file whose first line has none is no such list, and its
    // parcels would be kept without their day.
    if (lines[0].count(';') < 6)
        throw Error("Souhrnný řádek nemá v sedmém poli datum, soubor není seznam dobírek PPL.");
    qsizetype position = -1;
    for (int n = 0; n < 6; ++n)
        position = lines[0].indexOf(';', position + 1);
    list.date_text = lines[0].mid(position + 1, 10);
    list.date = stated_date(dmy, list.date_text, "Datum souhrnu", false);
    StatementRow header = list.base();
    header.hlavicka = true;
    header.kl_nazev = "IMPORT Z PPL";
    context.add(std::move(header));
    // The summary line is followed by the parcels it sums.
    if (input.open_at(0))
        throw Error("Soubor končí souhrnným řádkem bez konce řádku a bez zásilek, je neúplný.");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        context.line = int(i) + 1;
        const QList<QByteArray> fields = lines[i].split(';');
        // A parcel's last line, open at its end, must reach the end of its variable symbol.
        if (input.open_at(i) && fields.size() < 5)
            refuse_cut_line(fields.size(), 5);
        StatementRow row = list.base();
        row.text1 = "Bal.:" + text(fields[0]);
        row.castka = fields.size() > 2 ? amount(fields[1], "Částka") : Decimal();
        row.vs = fields.size() > 4 ? whole(fields[3]) : 0;
        list.parcel(context, std::move(row));
    }
    list.close(context);
}

void read_posta(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    if (lines.isEmpty())
        return;
    DeliveryList list;
    list.prefix = 1;
    bool any_record = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        ++context.line;
        const QByteArray kind = at(line, 1, 1);
        // The last line, open at its end, must reach the last position of its record.
        if (input.open_at(i) && (kind == "1" || kind == "2"))
            Record(line, kind == "1" ? 11 : 51);
        any_record = any_record || kind == "1" || kind == "2";
        if (kind == "1") {
            list.date_text = at(line, 2, 11);
            list.date = stated_date(dmy, list.date_text, "Datum seznamu", false);
            StatementRow header = list.base();
            header.hlavicka = true;
            header.kl_nazev = "ČESKÁ POŠTA - DOBÍRKY";
            context.add(std::move(header));
        } else if (kind == "2") {
            StatementRow row = list.base();
            row.text1 = text(at(line, 2, 20));
            row.castka = amount(at(line, 31, 41), "Částka");
            row.vs = whole(at(line, 42, 51));
            list.parcel(context, std::move(row));
        }
    }
    // A file without any of the list's records sums nothing.
    if (any_record)
        list.close(context);
}

void read_oberbank(Context& context, const Input& input, const FormatRow&) {
    const Lines lines = tagged_records(input, context);
    struct Record {
        QByteArray text;
        int line;
    };
    std::vector<Record> records;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith(":2") || line.startsWith(":6") || line.startsWith(":8"))
            records.push_back({line, int(i) + 1});
        else if (!trimmed(line).isEmpty() && !records.empty())
            records.back().text += line;
    }
    const bool konv = context.ask.konv_uctb;
    Account own;
    int statement_number = 0;
    QString currency;
    for (size_t i = 0; i < records.size(); ++i) {
        const QByteArray& record = records[i].text;
        context.line = records[i].line;
        if (record.startsWith(":25:")) {
            own = {0, whole(trimmed(at(record, 10, 19))), int(whole(at(record, 5, 8)))};
        } else if (record.startsWith(":28C:") || record.startsWith(":28:")) {
            // Some banks write the record without its C.
            const int from = record.startsWith(":28:") ? 5 : 6;
            statement_number = int(whole(at(record, from, from + 4)));
        } else if (record.startsWith(":60")) {
            currency = text(at(record, 13, 15));
        } else if (record.startsWith(":61:")) {
            // The figures from the record's own line, as the check of the whole file read them.
            const std::optional<TaggedMovement> movement = tagged_movement(lines[records[i].line - 1]);
            if (!movement || movement->amount.is_zero())
                continue;
            StatementRow row;
            row.kl_nucet = own.number;
            row.kl_banka = own.bank;
            row.kl_ucet = ucet(own, konv);
            row.c_vypisu = statement_number;
            row.d_vypisu = movement->value_date;
            row.castka = movement->amount;
            row.mena = currency;
            if (i + 1 < records.size() && records[i + 1].text.startsWith(":86:")) {
                const QByteArray& information = records[++i].text;
                row.ps_banka = int(whole(at(ob_xsubst(information, "~30"), 4, 7)));
                const QByteArray counter = trimmed(ob_xsubst(information, "~31"));
                row.ps_predc = whole(at(counter, 1, 6));
                row.ps_nucet = whole(at(counter, 8, 17));
                row.ps_ucet = ucet({row.ps_predc, row.ps_nucet, row.ps_banka}, konv);
                row.text1 = text(ob_xsubst(information, "~32"));
                row.vs = whole(ob_xsubst(information, "~22VARIABLE SYMBOL:"));
                if (row.vs == 0)
                    row.vs = whole(ob_xsubst(information, "~21VARIABLE SYMBOL:"));
                row.ss = whole(ob_xsubst(information, "~21SPECIFIC SYMBOL:"));
                row.ks = int(whole(ob_xsubst(information, "~20KONSTANT SYMBOL:")));
            }
            context.add(std::move(row));
        }
    }
}

void read_era(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    const QByteArray heading = cp("Pohyby na účtu");
    struct Label {
        QByteArray text;
        explicit Label(const char* utf8) : text(cp(utf8)) {}
    };
    const Label booked("datum zaúčtování:"), amount_label("částka:"), currency_label("měna:"),
        balance_label("zůstatek:"), constant("konstantní symbol:"), variable("variabilní symbol:"),
        specific("specifický symbol:"), operation("označení operace:"), counter_name("název protiúčtu:"),
        counter_account("protiúčet:");
    StatementRow own;
    Decimal balance;
    // The balance behind the previous movement of the account and its amount: each block's balance follows from its
    // neighbour's, in the order of the file or against it.
    std::optional<std::pair<Decimal, Decimal>> previous;
    const auto converted = [&](qsizetype i) { return trimmed(utf8_1250(lines[i])); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        context.line = int(i) + 1;
        const QByteArray line = converted(i);
        if (line.isEmpty())
            continue;
        if (line.contains(heading)) {
            // The heading and the line it passes over are followed by the account's movements.
            if (input.open_at(i) || input.open_at(i + 1))
                throw Error("Soubor končí záhlavím účtu bez konce řádku, je neúplný.");
            previous.reset();
            const qsizetype colon = line.indexOf(':');
            QByteArray account = colon < 0 ? QByteArray() : line.mid(colon + 1);
            if (const qsizetype comma = account.indexOf(','); comma >= 0)
                account = account.left(comma);
            account += "/0300";
            StatementRow header;
            header.hlavicka = true;
            header.kl_ucet = text(account);
            set_own(header, ucet_tx(account));
            own = header;
            context.add(std::move(header));
            ++i;
            continue;
        }
        const int first_line = context.line;
        std::vector<QByteArray> block{line};
        while (i + 1 < lines.size()) {
            const QByteArray next = converted(i + 1);
            if (next.isEmpty())
                break;
            block.push_back(next);
            ++i;
        }
        // A value that cannot be read is told on its own line.
        const auto era_vrat = [&](const Label& label) {
            for (size_t k = 0; k < block.size(); ++k)
                if (block[k].startsWith(label.text)) {
                    context.line = first_line + int(k);
                    return trimmed(block[k].mid(label.text.size()));
                }
            return QByteArray();
        };
        StatementRow row;
        row.kl_ucet = own.kl_ucet;
        row.kl_predc = own.kl_predc;
        row.kl_nucet = own.kl_nucet;
        row.kl_banka = own.kl_banka;
        row.d_vypisu = stated_date(dmy, era_vrat(booked), "Datum zaúčtování");
        row.c_vypisu = row.d_vypisu.month();
        row.castka = amount(era_vrat(amount_label), "Částka");
        row.mena = text(era_vrat(currency_label));
        row.ks = int(whole(era_vrat(constant)));
        row.vs = whole(era_vrat(variable));
        row.ss = whole(era_vrat(specific));
        row.text2 = text(era_vrat(operation));
        row.text1 = text(era_vrat(counter_name));
        const QByteArray counter = era_vrat(counter_account);
        if (!counter.isEmpty())
            set_counter_text(row, counter);
        // A movement's date, amount and balance stand in every block; a block cut short lacks them.
        for (const Label* label : {&booked, &amount_label, &balance_label})
            if (era_vrat(*label).isEmpty()) {
                context.line = first_line + int(block.size()) - 1;
                throw Error("Pohybu chybí řádek „" + text(label->text) + "“, soubor je neúplný.");
            }
        const Decimal after = amount(era_vrat(balance_label), "Zůstatek");
        balance = after - row.castka;
        context.line = first_line;
        if (previous && after != previous->first + row.castka && previous->first != after + previous->second)
            refuse_figures("Zůstatek za pohybem", after, previous->first + row.castka);
        // A last line without a line break may have been cut anywhere: it counts only where it is the amount or the
        // balance of a movement that the balance before it confirms.
        if (input.open_at(i) && (!previous || !(block.back().startsWith(amount_label.text) ||
                                                block.back().startsWith(balance_label.text)))) {
            context.line = first_line + int(block.size()) - 1;
            throw Error("Poslední řádek souboru nemá konec řádku a nelze ověřit, že je celý; soubor je neúplný.");
        }
        previous = std::pair(after, row.castka);
        context.add(std::move(row));
    }
    if (context.ask.inform)
        context.ask.inform("Zůstatek na počátku: " + format_amount(balance));
    std::stable_sort(context.out.rows.begin(), context.out.rows.end(),
                     [](const StatementRow& a, const StatementRow& b) {
                         const auto key = [](const StatementRow& row) {
                             return std::tuple(row.kl_ucet, !row.hlavicka, row.d_vypisu);
                         };
                         return key(a) < key(b);
                     });
}

}
