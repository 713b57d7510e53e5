/*
 * Writes single fields of stored bank items for the list. Both functions find the item by ID and
 * hand it to store_field, which locks the row, changes the one field in a transaction and commits.
 */
#include "bank/bank_list.h"

#include "dictionary/platby.h"
#include "frame/kh.h"
#include "posting/document.h"
#include "posting/kinds.h"

namespace vorn::bank_list {
namespace {

constexpr auto missing = "Chyba při aktualizaci souboru platby.";

/// Writes one field of a stored item under the row's lock, which another station may hold. False when it does.
bool store_field(Kh& kh, const Row& stored, const Field<QString>& field, const QString& value) {
    Table& items = kh.table(PLATBY::table);
    const Lock lock = kh.rlock(items, stored.number());
    if (!lock)
        return false;
    Transaction transaction(kh.session());
    // Read again under the lock, so that what other stations stored since the first read is not
    // overwritten with older values.
    Row fresh = items.read(stored.number());
    items.update(fresh.set(field, value));
    announce_after(kh, transaction, fresh[PLATBY::ID]);
    transaction.commit();
    return true;
}

}

QString store_type(Kh& kh, const QString& id, const QString& typed) {
    const auto stored = kh.table(PLATBY::table).find(PLATBY::ID, id);
    if (!stored) {
        kh.refuse(kh.tx(missing));
        return typed;
    }
    const QString type = typed.trimmed().toUpper();
    const bool is_valid = type.isEmpty() || type == payment_type::tax_document || type == payment_type::universal ||
                          type == payment_type::invoice;
    if (is_valid && store_field(kh, *stored, PLATBY::TYPPL, type))
        return type;
    // An invalid type and a held lock both end here with the type read at the start: "x" typed
    // over "D" gives "D" back.
    return (*stored)[PLATBY::TYPPL];
}

bool store_mark(Kh& kh, const QString& id, const QString& mark) {
    const auto stored = kh.table(PLATBY::table).find(PLATBY::ID, id);
    if (!stored)
        return kh.refuse(kh.tx(missing));
    return store_field(kh, *stored, PLATBY::SALDO, mark == "-" ? QString() : mark);
}

}
