/*
 * Lists invoices with their open amounts and account, and moves the open balance of one of them to
 * another ledger account. The three listing functions differ in their filter and share
 * open_invoices(), which leaves out rows marked ZRUFA. preuctovat() takes the posting locks,
 * checks the choice, and then writes two journal lines and the new account of the invoice in one
 * transaction.
 */
#include "ledger/reposting.h"

#include "dictionary/anucty.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"
#include "posting/aktualni_obdobi.h"
#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"
#include "posting/kontrola.h"
#include "posting/stored_rows.h"

namespace vorn {

using namespace FAKTURY;

namespace {

MemoryRows open_invoices(Kh& kh, const RowFilter& wanted) {
    using namespace XFAKT;
    const Table& invoices = kh.table(FAKTURY::table);
    MemoryRows list(invoices.schema()->extended({PRECN, XZBYFA, XCASFA, KONTO}));
    invoices.scan([&](const Row& invoice) {
        if (invoice[ZRUFA] || !wanted(invoice))
            return;
        Row listed(list.schema());
        list.append(fill_listed(kh, listed.copy_from(invoice), invoice));
    });
    return list;
}

}

// Fills just the four added columns; the caller copies the invoice's own columns into the row
// beforehand.
Row& fill_listed(Kh& kh, Row& listed, const Row& invoice) {
    using namespace XFAKT;
    QString konto = account_text(kh, invoice[ANUFA]);
    if (kh.firm().cfstr && invoice[STRFA] != 0)
        konto += "/" + QString::number(invoice[STRFA]);
    const bool foreign = invoice[CIZMFA];
    return listed.set(PRECN, invoice.number())
        .set(XZBYFA, foreign ? invoice[ZBYFAM] : invoice[ZBYFA])
        .set(XCASFA, foreign ? invoice[CASMFA] : invoice[CASFA])
        .set(KONTO, konto);
}

MemoryRows every_open_invoice(Kh& kh) {
    return open_invoices(kh, [](const Row&) { return true; });
}

MemoryRows open_issued_invoices(Kh& kh) {
    return open_invoices(kh, [](const Row& invoice) { return invoice[SMEFA] == invoice_side::issued; });
}

MemoryRows open_invoices_due(Kh& kh, const RepostingChoice& choice) {
    return open_invoices(kh, [&choice](const Row& invoice) {
        const Date due = invoice[DATFA];
        // With datum1 on 10 May and datum2 on 1 May, only invoices due on 10 May pass.
        const bool in_range =
            choice.datum2 < choice.datum1 ? due == choice.datum1 : choice.datum1 <= due && due <= choice.datum2;
        return in_range && (choice.ucet1 == 0 || invoice[ANUFA] == choice.ucet1);
    });
}

Reposting preuctovat(Kh& kh, const std::optional<Row>& listed, const RepostingChoice& choice) {
    // Taken before any check, so that the checks and the posting run under the same locks. Each
    // return before the transaction leaves the books as they were.
    const PostingLocks locks = zamkni_hkf(kh, {Book::Invoices});
    if (!locks)
        return Reposting::Locked;
    if (!listed) {
        kh.inform("Vyberte faktury");
        return Reposting::NoInvoice;
    }
    if (choice.ucet2 == 0 || choice.ucet2 == choice.ucet1 ||
        !kh.table(ANUCTY::table).find(ANUCTY::AUCET, choice.ucet2)) {
        kh.stop("Zadejte platný účet, na který bude faktura přeúčtována.");
        return Reposting::BadAccount;
    }
    Table& invoices = kh.table(FAKTURY::table);
    const auto found = invoices.find(ID, (*listed)[ID]);
    if (!found)
        return Reposting::Gone;
    // The listed row may be older than the book, so the account is compared again on the stored
    // invoice.
    if ((*found)[ANUFA] == choice.ucet2) {
        kh.inform("Původní účet a nový účet je stejný.");
        return Reposting::SameAccount;
    }

    Transaction transaction(kh.session());
    // The accounts and the balance below come from the row that the lock returns, not from the
    // list.
    Row invoice = lock_for_update(invoices, *found);
    Hlaknif journal(kh, locks,
                    new_operation(kh, invoice, "Přeúčtování faktury " + invoice[DRUFA],
                                  aktualni_obdobi::faktur(kh, invoice[DRUFA])));
    const Assignment old_account{invoice[ANUFA], invoice[STRFA], invoice[ZAKFA]};
    // The centre and ZAKFA stay the same; only the account differs.
    const Assignment new_account{choice.ucet2, invoice[STRFA], invoice[ZAKFA]};
    const Decimal balance = invoice[ZBYFA];
    const QString mark = invoice[VARS2];
    // A received invoice with 1000 open puts 1000 in the first amount on the old account and 1000
    // in the second on the new one. An issued invoice mirrors this, so the two lines balance
    // either way.
    if (invoice[SMEFA] == invoice_side::received) {
        journal.uloz(old_account, balance, 0, mark);
        journal.uloz(new_account, 0, balance, mark);
    } else {
        journal.uloz(old_account, 0, balance, mark);
        journal.uloz(new_account, balance, 0, mark);
    }
    invoices.update(invoice.set(ANUFA, choice.ucet2));
    announce_after(kh, transaction, invoice[ID]);
    transaction.commit();
    return Reposting::Done;
}

}
