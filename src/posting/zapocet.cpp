#include "posting/zapocet.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/zapoc_fa.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/remainder.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

void mark(Table& invoices, Row invoice, const QString& offset_id, qint64 number, const Decimal& amount) {
    invoices.update(
        invoice.set(FAKTURY::ID_ZAPOC, offset_id).set(FAKTURY::ZAPOCET, number).set(FAKTURY::Z_CASTKA, amount));
}

}

Zapocet::Zapocet(Kh& kh) : Document(kh, kh.table(ZAPOCTY::table).blank()) {
    row.set(ZAPOCTY::ZDATUM, kh.datum()).set(ZAPOCTY::KE_DNI, kh.datum());
}

bool Zapocet::nacti(const QString& id) {
    prazdna();
    pomzap.clear();
    const auto stored = id.isEmpty() ? std::nullopt : kh_.table(ZAPOCTY::table).find(ZAPOCTY::ID, id);
    if (!stored)
        return false;

    load(*stored);
    take_stored_list();
    return true;
}

void Zapocet::take_stored_list() {
    for (Row item : pomzap.rows())
        pomzap.update(item.set(POMZAP::VYBERFA, false));
    for (const Row& listed : kh_.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id()))
        tick(listed);
    listed_ = stored_list();
}

void Zapocet::tick(const Row& listed) {
    const QString invoice_id = listed[ZAPOC_FA::ID_FAKT];
    auto item = pomzap.first([&](const Row& offered) { return offered[POMZAP::ID] == invoice_id; });
    if (!item) {
        const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
        if (!invoice)
            kh_.stop("Faktura ID: " + invoice_id + " nebyla nalezena.");
        item =
            pomzap.append(invoice ? offered(*invoice) : pomzap.blank().copy_from(listed).set(POMZAP::ID, invoice_id));
    }
    pomzap.update(item->set(POMZAP::VYBERFA, true)
                      .set(POMZAP::ZAPOCFA, listed[ZAPOC_FA::ZAPOCFA])
                      .set(POMZAP::ZBYFAM, listed[ZAPOC_FA::ZBYFAM]));
}

void Zapocet::take_stored_entries(const std::vector<EditConflict>& conflicts) {
    // Where both changed an invoice's share, the stored one comes into the window; the other ticks and shares stay.
    const std::set<QString> theirs = conflicting_keys(kh_.tx("Faktura"), conflicts);
    const auto conflicting = [&](const QString& invoice_id) { return theirs.contains(entry_key(invoice_id)); };
    for (Row item : pomzap.rows())
        if (conflicting(item[POMZAP::ID]))
            pomzap.update(item.set(POMZAP::VYBERFA, false));
    for (const Row& listed : kh_.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id()))
        if (conflicting(listed[ZAPOC_FA::ID_FAKT]))
            tick(listed);
    listed_ = stored_list();
}

QString Zapocet::entry_key(const QString& invoice_id) const {
    const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
    return invoice ? (*invoice)[FAKTURY::DRUFA].trimmed() + "-" + QString::number((*invoice)[FAKTURY::SBOFA])
                   : invoice_id;
}

ListedEntries Zapocet::listed(const std::vector<std::pair<QString, Decimal>>& items) const {
    ListedEntries entries;
    for (const auto& [invoice_id, amount] : items)
        entries[entry_key(invoice_id)] = format(amount, "999 999 999 999.99").trimmed();
    return entries;
}

ListedEntries Zapocet::stored_list() const {
    std::vector<std::pair<QString, Decimal>> items;
    for (const Row& listed : kh_.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id()))
        items.emplace_back(listed[ZAPOC_FA::ID_FAKT], listed[ZAPOC_FA::ZAPOCFA]);
    return listed(items);
}

std::vector<EditConflict> Zapocet::list_conflicts_now() const {
    std::vector<std::pair<QString, Decimal>> ours;
    for (const Row& item : pomzap.rows([](const Row& item) { return item[POMZAP::VYBERFA]; }))
        ours.emplace_back(item[POMZAP::ID], item[POMZAP::ZAPOCFA]);
    return list_conflicts(kh_.tx("Faktura"), listed_, listed(ours), stored_list());
}

