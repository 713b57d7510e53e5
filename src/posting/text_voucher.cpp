/*
 * Lays out cash vouchers as plain text in a frame of 72 columns, in three forms: a single voucher,
 * a group of payments and a group of receipts. Each form creates a Sheet for the head row, adds
 * the heading, then its own middle part, and last takes the finished text. The direction is fixed
 * when the Sheet is created and decides the title, the character of the outer rules, the amount
 * field and the place of the user's name. Widths are counted by hand, so a change to one piece
 * must be made up elsewhere in its line.
 */
#include "posting/text_voucher.h"

#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "posting/cslovy.h"
#include "posting/doklad.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"

namespace vorn {
namespace {

using namespace POKLADNA;

constexpr int width = 72;
constexpr int rows_left_for_posting = 8;
constexpr auto total_picture = "9,999,999.99";
constexpr auto amount_picture = "99,999,999.99";
// The heads and the boxes are 24 columns wide and follow 48 columns of text, which makes up the 72
// of the frame.
constexpr auto signature_heads = "| Zaúčtoval | Schválil |";
constexpr auto signature_boxes = "|           |          |";

QString blanks(int count) {
    return {count, u' '};
}

QString dashes(int count) {
    return {count, u'-'};
}

QString whole(qint64 number, int digits) {
    return QString::number(number).rightJustified(digits);
}

/// The lines of one voucher, and those that all three forms share.
class Sheet {
public:
    // Only a reference to the head is kept, so that row must outlive the Sheet. The date is padded
    // to 10 here because headings and boxes count on that width.
    Sheet(Kh& kh, const Row& head, bool receipt)
        : kh_(kh), head_(head), dod_(kh.dod()), receipt_(receipt), date_(pad_right(head[DATPO].to_text(), 10)) {}

    void add(const QString& line) { lines_ << line; }
    void add_inner_rule() { add("|" + dashes(width - 2) + "|"); }

    void add_single_heading() {
        add_outer_rule();
        add(firm(DOD::DNA1, 30) + " | " + title() + whole(head_[CVUPO], 6) + " |  Ze dne:   |");
        add(firm(DOD::DNA2, 30) + " | " + desk() + "| " + date_ + " |");
        add(firm(DOD::DULI, 20) + " |" + dashes(47) + "|");
        add(town_and_vat_number() + blanks(27) + "|");
        add_outer_rule();

        const QString partner =
            QString::number(head_[CFMPO]) + " " + head_[NAZPO].trimmed() + " Účel: " + head_[NAZ2PO].trimmed();
        add("| Partner: " + pad_right(partner, 59) + " |");
        add_amount({});
    }

    // The group runs from the head's own CVUPO to last_number, shown for example as "120 - 134".
    // The role is a label put before the first 20 characters of NAZ2PO.
    void add_group_heading(qint64 last_number, const QString& role) {
        const QString numbers = QString::number(head_[CVUPO]) + " - " + QString::number(last_number);
        add_outer_rule();
        add(firm(DOD::DNA1, 30) + " | " + title() + " " + pad_right(numbers, 19) + "|");
        add(firm(DOD::DNA2, 30) + " | " + desk() + dashes(13) + "|");
        add(firm(DOD::DULI, 20) + " " + dashes(35) + "|  Ze dne:   |");
        add(town_and_vat_number() + blanks(14) + "| " + date_ + " |");
        add_outer_rule();
        add_amount(role + head_[NAZ2PO].left(20));
    }

    /// A line of the posting block, whose right end has the boxes for two signatures.
    void add_signed(const QString& left, const QString& boxes = signature_boxes) { add(pad_right(left, 48) + boxes); }
    QString dated_boxes() const { return "|" + date_ + " |          |"; }

