/*
 * Changes one invoice under its record lock, within a save that announces the change.
 */
#include "invoices/invoice_record.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"
#include "posting/document.h"

namespace vorn {

bool change_invoice(Kh& kh, const QString& invoice_id, const std::function<void(Row&)>& edit) {
    Table& invoices = kh.table(FAKTURY::table);
    const auto found = invoices.find(FAKTURY::ID, invoice_id);
    if (!found)
        return false;
    return save_and_tell(kh, "change_invoice", [&](Transaction& transaction) {
        const Lock lock = invoices.lock_record(found->number());
        if (!lock)
            return Verdict::refuses("Nepodařilo se zamknout záznam faktury.");
        // The row is read again under the lock, so the edit works on current values. The earlier
        // find served only to get the record number.
        Row stored = invoices.read(found->number());
        edit(stored);
        invoices.update(stored);
        announce_after(kh, transaction, invoice_id);
        return Verdict::stores();
    });
}

}
