/*
 * Turns a cash voucher into a print job, or into plain text for the printer. The voucher's type
 * and direction pick the layout and the mode, then its rows are thinned out and captioned, and
 * what is left goes either to the text function or, with the head's names and amounts, into a
 * PrintJob. The rows have to be prepared before both outputs, because both read what is left of
 * them. The work is done on the function's own copy of the voucher, so the caller's rows stay as
 * they were.
 */
#include "posting/voucher_print.h"

#include "dictionary/pokl.h"
#include "frame/kh.h"
#include "frame/print_settings.h"
#include "frame/tiskw.h"
#include "posting/cslovy.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/text_printing.h"
#include "posting/text_voucher.h"

namespace vorn {
namespace {

using namespace POKLADNA;

/// A voucher's first lines print as they are; later ones only when they move something.
constexpr int lines_always_shown = 9;

struct Form {
    const char* layout;
    const char* user_copy;
    std::span<const AnyField> columns;
    /// Null for a voucher that has no text form.
    QString (*as_text)(Kh&, const Voucher&);
};

// The last return takes the types that are not tested above. Only WithCopy is told apart here, so
// Text gets the layout without a copy; a split voucher, which has no text function, therefore
// prints on r0poklr5 in Text mode.
Form form_of(const QString& type, VoucherMode mode) {
    const bool with_copy = mode == VoucherMode::WithCopy;
    if (type == payment_type::split)
        return {with_copy ? "r0poklrw" : "r0poklr5", "", DOKLPR::columns, nullptr};
    if (type == payment_type::summary_expense)
        return {"r0poklsw", "", DOKLPS::columns, tisk_doss};
    if (type == payment_type::bulk_receipt)
        return {"r0poklhw", "", DOKLPH::columns, tisk_dosh};
    return {with_copy ? "r0pokldw" : "r0pokld5", with_copy ? "POKLD4" : "POKLD5", DOKLAD::line_columns, tisk_dos1};
}

QString type_name(const QString& type) {
    if (type == payment_type::tax_document)
        return "Daňový doklad";
    if (type == payment_type::universal)
        return "Univerzální doklad";
    return type == payment_type::invoice ? "Placená faktura" : "";
}

void caption_split_rows(Kh& kh, std::vector<Row>& rows) {
    const VatRates rates = VatRates::of_firm(kh);
    // The placeholder is added before the loop, so it goes through the same captioning as real
    // rows and the printed table is not left without a line.
    if (rows.empty())
        rows.push_back(Row(Schema::make(DOKLPR::columns)).set(NAZPO, "Doklad není rozepsán").set(DOKLPR::PRVNI, true));
    for (Row& row : rows) {
        const bool is_tax_document = row[TYPPO] == payment_type::tax_document;
        row.set(DOKLPR::SAZBA, is_tax_document ? rates.names(row[DANPO1], row[DANPO2], ",") : QString());

        // A row of an invoice payment with FA_ID filled shows FA, whatever UCET holds. Otherwise a
        // zero account leaves the text empty, and a nonzero STR follows a slash: STR 5 gives the
        // account's text and then /5.
        QString account;
        if (row[TYPPO] == payment_type::invoice && !row[DOKLPR::FA_ID].isEmpty())
            account = "FA";
        else if (row[DOKLPR::UCET] != 0)
            account = account_text(kh, row[DOKLPR::UCET]) +
                      (row[DOKLPR::STR] != 0 ? "/" + QString::number(row[DOKLPR::STR]) : QString());
        row.set(DOKLPR::KONTO, account);
    }
}

/// Leaves the rows that are printed, with the texts that only the print shows.
void prepare_rows(Kh& kh, Voucher& voucher) {
    std::vector<Row>& rows = voucher.rows;
    const QString type = voucher.head[TYPPO];
    if (type == payment_type::split) {
        const auto is_empty = [](const Row& row) { return row[CASPOP] == 0 && row[CASPOV] == 0; };
        // Counts as 0 or 1 when it is added to begin() below. If all rows are empty the first
        // survives: three empty rows leave one, while amounts of 0, 100 and 0 leave only the 100.
        // Without rows it is false, so begin() is not moved past the end.
        const bool keep_first = !rows.empty() && std::ranges::all_of(rows, is_empty);
        rows.erase(std::remove_if(rows.begin() + keep_first, rows.end(), is_empty), rows.end());
        caption_split_rows(kh, rows);
    } else if (type == payment_type::summary_expense) {
        std::erase_if(rows, [](const Row& row) { return row[CASPOV] == 0; });
        const VatRates rates = VatRates::of_firm(kh);
        for (Row& row : rows)
            row.set(DOKLPS::SAZBA, rates.names(row[DANPO1], row[DANPO2], "+"));
    } else if (type == payment_type::bulk_receipt) {
        std::erase_if(rows, [](const Row& row) { return row[DOKLPH::UHRADA] == 0; });
    } else if (rows.size() > lines_always_shown) {
        const auto moves_nothing = [](const Row& line) { return line[DOKLAD::MD] == line[DOKLAD::DAL]; };
        // With 12 lines the first 9 stay and only the 10th to 12th are tested, so an earlier line
        // with equal sides still prints. The size check above keeps the starting point inside the
        // vector.
        rows.erase(std::remove_if(rows.begin() + lines_always_shown, rows.end(), moves_nothing), rows.end());
    }
}

PrintJob job_of(Kh& kh, const Form& form, const Voucher& voucher) {
    const Row& head = voucher.head;
    const bool receipt = cash_book.is_receipt(head);
    // An expense has its sign turned, so -500 in the book prints as 500. The values castka,
    // castkam and slovy all take the turned amount.
    const Amounts amount = receipt ? cash_book.amount(head) : -cash_book.amount(head);
    const auto desk = cash_book.find_unit(kh, head);
    // A voucher without a recorded user prints under the current one. This author also stands in
    // for an empty UZ_POKL, but not for the other three roles.
    const int author = head[POKLADNA::UZIVATEL] != 0 ? head[POKLADNA::UZIVATEL] : kh.user().uz_cislo;

    PrintJob job(form.layout, Schema::make(form.columns), voucher.rows);
    job.record("inPOKL", head)
        .value("typpo_txt", kh.tx(type_name(head[TYPPO])))
        .value("inPOKL.POKL_NAZ", desk ? (*desk)[POKL::NAZPO] : QString())
        .value("inPOKL.DD_NAZ", TaxKind::find(kh, head[DDDPO]).name)
        .value("inPOKL.CVUPOP", last_number(voucher))
        .value("inPOKL.jm_uziv", jmeno_uz(kh, author))
        .value("inPOKL.jm_pokl", jmeno_uz(kh, head[UZ_POKL] != 0 ? head[UZ_POKL] : author))
        .value("inPOKL.jm_uct", jmeno_uz(kh, head[UZ_UCT]))
        .value("inPOKL.jm_schv", jmeno_uz(kh, head[UZ_SCHV]))
        .value("inPOKL.jm_rozp", jmeno_uz(kh, head[UZ_ROZP]))
        .value("prijem", receipt)
        .value("castka", amount.crowns)
        .value("castkam", amount.currency)
        .value("slovy", cslovy(amount.currency))
        .value("sazba1", tx_sazba(kh.firm().cfsd1))
        .value("sazba2", tx_sazba(kh.firm().cfsd2))
        .prefer(form.user_copy);
    return job;
}

}

void tisk_dokladu(Kh& kh, Voucher voucher, PrintWay way) {
    const PrintSettings settings = PrintSettings::load(kh.paths());
    const QString type = voucher.head[TYPPO];
    // A bulk receipt is a receipt by its type alone, without asking the cash book. The direction
    // then decides which of the two print settings applies.
    const bool receipt = type == payment_type::bulk_receipt || cash_book.is_receipt(voucher.head);
    const VoucherMode mode = receipt ? settings.cftpd : settings.cftvd;
    const Form form = form_of(type, mode);

    prepare_rows(kh, voucher);
    // A voucher without a text function goes the PrintJob way even in Text mode. The text branch
    // does not look at the requested way of printing.
    if (mode == VoucherMode::Text && form.as_text)
        tisk_na_prn(kh, settings.cftdd, printer_bytes(settings, form.as_text(kh, voucher), EndPage::Yes));
    else
        tiskw(kh, job_of(kh, form, voucher).on_printer(settings.cftdd).at_once(way == PrintWay::AtOnce));
}

}
