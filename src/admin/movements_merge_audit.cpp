// What the merge checks before it is stored, beyond what the books check sees.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Holds the postings in the local journal against the amounts on invoices and pairings, and
// returns the mismatches as texts without changing a record. The list starts from what
// unaccounted_ holds, then takes in the new and lowered invoices and last the taken pairings. Both
// checks rest on net, which sums one account's lines. They read the local tables as they stand, so
// the merged rows must already be there.
QStringList Merge::disagreements() {
    QStringList found = unaccounted_;
    for (const QString& id : new_invoices_)
        check_invoice(id, found);
    // An invoice in both lists is checked once, so its mismatch is not told twice.
    for (const QString& id : lowered_)
        if (!new_invoices_.contains(id))
            check_invoice(id, found);
    for (const Row& pairing : taken_pairings_)
        check_pairing(pairing, found);
    return found;
}

Decimal Merge::net(const std::vector<Row>& lines, int account, const std::function<bool(const Row&)>& counts) {
    Decimal sum;
    for (const Row& line : lines)
        if (line[HLAKNIF::UCET] == account && counts(line))
            sum += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
    return sum;
}

void Merge::check_invoice(const QString& id, QStringList& found) {
    const auto invoice = invoices_->find(id);
    using namespace FAKTURY;
    // An invoice in a currency is passed over only while its ZBYKFA is not zero.
    if (!invoice || (*invoice)[ZALOHOVA] || !(*invoice)[ZUCFA] || (*invoice)[OBDFA] < kh_.firm().urok1 ||
        ((*invoice)[CIZMFA] && (*invoice)[ZBYKFA] != 0))
        return;
    const int account = (*invoice)[ANUFA];
    // A received invoice (D) stands on DAL: 1000 there nets to -1000, and the sign makes own 1000.
    const Decimal sign = (*invoice)[SMEFA] == "D" ? -1 : 1;
    Table& journal = local(HLAKNIF::table);
    const Decimal own = sign * net(journal.find_all(HLAKNIF::DID, id), account, [](const Row&) { return true; });
    // Lines under the invoice's own DID are already counted in own. With 1000 issued and 400 paid
    // on DAL, net is -400, settled is 400 and ZBYFA must be 600.
    const Decimal settled = -sign * net(journal.find_all(HLAKNIF::SID, id), account,
                                        [&](const Row& line) { return line[HLAKNIF::DID] != id; });
    if (own != (*invoice)[CASFA])
        found << invoice_named(*invoice) + ": zaúčtováno na účtu " + QString::number(account) + " je " + crowns(own) +
                     ", částka faktury je " + crowns((*invoice)[CASFA]);
    else if (own - settled != (*invoice)[ZBYFA])
        found << invoice_named(*invoice) + ": zbývá uhradit " + crowns((*invoice)[ZBYFA]) + ", na účtu " +
                     QString::number(account) + " zůstává " + crowns(own - settled);
}

void Merge::check_pairing(const Row& pairing, QStringList& found) {
    const auto invoice = invoices_->find(pairing[PLAFA::ZIDFA]);
    if (!invoice)
        return;
    const std::vector<Row> lines = local(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, pairing[PLAFA::ID_OPERACE]);
    // Lines of the same operation that settle another invoice must not count towards this pairing.
    const auto of_invoice = [&](const Row& line) { return line[HLAKNIF::SID] == pairing[PLAFA::ZIDFA]; };
    // The reverse of the sign in check_invoice, since a payment stands on the opposite side.
    const Decimal sign = (*invoice)[FAKTURY::SMEFA] == "D" ? 1 : -1;
    const Decimal on_invoice = sign * net(lines, (*invoice)[FAKTURY::ANUFA], of_invoice);
    const QString payer = pairing[PLAFA::ZIDPL];
    std::optional<int> payment_account;
    QString named;
    // A payer not found in the table its mark names is still sought among the offsets. An offset
    // leaves payment_account empty, so only its invoice side is checked.
    if (const auto item = pairing[PLAFA::ZPLATBA] == "B" ? bank_items_->find(payer) : std::nullopt) {
        payment_account = (*item)[PLATBY::ANUPL];
        named = "platba " + (*item)[PLATBY::BANPL] + "-" + statement_text(*item);
    } else if (const auto document = pairing[PLAFA::ZPLATBA] == "P" ? cash_documents_->find(payer) : std::nullopt) {
        payment_account = (*document)[POKLADNA::ANUPO];
        named = "platba " + cash_named(*document);
    } else if (const auto offset = offsets_->find(payer)) {
        named = "zápočet " + QString::number((*offset)[ZAPOCTY::ZCISLO]);
    } else {
        return;
    }
    named += " (" + invoice_named(*invoice) + ")";
    // The payment side is compared only once the invoice side agrees and the accounts differ, as a
    // shared account would mix both sides in one sum. It takes no sign: 400 on DAL matches a
    // ZCASPL of -400.
    if (on_invoice != pairing[PLAFA::ZCASFA])
        found << named + ": úhrada faktury je " + crowns(pairing[PLAFA::ZCASFA]) + ", zaúčtováno " + crowns(on_invoice);
    else if (payment_account && *payment_account != (*invoice)[FAKTURY::ANUFA] &&
             net(lines, *payment_account, of_invoice) != pairing[PLAFA::ZCASPL])
        found << named + ": platba uhradila " + crowns(pairing[PLAFA::ZCASPL]) + ", zaúčtováno " +
                     crowns(net(lines, *payment_account, of_invoice));
}

}
