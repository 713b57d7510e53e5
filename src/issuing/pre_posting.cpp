/*
 * Builds the proposed posting of a staged issued invoice from its row, its kind and its item
 * lines. propose_staged_posting loads the invoice and passes it to propose_issued_posting, which
 * sums the revenue first and then fills invoice.doklad: the receivable, VAT, revenue, deducted
 * advances and last the balance. The balance has to come last, since it closes what the earlier
 * lines leave open.
 */
#include "issuing/pre_posting.h"

#include "dictionary/ccenik.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "frame/kh.h"
#include "issuing/item_lines.h"
#include "posting/faktura.h"

namespace vorn {

bool propose_staged_posting(Kh& kh, Faktura& invoice, const QString& id, const RowSet& lines, bool credit_note) {
    if (!invoice.nacti(id) || !invoice.fr)
        return false;
    propose_issued_posting(kh, invoice, lines, credit_note);
    // A missing kind makes the call above return early without a word; the empty posting turns it
    // into false here.
    return invoice.doklad.has_amounts();
}

void propose_issued_posting(Kh& kh, Faktura& invoice, const RowSet& lines, bool credit_note) {
    // Cleared before the kind is looked up, so the early return leaves no lines of an earlier
    // proposal.
    invoice.doklad.zap();
    const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, invoice.row[FAKTURY::DRUFA]);
    if (!kind)
        return;

    // Revenue by price-list account and centre; lines without one end in the balance. A deduction of an advance
    // without an account of its own clears the advance's receivable, so that the revenue is posted whole.
    std::map<std::pair<int, int>, Decimal> revenue;
    Decimal deducted;
    const int deduction_account = deducts_advances(invoice.row) ? issued_advance_account(kh) : 0;
    const Table& prices = kh.table(CCENIK::table);
    lines.scan_while([&](const Row& line) {
        if (line[ZBOZI::ZCEN].is_zero())
            return true;
        const Decimal amount = credit_note ? -line[ZBOZI::ZCASTKAB] : line[ZBOZI::ZCASTKAB];
        const auto item = line[ZBOZI::ZCIS] == 0 ? std::nullopt : prices.find(CCENIK::CCIS, line[ZBOZI::ZCIS]);
        if (item && (*item)[CCENIK::CUCET] != 0)
            revenue[{(*item)[CCENIK::CUCET], (*item)[CCENIK::CSTR]}] += amount;
        else if (is_advance_line(line) && deduction_account != 0)
            deducted -= amount;
        return true;
    });

    const Row dod = kh.dod();
    int centre = invoice.row[FAKTURY::STRFA];
    if (centre == 0 && dod[DOD::DSTR] && dod[DOD::DVSTR])
        centre = dod[DOD::DREZ];
    const QString job = invoice.row[FAKTURY::ZAKFA];
    const auto on = [&](const Field<int>& account) { return Assignment{(*kind)[account], centre, job}; };
    Doklad& doklad = invoice.doklad;
    doklad.add_own_line(on(DRUFAKT::UCTFA), Side::Md, invoice.row[FAKTURY::CASFA]);
    doklad.pridej_radek(on(DRUFAKT::UD1FA), Side::Dal, invoice.row[FAKTURY::DANFA1]);
    doklad.pridej_radek(on(DRUFAKT::UD2FA), Side::Dal, invoice.row[FAKTURY::DANFA2]);
    for (const auto& [assignment, amount] : revenue)
        if (!amount.is_zero())
            doklad.pridej_radek(Assignment{assignment.first, assignment.second}, Side::Dal, amount);
    // Without a deduction account, deducted is still zero here, because the scan adds to it only
    // when there is one.
    doklad.pridej_radek(Assignment{deduction_account, centre, job}, Side::Md, deducted);
    doklad.pridej_rozdil(on(DRUFAKT::PREFA));
}

}