    // Call it once, after everything else has been added, since it appends the closing lines
    // itself. The line end also follows the last line.
    QString finish(const QString& line_end) {
        const QString user = pad_right(kh_.user().uz_jmeno, 20);
        add_inner_rule();
        // The user stands at Přijal on a receipt and at Vydal on a payment, in 20 columns, while
        // the other place stays blank in 16. The sum is 36 either way, so the line keeps its
        // width.
        add("|Dne " + date_ + " | Přijal: " + (receipt_ ? user : blanks(16)) +
            "| Vydal: " + (receipt_ ? blanks(16) : user) + "|");
        add(dashes(width));
        return lines_.join(line_end) + line_end;
    }

private:
    void add_outer_rule() { add(QString(width, receipt_ ? u'+' : u'-')); }

    void add_amount(const QString& left) {
        const Decimal amount = head_[receipt_ ? CASPOP : CASPOV];
        add("| " + pad_right(left, 48) + "Částka: " + format(amount, total_picture) + " |");
        // Asterisks fill the rest of the 61 columns, so that no blank room is left after the
        // words.
        add("| Slovy: " + pad_right(cslovy(amount), 61, u'*') + " |");
        add_inner_rule();
    }

    QString title() const { return receipt_ ? "Příjmový doklad:" : "Výdajový doklad:"; }
    QString firm(const Field<QString>& field, int length) const { return "| " + pad_right(dod_[field], length); }
    QString town_and_vat_number() const { return firm(DOD::DOBE, 20) + " | DIČ: " + pad_right(dod_[DOD::DDIC], 14); }

    QString desk() const {
        const auto desk = cash_book.find_unit(kh_, head_);
        // When the desk is not found its name stays blank, but its code is still printed.
        return pad_right(head_[OZNPO], 2) + " " + pad_right(desk ? (*desk)[POKL::NAZPO] : QString(), 20);
    }

