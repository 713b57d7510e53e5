// The statements of fixed-width lines: the GPC family, KB BEST, and the four formats of one line per movement.

#include "bank/statement_parsing.h"
#include "platform/base/code_page.h"

namespace vorn::bank::parsing {
namespace {

/// The sign of an amount by an accounting code; 0 for a code that means nothing.
struct Direction {
    int sign = 0;
    bool storno = false;
};

Direction gpc_direction(char code) {
    switch (code) {
    case '1':
        return {-1, false};
    case '2':
        return {1, false};
    case '4':
        return {1, true};
    case '5':
        return {-1, true};
    default:
        return {};
    }
}

char char_at(const QByteArray& line, int position) {
    return position <= line.size() ? line[position - 1] : '\0';
}

Decimal signed_hellers(const QByteArray& line, int first, int last) {
    const Decimal amount = hellers(at(line, first, last));
    return char_at(line, last + 1) == '-' ? -amount : amount;
}

Account plain_account(const QByteArray& line, int prefix_at, int number_at, int bank) {
    return {whole(at(line, prefix_at, prefix_at + 5)), whole(at(line, number_at, number_at + 9)), bank};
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

}

void read_gpc(Context& context, const Lines& lines, int format) {
    const int own_bank = format == 1 ? 100 : format == 2 ? 300 : 2010;
    const bool konv = context.ask.konv_uctb;
    Date statement_date;
    int statement_number = 0;
    const auto own_account = [&](const QByteArray& line) {
        if (format == 1) {
            Account account = int_format(at(line, 4, 19));
            account.bank = own_bank;
            return account;
        }
        return plain_account(line, 4, 10, own_bank);
    };
    for (const QByteArray& line : lines) {
        ++context.line;
        const QByteArray mark = at(line, 1, 3);
        if (mark == "074") {
            StatementRow row;
            row.hlavicka = true;
            const Account own = own_account(line);
            set_own(row, own);
            if (format == 1)
                row.kl_ucet = ucet(own, konv);
            row.kl_nazev = text(at(line, 20, 39));
            row.pocatek = signed_hellers(line, 46, 59);
            row.konec = signed_hellers(line, 61, 74);
            row.c_vypisu = int(whole(at(line, 106, 108)));
            row.d_vypisu = ddmmrr(at(line, 109, 114));
            statement_date = row.d_vypisu;
            statement_number = row.c_vypisu;
            context.add(std::move(row));
        } else if (mark == "075") {
            StatementRow row;
            const Account own = own_account(line);
            set_own(row, own);
            row.kl_ucet = ucet(own, konv);
            Account counter = format == 1 ? int_format(at(line, 20, 35)) : plain_account(line, 20, 26, 0);
            counter.bank = int(whole(at(line, 74, 77)));
            set_counter(row, counter, konv);
            const Direction direction = gpc_direction(char_at(line, 61));
            const Decimal amount = hellers(at(line, 49, 60));
            row.castka = direction.sign < 0 ? -amount : direction.sign > 0 ? amount : Decimal();
            row.storno = direction.storno;
            row.vs = whole(at(line, 62, 71));
            row.ks = int(whole(at(line, 78, 81)));
            row.ss = whole(at(line, 82, 91));
            row.text1 = text(at(line, 98, 117));
            row.c_vypisu = statement_number;
            row.d_vypisu = format == 19 ? ddmmrr(at(line, 123, 128)) : statement_date;
            context.add(std::move(row));
        }
    }
}

void read_best(Context& context, const Lines& lines) {
    const bool konv = context.ask.konv_uctb;
    Date statement_date;
    int statement_number = 0;
    for (const QByteArray& line : lines) {
        ++context.line;
        const QByteArray kind = at(line, 1, 2);
        if (kind == "TO")
            break;
        if (kind == "51") {
            StatementRow row;
            row.hlavicka = true;
            const Account own = plain_account(line, 3, 9, 100);
            set_own(row, own);
            row.kl_ucet = ucet(own, konv);
            row.d_vypisu = rrrrmmdd(at(line, 19, 26));
            row.c_vypisu = int(whole(at(line, 27, 29)));
            row.pocatek = signed_hellers(line, 43, 57);
            row.konec = signed_hellers(line, 59, 73);
            row.kl_nazev = text(at(line, 107, 136));
            statement_date = row.d_vypisu;
            statement_number = row.c_vypisu;
            context.add(std::move(row));
        } else if (kind == "52") {
            StatementRow row;
            const Account own = plain_account(line, 8, 14, 100);
            set_own(row, own);
            row.kl_ucet = ucet(own, konv);
            set_counter(row, plain_account(line, 24, 30, int(whole(at(line, 43, 46)))), konv);
            row.d_vypisu = statement_date;
            row.c_vypisu = statement_number;
            const char code = char_at(line, 47);
            const Decimal amount = hellers(at(line, 51, 65));
            const Direction direction = code == '0'   ? Direction{-1, false}
                                        : code == '1' ? Direction{1, false}
                                        : code == '2' ? Direction{1, true}
                                        : code == '3' ? Direction{-1, true}
                                                      : Direction{};
            row.castka = direction.sign < 0 ? -amount : direction.sign > 0 ? amount : Decimal();
            row.storno = direction.storno;
            row.mena = text(at(line, 48, 50));
            row.vs = whole(at(line, 118, 127));
            row.ks = int(whole(at(line, 144, 147)));
            row.ss = whole(at(line, 158, 167));
            if (code == '0' || code == '2') {
                row.text1 = text(at(line, 210, 229));
                row.text2 = text(at(line, 240, 259));
            } else {
                row.text1 = text(at(line, 440, 459));
                row.text2 = text(at(line, 210, 229));
            }
            context.add(std::move(row));
        }
    }
}

namespace {

StatementRow cs_dat(const QByteArray& line, bool konv) {
    StatementRow row;
    const Account own = plain_account(line, 1, 7, 800);
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    row.text1 = text(trimmed(at(line, 18, 37)));
    Decimal amount = val(at(line, 55, 64)) + divide(val(at(line, 66, 67)), 100, 2);
    if (at(line, 192, 193) == "12")
        amount = -amount;
    row.castka = amount;
    row.d_vypisu = ddmmrr(at(line, 84, 91));
    set_counter(row, {whole(at(line, 96, 101)), whole(at(line, 102, 111)), int(whole(at(line, 92, 95)))}, konv);
    row.vs = whole(at(line, 112, 121));
    row.ks = int(whole(at(line, 128, 131)));
    row.ss = whole(at(line, 132, 141));
    row.text2 = text(trimmed(at(line, 142, 161)));
    row.c_vypisu = int(whole(at(line, 222, 228)) % 1000);
    return row;
}

StatementRow ziba(const QByteArray& line, bool konv) {
    StatementRow row;
    const Account own{0, whole(at(line, 1, 10)), 0};
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    row.mena = text(at(line, 19, 21));
    row.d_vypisu = dmy(at(line, 61, 70));
    row.c_vypisu = row.d_vypisu.month();
    const Decimal amount = val(at(line, 82, 101));
    const QByteArray direction = at(line, 103, 104);
    const bool reversal = at(line, 105, 105) == "S";
    const bool negative = (direction == "DT" && !reversal) || (direction == "CR" && reversal);
    row.castka = negative ? -amount : amount;
    row.ps_ucet = text(trimmed(at(line, 108, 125)) + "/" + at(line, 190, 197));
    row.text1 = text(at(line, 154, 173));
    row.ks = int(whole(at(line, 226, 229)));
    row.vs = whole(at(line, 237, 246));
    if (row.vs == 0) {
        QByteArray digits;
        for (const char c : trimmed(at(line, 248, 277)))
            if (c >= '0' && c <= '9')
                digits += c;
        row.vs = whole(digits.left(10));
    }
    row.ss = whole(at(line, 372, 381));
    return row;
}

StatementRow gem_intb(const QByteArray& line, bool konv) {
    StatementRow row;
    const Account own{whole(at(line, 26, 31)), whole(at(line, 33, 42)), int(whole(at(line, 1, 4)))};
    set_own(row, own);
    row.kl_ucet = ucet(own, konv);
    row.mena = text(at(line, 43, 45));
    row.c_vypisu = int(whole(at(line, 50, 54)) % 1000);
    const Decimal amount = val(at(line, 159, 177));
    row.castka = at(line, 178, 178) == "D" ? -amount : amount;
    row.d_vypisu = rrrrmmdd(at(line, 227, 234));
    set_counter(row, {whole(at(line, 262, 267)), whole(at(line, 268, 277)), int(whole(at(line, 309, 312)))}, konv);
    row.text1 = text(trimmed(at(line, 317, 351)));
    row.ks = int(whole(at(line, 358, 361)));
    row.vs = whole(at(line, 362, 371));
    row.ss = whole(at(line, 372, 381));
    row.text2 = text(trimmed(at(line, 392, 426)));
    return row;
}

StatementRow gem_rf(const QByteArray& line, const ReaderQuestions& ask) {
    StatementRow row;
    const QByteArray own_text = trimmed(at(line, 1, 35));
    Account own{0, 0, 5500};
    if (own_text.size() > 10) {
        own.prefix = whole(own_text.left(own_text.size() - 10));
        own.number = whole(own_text.right(10));
    } else {
        own.number = whole(own_text);
    }
    set_own(row, own);
    row.kl_ucet = ucet(own, ask.konv_uctb);
    row.mena = text(at(line, 36, 38));
    row.c_vypisu = int(whole(at(line, 44, 48)) % 1000);
    row.d_vypisu = rrrrmmdd(at(line, 49, 56));
    const QByteArray code = at(line, 73, 74);
    const bool debit = code == "D " || code == "RC";
    const Decimal amount = divide(number(at(line, 75, 86) + at(line, 88, 89)).truncated(), 100, 2);
    row.castka = debit ? -amount : amount;
    const QByteArray variable = at(line, 176, 431);
    QByteArray counter;
    QByteArray name;
    if (at(line, 131, 132) == "FT") {
        counter = tab_string(variable, 28);
        name = "p\xf8"
               "evod v " +
               tab_string(variable, 4) + " kurz " + tab_string(variable, 3);
    } else {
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

}

void read_fixed_line(Context& context, const Lines& lines, int format) {
    const bool konv = context.ask.konv_uctb;
    for (const QByteArray& line : lines) {
        ++context.line;
        switch (format) {
        case 3:
            context.add(cs_dat(line, konv));
            break;
        case 8:
            context.add(ziba(line, konv));
            break;
        case 9:
            context.add(gem_intb(line, konv));
            break;
        default:
            context.add(gem_rf(line, context.ask));
            break;
        }
    }
}

}
