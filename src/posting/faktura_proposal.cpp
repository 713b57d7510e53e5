// The proposed posting of an invoice.

#include "dictionary/ccenik.h"
#include "dictionary/dodf.h"
#include "dictionary/drufakt.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_zb.h"
#include "frame/kh.h"
#include "posting/faktura.h"
#include "posting/tax_fields.h"

namespace vorn {
namespace {

/// The bases of the advances that the issued invoice of this identity deducts in lines without a price-list account of
/// their own, positive; 0 for an invoice that was not issued here.
Decimal deducted_advances(Kh& kh, const QString& id) {
    if (id.trimmed().isEmpty())
        return {};
    const auto document = kh.table(OPISY::table).find(OPISY::ID, id);
    if (!document || (*document)[OPISY::DRU] != "F")
        return {};
    const Table& prices = kh.table(CCENIK::table);
    Decimal deducted;
    for (const Row& line : kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id)) {
        if (line[OPISY_ZB::ZALOHA] != "Z" || line[OPISY_ZB::ZCEN].is_zero())
            continue;
        const auto item = line[OPISY_ZB::ZCIS] == 0 ? std::nullopt : prices.find(CCENIK::CCIS, line[OPISY_ZB::ZCIS]);
        if (!item || (*item)[CCENIK::CUCET] == 0)
            deducted -= line[OPISY_ZB::ZCASTKAB];
    }
    // A credit note's lines are stored as typed, its amounts negated.
    return (*document)[OPISY::OTYP] == 3 ? -deducted : deducted;
}

}

int issued_advance_account(Kh& kh) {
    const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kh.dodf()[DODF::DDRZ]);
    return kind ? (*kind)[DRUFAKT::UCTFA] : 0;
}

bool deducts_advances(const Row& invoice) {
    const Decimal kept = invoice[FAKTURY::ZALFA];
    return invoice[FAKTURY::CASFA].sign() < 0 ? kept.sign() >= 0 : kept.sign() <= 0;
}

bool Faktura::uctovat() {
    doklad.zap();
    const auto found = find_kind();
    if (!found)
        return kh_.refuse("Chybný druh faktury.");
    const Row& kind = *found;

    const auto on = [&](const Field<int>& account) {
        return Assignment{kind[account], row[FAKTURY::STRFA], row[FAKTURY::ZAKFA]};
    };
    const Side own_side = is_received() ? Side::Dal : Side::Md;
    const auto add = [&](const Field<int>& account, const Decimal& amount) {
        doklad.pridej_radek(on(account), opposite(own_side), amount);
    };
    const auto add_shares = [&](const Decimal& base, const Decimal& share, const Field<int>& share_account,
                                const Field<int>& rest_account) {
        if (share.is_zero())
            return;
        add(share_account, base * share);
        add(rest_account, base * (1 - share));
    };
    const Decimal reduced_vat = row[FAKTURY::DANFA1];
    const Decimal basic_vat = row[FAKTURY::DANFA2];

    doklad.add_own_line(on(DRUFAKT::UCTFA), own_side, row[FAKTURY::CASFA]);
    // Tax that the buyer assesses is owed and deducted at once.
    if (is_received() && TaxKind::find(kh_, row[FAKTURY::DDDFA]).vyp_dph) {
        doklad.pridej_radek(on(DRUFAKT::UD1FAP), Side::Dal, reduced_vat);
        doklad.pridej_radek(on(DRUFAKT::UD2FAP), Side::Dal, basic_vat);
    }
    add(DRUFAKT::UD1FA, reduced_vat);
    add(DRUFAKT::UD2FA, basic_vat);

    if (!is_received() || !kind[DRUFAKT::CENDFA]) {
        add_shares(row[FAKTURY::CASFA1], kind[DRUFAKT::ZAK1FA], DRUFAKT::PRE1FA, DRUFAKT::ZBY1FA);
        add_shares(row[FAKTURY::CASFA2], kind[DRUFAKT::ZAK2FA], DRUFAKT::PRE2FA, DRUFAKT::ZBY2FA);
    } else if (kind[DRUFAKT::ZAK1FA] != 0) {
        // Goods kept at selling prices: the share is the mark-up on the purchase price with its tax.
        add(DRUFAKT::ZBY2FA, row[FAKTURY::CASFA0]);
        add(DRUFAKT::PRE1FA, (row[FAKTURY::CASFA] - row[FAKTURY::CASFA0]) * kind[DRUFAKT::ZAK1FA]);
        add(DRUFAKT::ZBY1FA, -(reduced_vat + basic_vat));
    }
    // An issued invoice that deducts an advance clears it on the advance invoices' account, and the revenue is whole.
    if (!is_received() && !row[FAKTURY::ZALOHOVA] && deducts_advances(row))
        if (const int advances = issued_advance_account(kh_); advances != 0)
            doklad.pridej_radek(Assignment{advances, row[FAKTURY::STRFA], row[FAKTURY::ZAKFA]}, Side::Md,
                                deducted_advances(kh_, row[FAKTURY::ID]));
    doklad.pridej_rozdil(on(DRUFAKT::PREFA));
    return true;
}

}
