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
    Verdict verdict = Verdict::stores();
    {
        Transaction transaction(kh.session());
        if (const Lock lock = invoices.lock_record(found->number()); !lock) {
            verdict = Verdict::refuses("Nepodařilo se zamknout záznam faktury.");
        } else {
            Row stored = invoices.read(found->number());
            edit(stored);
            invoices.update(stored);
            announce_after(kh, transaction, invoice_id);
            transaction.commit();
        }
    }
    return verdict.tell(kh);
}

}
