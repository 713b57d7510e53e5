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
    return invoice.doklad.has_amounts();
}

void propose_issued_posting(Kh& kh, Faktura& invoice, const RowSet& lines, bool credit_note) {
    invoice.doklad.zap();
    const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, invoice.row[FAKTURY::DRUFA]);
    if (!kind)
        return;

    // Revenue by price-list account and centre; lines without one end in the balance.
    std::map<std::pair<int, int>, Decimal> revenue;
    const Table& prices = kh.table(CCENIK::table);
    lines.scan_while([&](const Row& line) {
        if (line[ZBOZI::ZCEN].is_zero() || line[ZBOZI::ZCIS] == 0)
            return true;
        const auto item = prices.find(CCENIK::CCIS, line[ZBOZI::ZCIS]);
        if (item && (*item)[CCENIK::CUCET] != 0)
            revenue[{(*item)[CCENIK::CUCET], (*item)[CCENIK::CSTR]}] +=
                credit_note ? -line[ZBOZI::ZCASTKAB] : line[ZBOZI::ZCASTKAB];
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
    doklad.pridej_rozdil(on(DRUFAKT::PREFA));
}

}