    Kh& kh_;
    const Row& head_;
    Row dod_;
    bool receipt_;
    QString date_;
    QStringList lines_;
};

void add_tax_block(Sheet& sheet, const Row& head, const VatRates& rates) {
    // This right half is 36 columns wide with a rate of two characters: 3 + 2 + 2 + 13 + 1 + 13 +
    // 2. The left half is 36 in each of the three lines.
    const auto at_rate = [&](VatRate rate) {
        return "|  " + tx_sazba(rates.percent(rate)) + "%:" + format(head[cash_tax.base(rate)], amount_picture) + " " +
               format(head[cash_tax.vat(rate)], amount_picture) + " |";
    };
    sheet.add("| Daňový doklad:" + blanks(20) + "| Osv.:" + format(head[CASPO0], amount_picture) + "   DPH:        |");
    sheet.add("| Číslo: " + whole(head[CISPO], 10) + blanks(17) + at_rate(VatRate::Reduced));
    sheet.add("| " + pad_right(head[DDDPO], 34) + at_rate(VatRate::Basic));
}

/// The signature heads stand above this block on a universal voucher, and in its first line on a tax document.
void add_posting_block(Kh& kh, Sheet& sheet, const std::vector<Row>& lines, bool has_heads) {
    // A single line counts as not posted, just as none does; the block then offers empty rows
    // instead of entries.
    const bool is_posted = lines.size() > 1;
    sheet.add_inner_rule();
    sheet.add_signed(is_posted ? "|   Účet    Stř.      Má dáti           Dal" : "| Odložené účtování",
                     has_heads ? sheet.dated_boxes() : signature_heads);

    // The date belongs in the boxes once, directly under the signature heads. With has_heads the
    // line above has just printed it; otherwise the first row takes it, and the exchange marks it
    // as done.
    bool is_dated = has_heads;
    const auto add_row = [&](const QString& left) {
        sheet.add_signed(left, std::exchange(is_dated, true) ? signature_boxes : sheet.dated_boxes());
    };
    if (!is_posted) {
        // Starting at -1 gives nine rows instead of eight, to make up for the line of heads that a
        // universal voucher has above the block. Counted with the heads, both come to 11 lines: 1
        // + 1 + 1 + 8 or 1 + 1 + 9.
        for (int row = has_heads ? 0 : -1; row < rows_left_for_posting; ++row)
            add_row("|");
        return;
    }
    // A line without an amount takes no row, so the date falls on the first line that is really
    // printed.
    for (const Row& line : lines)
        if (has_amount(line))
            add_row("| " + pad_center(account_text(kh, line[DOKLAD::UCET]), 8) + "  " +
                    format(line[DOKLAD::STR], "@Z 999") + "   " + format(line[DOKLAD::MD], amount_picture) + "  " +
                    format(line[DOKLAD::DAL], amount_picture));
}

QString tisk_sazba_dph(const VatRates& rates, const Decimal& reduced_vat, const Decimal& basic_vat) {
    // The percent sign follows only when exactly one of the two VAT amounts is not zero; with both
    // or neither there is none.
    const bool has_one_rate = (reduced_vat != 0) != (basic_vat != 0);
    return pad_right(rates.names(reduced_vat, basic_vat, ",") + (has_one_rate ? "%" : ""), 4);
}

}

QString tisk_dos1(Kh& kh, const Voucher& voucher) {
    const Row& head = voucher.head;
    Sheet sheet(kh, head, cash_book.is_receipt(head));
    sheet.add_single_heading();
    if (head[TYPPO] == payment_type::invoice) {
        sheet.add_signed("| Platba faktury var.s.: " + whole(head[CISPO], 10), signature_heads);
        sheet.add_signed("|", sheet.dated_boxes());
        sheet.add_signed("|");
    } else if (head[TYPPO] == payment_type::tax_document) {
        add_tax_block(sheet, head, VatRates::of_firm(kh));
        // The heads go into the first line of the block because the tax block above fills the
        // whole width and leaves no room for them.
        add_posting_block(kh, sheet, voucher.rows, false);
    } else {
        sheet.add_signed("| Univerzální doklad:", signature_heads);
        add_posting_block(kh, sheet, voucher.rows, true);
    }
    return sheet.finish("\r\n");
}

QString tisk_doss(Kh& kh, const Voucher& voucher) {
    const VatRates rates = VatRates::of_firm(kh);
    // Taken as a payment whatever the head row says, so the heading shows CASPOV, the same field
    // as the lines below.
    Sheet sheet(kh, voucher.head, false);
    sheet.add_group_heading(last_number(voucher), "Prac.: ");
    sheet.add("| Č.dokl.| Popis             | Účet    | Částka v Kč | DPH |  DPH v Kč |");
    sheet.add_inner_rule();
    for (const Row& item : voucher.rows) {
        // Centre 0 is left out: account 50100 prints as "50100", and with centre 12 as "50100/12".
        const int centre = item[DOKLPS::STR];
        const QString account =
            QString::number(item[DOKLPS::UCET]) + (centre != 0 ? "/" + QString::number(centre) : "");
        sheet.add("| " + whole(item[CVUPO], 7) + "|" + pad_right(item[NAZPO], 19) + "|" + pad_right(account, 9) + "|" +
                  format(item[CASPOV], "999999999.99") + " | " + tisk_sazba_dph(rates, item[DANPO1], item[DANPO2]) +
                  "|" + format(item[DANPO1] + item[DANPO2], "9999999.99") + " |");
    }
    return sheet.finish("\r");
}

// The receipt counterpart of tisk_doss: the heading shows CASPOP, and each row is an invoice with
// the sum paid on it, without account or VAT.
QString tisk_dosh(Kh& kh, const Voucher& voucher) {
    Sheet sheet(kh, voucher.head, true);
    sheet.add_group_heading(last_number(voucher), "Řidič: ");
    sheet.add("| Č.dokl. | Var.symb. | Odběratel                       |  Částka v Kč |");
    sheet.add_inner_rule();
    for (const Row& invoice : voucher.rows)
        sheet.add("| " + whole(invoice[DOKLPH::CVUPO], 7) + " |" + whole(invoice[DOKLPH::CISFA], 10) + " | " +
                  whole(invoice[DOKLPH::CFMFA], 10) + " " + pad_right(invoice[DOKLPH::AD1FA], 20) + " |" +
                  format(invoice[DOKLPH::UHRADA], "99 999 999.99") + " |");
    // Both group forms end their lines with CR alone, while the single voucher uses CR LF.
    return sheet.finish("\r");
}

}
