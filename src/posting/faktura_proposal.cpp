// The proposed posting of an invoice.

#include "dictionary/drufakt.h"
#include "frame/kh.h"
#include "posting/faktura.h"
#include "posting/tax_fields.h"

namespace vorn {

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
    doklad.pridej_rozdil(on(DRUFAKT::PREFA));
    return true;
}

}
