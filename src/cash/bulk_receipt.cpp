#include "cash/bulk_receipt.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "ledger/invoice_choice.h"
#include "platform/base/text.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"

namespace vorn {

using namespace DOKLPH;

BulkReceipt::BulkReceipt(Kh& kh) : kh_(kh) {
    clear();
}

void BulkReceipt::clear() {
    rows_.clear();
    go_to(1);
}

void BulkReceipt::go_to(RecordNumber number) {
    if (number > rows_.record_count())
        rows_.append(rows_.blank());
    list_.requery();
    list_.move_to_record(number);
}

void BulkReceipt::nactifakt() {
    Row row = list_.row();
    if (row[CISFA] == 0)
        return;
    // The receipts are in crowns: of a crown and a foreign invoice of one number, the crown one is paid.
    const auto invoice = find_open_invoice(kh_, row[CISFA], invoice_side::issued, in_currency_of(false, {}));
    if (!invoice)
        return forget_other_invoice(row);
    const bool holds_it = row[FA_ID] == (*invoice)[FAKTURY::ID];
    if (!holds_it && rows_.find_all(CISFA, row[CISFA]).size() > 1) {
        kh_.oznam("Faktura je již zadaná.");
        return forget_other_invoice(row);
    }
    // The receipts are in crowns and are paired only with invoices in crowns; one in another currency would be stored
    // unpaired.
    if ((*invoice)[FAKTURY::CIZMFA]) {
        kh_.stop(kh_.tx("Faktura ") + invoice_named(*invoice) + kh_.tx(" je v měně ") +
                 (*invoice)[FAKTURY::MENAFA].trimmed() +
                 kh_.tx(". Hromadnou úhradou lze uhradit jen faktury v Kč; tuto fakturu uhraďte samostatným "
                        "pokladním dokladem."));
        rows_.update(row.copy_from(rows_.blank().set(CISFA, row[CISFA])));
        return;
    }

    if (row[UHRADA] == 0 || (!holds_it && !row[FA_ID].isEmpty()))
        row.set(UHRADA, (*invoice)[FAKTURY::ZBYFA].rounded());
    rows_.update(row.copy_from(*invoice).set(FA_ID, (*invoice)[FAKTURY::ID]));
}

/// A row whose number was typed over must not go on paying the invoice that it held.
void BulkReceipt::forget_other_invoice(Row row) {
    const auto held = row[FA_ID].isEmpty() ? std::nullopt : kh_.table(FAKTURY::table).find(FAKTURY::ID, row[FA_ID]);
    if (held && (*held)[FAKTURY::CISFA] != row[CISFA])
        rows_.update(row.copy_from(rows_.blank().set(CISFA, row[CISFA])));
}

void BulkReceipt::take_customer() {
    Row row = list_.row();
    const Decimal number = number_from_text(row[AD1FA]);
    if (row[AD1FA].isEmpty())
        row.set(CFMFA, 0);
    else if (number > 0 && row[CFMFA] == 0)
        if (const auto partner = kh_.table(AFM::table).find(AFM::FCIS, number))
            row.set(CFMFA, (*partner)[AFM::FCIS]).set(AD1FA, (*partner)[AFM::FNA1].left(AD1FA.width));
    rows_.update(row);
}

void BulkReceipt::extend() {
    if (list_.row().number() == rows_.record_count()) {
        rows_.append(rows_.blank());
        list_.requery();
    }
}

void BulkReceipt::insert() {
    const RecordNumber number = list_.row().number();
    rows_.insert(number, rows_.blank());
    go_to(number);
}

void BulkReceipt::remove() {
    const RecordNumber number = list_.row().number();
    rows_.erase(number);
    go_to(number);
}

std::vector<Row> BulkReceipt::paid_rows() const {
    return rows_.rows([](const Row& row) { return row[UHRADA] != 0; });
}

Voucher BulkReceipt::voucher(const Row& head) const {
    return group_voucher(kh_, head, paid_rows(), suma_h());
}

bool BulkReceipt::uloz(const Row& head) const {
    // Each invoice is checked again at the write, in its own currency, against what it had open when its row was
    // filled in. Those that another station paid since are told together before anything is saved.
    ChosenRemainders chosen;
    std::vector<std::pair<Row, Amounts>> changed;
    for (const Row& row : paid_rows()) {
        const auto invoice =
            row[FA_ID].isEmpty() ? std::nullopt : kh_.table(FAKTURY::table).find(FAKTURY::ID, row[FA_ID]);
        if (!invoice)
            continue;
        const Amounts when_filled{row[ZBYFA], (*invoice)[FAKTURY::CIZMFA] ? row[ZBYFAM] : row[ZBYFA]};
        chosen.emplace(row[FA_ID], when_filled);
        if (ChosenInvoice::of(kh_, *invoice, when_filled).changed())
            changed.emplace_back(*invoice, when_filled);
    }
    if (!pairs_changed_invoices(kh_, changed))
        return false;
    std::vector<Row> lines;
    for (const Row& row : paid_rows())
        lines.push_back(blank_cash_line()
                            .set(DOKLPR::TYPPO, payment_type::invoice)
                            .set(DOKLPR::CASPOPM, row[UHRADA])
                            .set(DOKLPR::CISPO, row[CISFA])
                            .set(DOKLPR::CFMPO, row[CFMFA])
                            .set(DOKLPR::NAZPO, row[AD1FA])
                            .set(DOKLPR::FA_ID, row[FA_ID]));
    return store_group(kh_, head, lines, {Book::Cash, Book::Invoices, Book::Pairings}, chosen);
}

}
