/*
 * Opens the window that belongs to a document, given only its identity. The kind of the identity
 * selects the table, the row is looked up there, and the matching function builds the window's
 * label and passes the mode on to frm_reg as flags.
 */
#include "posting/forms/document_windows.h"

#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// The label goes into the window's caption, so a document has one window from wherever it is opened.
QString label(const QString& kind, int period, const QString& number) {
    return kind + '-' + format(period, "@L 9999/99") + '-' + number;
}

void show_cash_document(Kh& kh, const Row& row, DocumentMode mode) {
    using namespace POKLADNA;
    // The prefix tells receipts from expenses, so that equal numbers do not give equal labels.
    const QString number = (cash_book.is_receipt(row) ? "PP/" : "PV/") + QString::number(row[CVUPO]);
    frm_reg(kh, "FMPOKL1", label(row[OZNPO], row[OBDPO], number), row[ID], mode == DocumentMode::Correct,
            mode == DocumentMode::ReadOnly);
}

void show_bank_item(Kh& kh, const Row& row, DocumentMode mode) {
    const bool correct = mode == DocumentMode::Correct;
    using namespace PLATBY;
    // One number holds both statement and item: the quotient is the statement, padded with spaces,
    // and the remainder is the item, padded with zeros. A quotient of 12 and a remainder of 5 give
    // " 12/005".
    const QString number = QString("%1/%2")
                               .arg(row[CVUPL] / items_per_statement, 3)
                               .arg(row[CVUPL] % items_per_statement, 3, 10, QChar('0'));
    frm_reg(kh, "FMBANK1", label(row[BANPL], row[OBDPL], number), row[ID], correct, mode == DocumentMode::ReadOnly);
}

void show_invoice(Kh& kh, const Row& row, DocumentMode mode) {
    const bool correct = mode == DocumentMode::Correct;
    using namespace FAKTURY;
    const char* book = row[SMEFA] == invoice_side::received ? "DF" : "OF";
    frm_reg(kh, "FMFAKT1", label(row[DRUFA], row[OBDFA], QString::number(row[SBOFA])), book, row[ID], correct);
}

}

bool show_document(Kh& kh, const QString& identity, DocumentMode mode) {
    // The answer says only whether the row was found, not what the user did in the window.
    const auto show_from = [&](const TableDeclaration& table, auto show) {
        const auto row = kh.table(table).find("ID", identity);
        if (row)
            show(kh, *row, mode);
        return row.has_value();
    };
    switch (id_kind(identity)) {
    case IdKind::Cash:
        return show_from(POKLADNA::table, show_cash_document);
    case IdKind::Bank:
        return show_from(PLATBY::table, show_bank_item);
    // Any other kind of identity is looked up among the invoices, and ends in false if it is not
    // there.
    default:
        return show_from(FAKTURY::table, show_invoice);
    }
}

}
