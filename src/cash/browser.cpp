#include "cash/browser.h"

#include "frame/kh.h"
#include "posting/document.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"

namespace vorn::cash_list {
namespace {

using namespace POKLADNA;

constexpr qint64 places_in_split = 100;

/// Writes one field of a stored document under the row's lock, which another station may hold. False when it does.
bool store_field(Kh& kh, const Row& stored, const QString& type) {
    Table& documents = kh.table(POKLADNA::table);
    const Lock lock = kh.rlock(documents, stored.number());
    if (!lock)
        return false;
    Transaction transaction(kh.session());
    Row fresh = documents.read(stored.number());
    // A tax document of a received payment keeps its type: its number was issued to the customer.
    fresh.set(TYPPO, fresh[CDDPO] != 0 ? QString(payment_type::tax_document) : type);
    documents.update(fresh);
    announce_after(kh, transaction, fresh[ID]);
    transaction.commit();
    return true;
}

}

qint64 poradi(Kh& kh, const Row& stored) {
    const qint64 own = stored.number() * places_in_split;
    if (stored[IDH].isEmpty())
        return own;
    const auto head = kh.table(POKLADNA::table).find(ID, stored[IDH]);
    return head ? head->number() * places_in_split + stored[DPOR] : own;
}

bool may_type_over(Kh& kh, const Row& document) {
    if (!document[HLAV])
        return true;
    if (document[TYPPO] != payment_type::split) {
        if (const auto stored = kh.table(POKLADNA::table).find(ID, document[ID]))
            store_field(kh, *stored, payment_type::split);
    }
    return false;
}

QString store_type(Kh& kh, const QString& id, const QString& typed) {
    const auto stored = kh.table(POKLADNA::table).find(ID, id);
    if (!stored)
        return payment_type::universal;
    const bool is_offered =
        typed == payment_type::invoice || typed == payment_type::tax_document || typed == payment_type::universal;
    if (is_offered && store_field(kh, *stored, typed))
        return kh.table(POKLADNA::table).read(stored->number())[TYPPO];
    return (*stored)[TYPPO];
}

}
