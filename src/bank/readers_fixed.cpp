// The statements of fixed-width lines: the GPC family, KB BEST, and the four formats of one line per movement.

#include "bank/statement_parsing.h"
#include "platform/base/code_page.h"

#include <cstring>

namespace vorn::bank::parsing {
namespace {

/// The sign of an amount by an accounting code.
struct Direction {
    // Holds -1 or 1 once direction_at has chosen an entry; signed_by negates below zero, so the
    // default 0 would leave an amount as it is.
    int sign = 0;
    bool storno = false;
};

/// The direction that the code at a position gives, the format's codes being those of a debit, a credit, the reversal
/// of a debit and the reversal of a credit, in this order.
Direction direction_at(const Record& record, int position, const char (&codes)[5], const char* what) {
    // The entries stand in the order of the characters in codes. With "1245", '1' gives -1, '2'
    // gives 1, '4' gives 1 with storno and '5' gives -1 with storno.
    static constexpr Direction directions[] = {{-1, false}, {1, false}, {1, true}, {-1, true}};
    // The distance of the found character from the start of codes is the index into the table.
    // This needs code() to return one of the four characters, as anything else, a NUL included,
    // would index outside it.
    return directions[std::strchr(codes, record.code(position, codes, what)) - codes];
}

Decimal signed_by(const Decimal& amount, const Direction& direction) {
    return direction.sign < 0 ? -amount : amount;
}

/// A balance in hellers and its sign behind it.
Decimal balance(const Record& record, int first, int last, const char* signs, const char* what) {
    const Decimal amount = record.hellers(first, last, what);
    // The sign stands one position behind the amount: for 46 to 59 it is read at 60. A blank,
    // where signs allows it, counts as plus.
    return record.code(last + 1, signs, "znaménko") == '-' ? -amount : amount;
}

Account plain_account(const Record& record, int prefix_at, int number_at, int bank) {
    // The prefix takes six positions and the number ten, both ends included, so 4 and 10 read 4 to
    // 9 and 10 to 19.
    return {record.whole(prefix_at, prefix_at + 5, "předčíslí účtu"),
            record.whole(number_at, number_at + 9, "číslo účtu"), bank};
}

void set_own(StatementRow& row, const Account& account) {
    row.kl_predc = account.prefix;
    row.kl_nucet = account.number;
    row.kl_banka = account.bank;
}

void set_counter(StatementRow& row, const Account& account, bool konv_uctb) {
    row.ps_predc = account.prefix;
    row.ps_nucet = account.number;
    row.ps_banka = account.bank;
    row.ps_ucet = ucet(account, konv_uctb);
}

// A GPC record is 128 characters; each must reach its last number at least, as some programs drop blanks at the end.
constexpr int gpc_width = 128;
// The header's last number is its date, which ends at 114.
constexpr int gpc_header_numbers = 114;
// The specific symbol ends at 91. The text behind it, from 98, is not required, so a movement
// whose trailing blanks were dropped still passes.
constexpr int gpc_movement_numbers = 91;

Account gpc_account(const Record& record, int first, const GpcLayout& layout, int bank) {
    if (layout.internal_order) {
        // Blanks stand for no account; any digit makes all sixteen count.
        const QByteArray digits = record.digits(first, first + 15, "účet");
        // An account of fifteen digits and a blank is refused rather than read with its digits
        // shifted.
        if (!digits.isEmpty() && digits.size() != 16)
            record.refuse(first, first + 15, "účet");
        // A blank field becomes sixteen zeros, so that int_format gets its full length either way.
        Account account = int_format(digits.isEmpty() ? QByteArray(16, '0') : digits);
        // Set after int_format, so the bank is the caller's whatever the conversion left there.
        account.bank = bank;
        return account;
    }
    return plain_account(record, first, first + 6, bank);
}

StatementRow gpc_header(const Record& record, const GpcLayout& layout, bool konv) {
    StatementRow row;
    row.hlavicka = true;
    const Account own = gpc_account(record, 4, layout, layout.own_bank);
    set_own(row, own);
    // In the plain layout the header row keeps kl_ucet at its default, while gpc_movement fills it
    // in both layouts.
    if (layout.internal_order)
        row.kl_ucet = ucet(own, konv);
    row.kl_nazev = text(record.at(20, 39));
    // Both balances carry their signs behind them, at 60 and 75, which is why the second amount
    // starts at 61 and not at 60.
    row.pocatek = balance(record, 46, 59, "+- ", "počáteční zůstatek");
    row.konec = balance(record, 61, 74, "+- ", "konečný zůstatek");
    row.c_vypisu = int(record.whole(106, 108, "číslo výpisu"));
    row.d_vypisu = record.date(ddmmrr, 109, 114);
    return row;
}

StatementRow gpc_movement(const Record& record, const GpcLayout& layout, bool konv) {
    StatementRow row;
    const Account own = gpc_account(record, 4, layout, layout.own_bank);
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    // The bank of the counter account stands apart from its number, at 74 to 77, so 0 holds its
    // place here. It must be filled in before set_counter, which builds the account's text from
    // all three parts.
    Account counter = gpc_account(record, 20, layout, 0);
    counter.bank = int(record.whole(74, 77, "kód banky protiúčtu"));
    set_counter(row, counter, konv);
    const Decimal amount = record.hellers(49, 60, "částka");
    const Direction direction = direction_at(record, 61, "1245", "kód účtování");
    row.castka = signed_by(amount, direction);
    // The sign already includes the reversal: code '5', a reversed credit, gives a negative amount
    // with storno set. Whoever reads the row must not turn the sign again.
    row.storno = direction.storno;
    row.vs = record.whole(62, 71, "variabilní symbol");
    row.ks = int(record.whole(78, 81, "konstantní symbol"));
    row.ss = record.whole(82, 91, "specifický symbol");
    row.text1 = text(record.at(98, 117));
    // Without dates of their own the movements leave here undated, and read_gpc gives them the
    // date of their header.
    if (layout.movement_dates)
        row.d_vypisu = record.date(ddmmrr, 123, 128);
    return row;
}

}

namespace {

/// The turnovers that a GPC header gives, where the bank writes them.
std::optional<Decimal> gpc_turnover(const Record& record, int first) {
    // Read with at() and tested by hand, because a missing turnover is no error: blanks, or a line
    // that ends too early, give no value instead of a refusal.
    const QByteArray digits = record.at(first, first + 13);
    if (digits.size() != 14 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const Decimal amount = parsing::hellers(digits);
    // Any character but '-' behind the fourteen digits counts as plus, a missing one too. No set
    // of permitted signs is passed here, unlike in balance().
    return record.at(first + 14) == '-' ? -amount : amount;
}

}

void read_gpc(Context& context, const Input& input, const FormatRow& format) {
    const GpcLayout& layout = format.gpc;
    const bool konv = context.ask.konv_uctb;
    // The date and number of the last 074 header carry over to the 075 movements below it, until
    // the next header replaces them. Movements before any header get the default date and number
    // 0.
    Date statement_date;
    int statement_number = 0;
    for (qsizetype i = 0; i < input.lines.size(); ++i) {
        const QByteArray& line = input.lines[i];
        // Counted before the mark is looked at, so lines of other kinds count too and an error
        // names the line's real place in the file.
        ++context.line;
        const QByteArray mark = at(line, 1, 3);
        // A line that ends the file without a line break must be a whole record, blanks and all.
        const int shortest = input.open_at(i) ? gpc_width : 0;
        if (mark == "074") {
            // A header inside the file needs 114 characters; one that ends the file without a line
            // break needs all 128, since a shorter one may have been cut.
            const Record record(line, std::max(shortest, gpc_header_numbers), gpc_width);
            StatementRow row = gpc_header(record, layout, konv);
            // Kept before the row is moved into add(), after which its fields can no longer be
            // relied on.
            statement_date = row.d_vypisu;
            statement_number = row.c_vypisu;
            context.add(std::move(row));
            // Fetched after add(), so that the turnovers go to the statement this header begins
            // and not to the one before it.
            StatementFigures& stated = context.figures.current();
            stated.debit_turnover = gpc_turnover(record, 76);
            stated.credit_turnover = gpc_turnover(record, 91);
        } else if (mark == "075") {
            // A movement's own date fills 123 to 128, the end of the record, so that layout cannot
            // do with fewer than 128 characters.
            const int numbers = layout.movement_dates ? gpc_width : gpc_movement_numbers;
            const Record record(line, std::max(shortest, numbers), gpc_width);
            StatementRow row = gpc_movement(record, layout, konv);
            row.c_vypisu = statement_number;
            if (!layout.movement_dates)
                row.d_vypisu = statement_date;
            context.add(std::move(row));
        } else if (shortest > 0 && line.size() < 3 &&
                   (QByteArray("074").startsWith(line) || QByteArray("075").startsWith(line))) {
            // Built for its check of the length alone. A last line "07" is far short of 91
            // characters, so it is refused here instead of being passed over as a line of an
            // unknown kind.
            Record(line, gpc_movement_numbers); // a record cut in its mark
        }
    }
}

void read_best(Context& context, const Input& input, const FormatRow&) {
    const bool konv = context.ask.konv_uctb;
    Date statement_date;
    int statement_number = 0;
    bool ended = false;
    for (const QByteArray& line : input.lines) {
        ++context.line;
        const QByteArray kind = at(line, 1, 2);
        // The trailer stops the reading, and whatever follows it in the file is ignored.
        if (kind == "TO") {
            ended = true;
            break;
        }
        if (kind == "51") {
            // The closing balance ends at 73 and its sign stands at 74, the last position
            // required. The account's name, from 107, may be missing.
            const Record record(line, 74);
            StatementRow row;
            row.hlavicka = true;
            // The bank is fixed at 100 here and for the movements; neither record is asked for the
            // bank of the own account.
            const Account own = plain_account(record, 3, 9, 100);
            set_own(row, own);
            row.kl_ucet = ucet(own, konv);
            row.d_vypisu = record.date(rrrrmmdd, 19, 26);
            row.c_vypisu = int(record.whole(27, 29, "číslo výpisu"));
            row.pocatek = balance(record, 43, 57, "+- ", "počáteční zůstatek");
            row.konec = balance(record, 59, 73, "+- ", "konečný zůstatek");
            row.kl_nazev = text(record.at(107, 136));
            statement_date = row.d_vypisu;
            statement_number = row.c_vypisu;
            context.add(std::move(row));
        } else if (kind == "52") {
            // The specific symbol ends at 167. The texts start at 210, beyond the required length,
            // so a shorter line is still a valid movement.
            const Record record(line, 167);
            StatementRow row;
            const Account own = plain_account(record, 8, 14, 100);
            set_own(row, own);
            row.kl_ucet = ucet(own, konv);
            set_counter(row, plain_account(record, 24, 30, int(record.whole(43, 46, "kód banky protiúčtu"))), konv);
            // Movements take their date and statement number from the 51 record above them.
            row.d_vypisu = statement_date;
            row.c_vypisu = statement_number;
            const Direction direction = direction_at(record, 47, "0123", "kód transakce");
            const char code = record.at(47);
            row.castka = signed_by(record.hellers(51, 65, "částka"), direction);
            row.storno = direction.storno;
            row.mena = text(record.at(48, 50));
            row.vs = record.whole(118, 127, "variabilní symbol");
            row.ks = int(record.whole(144, 147, "konstantní symbol"));
            row.ss = record.whole(158, 167, "specifický symbol");
            // The choice goes by the side of the entry, not by the sign of the amount: code '2',
            // the reversal of a debit, is positive yet has its texts where a debit has them. Codes
            // '1' and '3' take the first text from 440 and the second from 210.
            if (code == '0' || code == '2') {
                row.text1 = text(record.at(210, 229));
                row.text2 = text(record.at(240, 259));
            } else {
                row.text1 = text(record.at(440, 459));
                row.text2 = text(record.at(210, 229));
            }
            context.add(std::move(row));
        }
    }
    // The file's trailer ends it; a file cut short lacks it.
    if (!ended) {
        // The error points at the last line, behind which the trailer was expected.
        context.line = int(input.lines.size());
        throw Error("Soubor nekončí svým závěrečným záznamem TO, je neúplný.");
    }
}
StatementRow cs_dat(const QByteArray& line, const ReaderQuestions& ask) {
    const bool konv = ask.konv_uctb;
    const Record record(line, 228);
    StatementRow row;
    const Account own = plain_account(record, 1, 7, 800);
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    row.text1 = text(trimmed(record.at(18, 37)));
    // Crowns and hellers are separate fields with position 65 between them: 150 and 05 make 150 +
    // 5/100 = 150.05. The sign must follow the sum, as negating the crowns first would give
    // -149.95.
    Decimal amount = record.val(55, 64, "částka") + divide(record.whole(66, 67, "haléře částky"), 100, 2);
    if (record.at(192, 193) == "12")
        amount = -amount;
    row.castka = amount;
    row.d_vypisu = record.date(ddmmrr, 84, 91);
    set_counter(row,
                {record.whole(96, 101, "předčíslí protiúčtu"), record.whole(102, 111, "číslo protiúčtu"),
                 int(record.whole(92, 95, "kód banky protiúčtu"))},
                konv);
    row.vs = record.whole(112, 121, "variabilní symbol");
    row.ks = int(record.whole(128, 131, "konstantní symbol"));
    row.ss = record.whole(132, 141, "specifický symbol");
    row.text2 = text(trimmed(record.at(142, 161)));
    // The last three of seven digits are kept, so 2014012 becomes 12.
    row.c_vypisu = int(record.whole(222, 228, "číslo výpisu") % 1000);
    return row;
}

StatementRow ziba(const QByteArray& line, const ReaderQuestions& ask) {
    const Record record(line, 381);
    StatementRow row;
    // The line is read for an account number alone, so prefix and bank stay 0.
    const Account own{0, record.whole(1, 10, "číslo účtu"), 0};
    set_own(row, own);
    row.kl_ucet = ucet(own, ask.konv_uctb);
    row.mena = text(record.at(19, 21));
    row.d_vypisu = record.date(dmy, 61, 70);
    // The month of the movement stands in for a statement number: a movement of 17 March gets 3,
    // as does one of March in another year.
    row.c_vypisu = row.d_vypisu.month();
    const Decimal amount = record.val(82, 101, "částka");
    const QByteArray direction = record.at(103, 104);
    // An unknown direction is refused, because the test below would otherwise count it as a
    // positive amount.
    if (direction != "DT" && direction != "CR")
        record.refuse(103, 104, "směr platby");
    const bool reversal = record.at(105) == 'S';
    // An 'S' turns the direction round: DT is negative and DT with S positive, CR is positive and
    // CR with S negative.
    const bool negative = (direction == "DT" && !reversal) || (direction == "CR" && reversal);
    row.castka = negative ? -amount : amount;
    row.ps_ucet = text(trimmed(record.at(108, 125)) + "/" + record.at(190, 197));
    row.text1 = text(record.at(154, 173));
    row.ks = int(record.whole(226, 229, "konstantní symbol"));
    row.vs = record.whole(237, 246, "variabilní symbol");
    // A symbol of 0 counts as missing, and the digits of the text at 248 to 277 are joined in its
    // place, so "VS 123/45" gives 12345. No more than the first ten are used, the length of the
    // symbol's own field.
    if (row.vs == 0) {
        QByteArray digits;
        for (const char c : trimmed(record.at(248, 277)))
            if (c >= '0' && c <= '9')
                digits += c;
        row.vs = whole(digits.left(10));
    }
    row.ss = record.whole(372, 381, "specifický symbol");
    return row;
}

StatementRow gem_intb(const QByteArray& line, const ReaderQuestions& ask) {
    const bool konv = ask.konv_uctb;
    const Record record(line, 381);
    StatementRow row;
    const Account own{record.whole(26, 31, "předčíslí účtu"), record.whole(33, 42, "číslo účtu"),
                      int(record.whole(1, 4, "kód banky"))};
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    row.mena = text(record.at(43, 45));
    row.c_vypisu = int(record.whole(50, 54, "číslo výpisu") % 1000);
    const Decimal amount = record.val(159, 177, "částka");
    // Any mark other than D, a blank included, leaves the amount as it was read.
    row.castka = record.at(178, 178) == "D" ? -amount : amount;
    row.d_vypisu = record.date(rrrrmmdd, 227, 234);
    set_counter(row,
                {record.whole(262, 267, "předčíslí protiúčtu"), record.whole(268, 277, "číslo protiúčtu"),
                 int(record.whole(309, 312, "kód banky protiúčtu"))},
                konv);
    row.text1 = text(trimmed(record.at(317, 351)));
    row.ks = int(record.whole(358, 361, "konstantní symbol"));
    row.vs = record.whole(362, 371, "variabilní symbol");
    row.ss = record.whole(372, 381, "specifický symbol");
    row.text2 = text(trimmed(record.at(392, 426)));
    return row;
}

StatementRow gem_rf(const QByteArray& line, const ReaderQuestions& ask) {
    // The hellers end at 89. The variable part from 176 is not covered by this length; for a last
    // line without a line break gem_rf_whole checks it.
    const Record record(line, 89);
    StatementRow row;
    const QByteArray own_text = record.digits(1, 35, "účet");
    Account own{0, 0, 5500};
    // The account is split from its right end: the last ten digits are the number and those before
    // them the prefix, so 191234567890 gives 19 and 1234567890. Ten digits or fewer are all
    // number, with prefix 0.
    if (own_text.size() > 10) {
        own.prefix = whole(own_text.left(own_text.size() - 10));
        own.number = whole(own_text.right(10));
    } else {
        own.number = whole(own_text);
    }
    set_own(row, own);
    row.kl_ucet = ucet(own, ask.konv_uctb);
    row.mena = text(record.at(36, 38));
    row.c_vypisu = int(record.whole(44, 48, "číslo výpisu") % 1000);
    row.d_vypisu = record.date(rrrrmmdd, 49, 56);
    const QByteArray code = record.at(73, 74);
    const bool debit = code == "D " || code == "RC";
    const QByteArray crowns = record.digits(75, 86, "částka");
    // Called for its check alone, its result being dropped; the two digits are used as text below.
    record.hellers(88, 89, "haléře částky");
    // Crowns and hellers are joined as text and then divided: "150" and "05" make 15005, which
    // gives 150.05. The zero in front of the 5 must therefore stay.
    const Decimal amount = divide(number(crowns + record.at(88, 89)).truncated(), 100, 2);
    row.castka = debit ? -amount : amount;
    const QByteArray variable = at(line, 176, 431);
    QByteArray counter;
    QByteArray name;
    if (at(line, 131, 132) == "FT") {
        counter = tab_string(variable, 28);
        // The literal is split because a hexadecimal escape takes every hex digit that follows:
        // unsplit, the 'e' of "evod" would become part of \xf8.
        name = "p\xf8"
               "evod v " +
               tab_string(variable, 4) + " kurz " + tab_string(variable, 3);
    } else {
        // Debits and credits keep the counter account, the name and the variable symbol in
        // different fields, while the constant symbol is in field 6 for both. A credit's bank also
        // goes through zkr_bank.
        if (debit) {
            counter = rf_xuct(tab_string(variable, 9)) + "/" + tab_string(variable, 4);
            name = tab_string(variable, 10);
            row.vs = whole(tab_string(variable, 16));
        } else {
            counter = rf_xuct(tab_string(variable, 7)) + "/" + zkr_bank(tab_string(variable, 3));
            name = tab_string(variable, 8);
            row.vs = whole(tab_string(variable, 15));
        }
        row.ks = int(whole(tab_string(variable, 6)));
        QString partner = text(name);
        // The partner's name is sought in three steps: the name in the line, then the caller's
        // lookup by account where one is given, and last field 14 of a debit or 13 of a credit,
        // which is decoded from code page 852.
        if (partner.isEmpty() && ask.partner_name)
            partner = ask.partner_name(text(counter));
        if (partner.isEmpty())
            partner = decode(tab_string(variable, debit ? 14 : 13), CodePage::Dos852);
        row.text1 = partner;
        row.ps_ucet = text(counter);
        return row;
    }
    row.ps_ucet = text(counter);
    row.text1 = text(name);
    return row;
}

bool gem_rf_whole(const QByteArray& line) {
    // Each kind of movement reads its variable part up to a field of its own, which its separator ends.
    const QByteArray variable = at(line, 176, 431);
    const QByteArray code = at(line, 73, 74);
    // These are the highest fields that gem_rf reads for each kind, so the two must change
    // together. A debit with fifteen separators has its field 16 still open and is not whole.
    const int last_field = at(line, 131, 132) == "FT" ? 28 : code == "D " || code == "RC" ? 16 : 15;
    return variable.count('\x04') >= last_field;
}

void read_fixed_line(Context& context, const Input& input, const FormatRow& format) {
    for (qsizetype i = 0; i < input.lines.size(); ++i) {
        const QByteArray& line = input.lines[i];
        ++context.line;
        // A blank line carries no movement.
        if (trimmed(line).isEmpty())
            continue;
        // The reader runs before the check of the last line, so a line too short for its fixed
        // part is refused by the reader itself.
        StatementRow row = format.line_reader(line, context.ask);
        // Formats without a whole_line test accept an open last line as soon as their reader does.
        if (input.open_at(i) && format.whole_line && !format.whole_line(line))
            throw Error(QString("Poslední řádek souboru má jen %1 znaků a nekončí celým polem, soubor je neúplný.")
                            .arg(line.size()));
        // Added after the check, so a movement that may have been cut never reaches the rows.
        context.add(std::move(row));
    }
}

}