bool Zapocet::settle_offset() {
    const std::vector<EditConflict> listed = list_conflicts_now();
    if (settle_conflicts(listed))
        return true;
    take_stored_entries(listed);
    return false;
}

bool Zapocet::uloz() {
    return save_asking(kh_, [this] { return save(); });
}

bool Zapocet::save() {
    const bool is_new = !is_stored();
    Lock held;
    if (!is_new) {
        // What another station stored in the offset meanwhile stays unless the user chooses to write over it.
        if (!settle_offset())
            return false;
        // Another window may have agreed, booked or deleted the offset since it was loaded; it must stay as it is then.
        Table& offsets = kh_.table(ZAPOCTY::table);
        const auto stored = offsets.find(ZAPOCTY::ID, id());
        if (!stored)
            return kh_.refuse("Nebyl nalezen zápočet ID:" + id() + ".");
        held = offsets.lock_record(stored->number());
        if (!held)
            return kh_.refuse("Se zápočtem pracuje jiný uživatel.");
        const Row now = *offsets.find(ZAPOCTY::ID, id());
        if (now[ZAPOCTY::ZSOU] || now[ZAPOCTY::ZUCT])
            return kh_.refuse("Zápočet byl mezitím odsouhlasen, zaúčtován nebo smazán. Změny nebyly uloženy.");
    }
    Transaction transaction(kh_.session());
    if (is_new) {
        store_new();
    } else {
        // The list as it is stored now, which no other station can change until the commit.
        check_listed(list_conflicts_now());
        if (!store_changes(transaction, kh_.table(ZAPOCTY::table)))
            return false;
    }
    store_invoices();
    commit(transaction);
    if (is_new)
        attach();
    listed_ = stored_list();
    return true;
}

void Zapocet::store_new() {
    Table& settings = kh_.table(DOD::table);
    Table& offsets = kh_.table(ZAPOCTY::table);
    Row dod = lock_for_update(settings, kh_.dod());
    offsets.append(row.set(ZAPOCTY::ID, kh_.new_id(IdKind::Offset, offsets))
                       .set(ZAPOCTY::ZCISLO, dod[DOD::DCZAPOC])
                       .set(ZAPOCTY::ZSTAV, "Návrh"));
    settings.update(dod.add(DOD::DCZAPOC, 1));
}

void Zapocet::store_invoices() {
    Table& invoices = kh_.table(FAKTURY::table);
    Table& list = kh_.table(ZAPOC_FA::table);
    for (const Row& held : invoices.find_all(FAKTURY::ID_ZAPOC, id()))
        mark(invoices, held, {}, 0, 0);

    std::vector<Row> wanted;
    for (const Row& item : pomzap.rows([](const Row& item) { return item[POMZAP::VYBERFA]; })) {
        wanted.push_back(
            list.blank().copy_from(item).set(ZAPOC_FA::ID_ZAPOC, id()).set(ZAPOC_FA::ID_FAKT, item[POMZAP::ID]));
        if (const auto invoice = invoices.find(FAKTURY::ID, item[POMZAP::ID]))
            mark(invoices, *invoice, id(), row[ZAPOCTY::ZCISLO], item[POMZAP::ZAPOCFA]);
    }
    rewrite_rows(list, list.find_all(ZAPOC_FA::ID_ZAPOC, id()), wanted);
}

QString Zapocet::zfna2() const {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, row[ZAPOCTY::ZCFM2]);
    return partner ? (*partner)[AFM::FNA1] : QString();
}

Row Zapocet::offered(const Row& invoice) const {
    return pomzap.blank()
        .copy_from(invoice)
        .set(POMZAP::CASFA, invoice_amount(invoice).currency)
        .set(POMZAP::ZBYFA, invoice_remainder.of(invoice).currency);
}

}
