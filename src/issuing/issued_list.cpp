/*
 * Finds the editor for a kind of issued document, filters the stored copies for a list, and
 * deletes a copy together with its dependent rows in one transaction.
 */
#include "issuing/issued_list.h"

#include "dictionary/opisy.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "frame/kh.h"
#include "issuing/tisk_fa.h"
#include "posting/stored_rows.h"

namespace vorn {

QString issued_editor(const QString& kind) {
    if (kind == issued_kind::invoice)
        return "FMTIFAKT";
    if (kind == issued_kind::advance)
        return "FMTIFAKTZ";
    if (kind == issued_kind::correction)
        return "FMTIFAKTI";
    if (kind == issued_kind::penalty)
        return "FMTIFAKTP";
    return {};
}

bool is_copy_for(const Row& copy, qint64 customer, const QString& search) {
    const QString text = search.trimmed();
    // A search of blanks is trimmed to nothing and so filters nothing.
    return copy[OPISY::DRU] == issued_kind::invoice && (customer == 0 || copy[OPISY::OCFM] == customer) &&
           (text.isEmpty() || copy[OPISY::ADR1].contains(text, Qt::CaseInsensitive));
}

void remove_issued(Kh& kh, const QString& id) {
    Table& copies = kh.table(OPISY::table);
    const auto stored = copies.find(OPISY::ID, id);
    // Without a stored copy nothing is touched, not even rows that carry the id.
    if (!stored)
        return;
    Transaction transaction(kh.session());
    remove_rows(kh.table(OPISY_ZB::table), kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id));
    remove_rows(kh.table(OPISY_FA::table), kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, id));
    copies.set_deleted(stored->number(), true);
    // Registered before the commit but run after it, so that no change is announced for a deletion
    // that did not go through.
    transaction.after_commit([&kh, id] { kh.row_changed(id); });
    transaction.commit();
}

}
