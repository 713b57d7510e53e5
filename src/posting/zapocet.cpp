/*
 * Keeps an offset of invoices: loads it, shows its invoices as ticked rows in pomzap, and saves it
 * together with marks on the invoices it holds. A new offset is numbered, listed and marked in one
 * transaction. A stored one is saved through edit_, which weighs the state last read against the
 * window and the tables and says what to write or take over. A save has to keep the ZAPOC_FA list
 * in step with the ID_ZAPOC, ZAPOCET and Z_CASTKA fields of the invoices. Both ways of saving
 * refuse when another offset holds one of the invoices.
 */
#include "posting/zapocet.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/zapoc_fa.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/xbase/transaction.h"
#include "posting/pla_fa.h"
#include "posting/remainder.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

// Writes the three holding fields together, so that they stay in step. An empty identity with two
// zeros releases the invoice.
void mark(Table& invoices, Row invoice, const QString& offset_id, qint64 number, const Decimal& amount) {
    invoices.update(
        invoice.set(FAKTURY::ID_ZAPOC, offset_id).set(FAKTURY::ZAPOCET, number).set(FAKTURY::Z_CASTKA, amount));
}

}

const SharedEditor offset_editor("offset");

Zapocet::Zapocet(Kh& kh) : Document(kh, kh.table(ZAPOCTY::table).blank(), offset_editor), edit_(offset_editor) {
    row.set(ZAPOCTY::ZDATUM, kh.datum()).set(ZAPOCTY::KE_DNI, kh.datum());
}

bool Zapocet::nacti(const QString& id) {
    prazdna();
    pomzap.clear();
    const auto stored = id.isEmpty() ? std::nullopt : kh_.table(ZAPOCTY::table).find(ZAPOCTY::ID, id);
    if (!stored)
        return false;

    // The list is looked up by id(), so the offset's own row must be loaded first.
    load(*stored);
    take_stored_list();
    return true;
}

// Rows already offered stay in the window and only lose their ticks, then the stored entries are
// ticked. The state read at the end is the base that the next save compares with; it falls back on
// the window when the stored offset is gone or marked deleted.
void Zapocet::take_stored_list() {
    for (Row item : pomzap.rows())
        pomzap.update(item.set(POMZAP::VYBERFA, false));
    for (const Row& listed : kh_.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id()))
        tick(listed);
    edit_.read(stored_state().value_or(window_state()));
}

void Zapocet::tick(const Row& listed) {
    const QString invoice_id = listed[ZAPOC_FA::ID_FAKT];
    auto item = pomzap.first([&](const Row& offered) { return offered[POMZAP::ID] == invoice_id; });
    if (!item) {
        const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
        if (!invoice)
            kh_.stop("Faktura ID: " + invoice_id + " nebyla nalezena.");
        // When the invoice itself cannot be found, the row is made from the list entry, so that
        // the entry still has a ticked row in the window.
        item =
            pomzap.append(invoice ? offered(*invoice) : pomzap.blank().copy_from(listed).set(POMZAP::ID, invoice_id));
    }
    // The amounts of the stored entry win over those of the offered row: an invoice with 1,000
    // open that was listed with 400 shows 400 to offset.
    pomzap.update(item->set(POMZAP::VYBERFA, true)
                      .set(POMZAP::ZAPOCFA, listed[ZAPOC_FA::ZAPOCFA])
                      .set(POMZAP::ZBYFAM, listed[ZAPOC_FA::ZBYFAM]));
}

namespace {

/// An offset deleted at another station keeps its row, marked deleted.
bool is_deleted(const Row& offset) {
    return offset[ZAPOCTY::ZSTAV].trimmed() == "Smazán";
}

}

std::vector<Zapocet::ListedInvoice> Zapocet::ticked() const {
    std::vector<ListedInvoice> ticked;
    for (const Row& item : pomzap.rows([](const Row& item) { return item[POMZAP::VYBERFA]; }))
        ticked.push_back({item[POMZAP::ID].trimmed(), item});
    return ticked;
}

// Keys are trimmed here and in ticked(), so that an invoice matches whether it comes from the
// window or from the table. The stored flag tells take_stored which structure the row has.
std::vector<Zapocet::ListedInvoice> Zapocet::listed() const {
    std::vector<ListedInvoice> listed;
    for (const Row& stored : kh_.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id()))
        listed.push_back({stored[ZAPOC_FA::ID_FAKT].trimmed(), stored, true});
    return listed;
}

// The amount is read through POMZAP::ZAPOCFA from window rows and stored rows alike, so both
// structures need that field. The name joins kind and book number, as in FV-25 for kind FV and
// number 25, and is empty when the invoice is not found.
KeyedList<Zapocet::ListedInvoice> Zapocet::invoice_list() const {
    return {kh_.tx("Faktura"), &ListedInvoice::key,
            [](const ListedInvoice& listed) {
                return format(listed.row.value(POMZAP::ZAPOCFA).to_decimal(), "999 999 999 999.99").trimmed();
            },
            [this](const ListedInvoice& listed) {
                const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, listed.key);
                return invoice
                           ? (*invoice)[FAKTURY::DRUFA].trimmed() + "-" + QString::number((*invoice)[FAKTURY::SBOFA])
                           : QString();
            }};
}

EditState Zapocet::window_state() const {
    EditState state;
    state.add_fields(row).add_list(kh_.tx("Faktura"), invoice_list().entries(ticked()));
    return state;
}

// Reads the tables afresh on each call, so that it sees what other stations have saved meanwhile.
// No state means that the offset is gone or marked deleted.
std::optional<EditState> Zapocet::stored_state() const {
    const auto stored = kh_.table(ZAPOCTY::table).find(ZAPOCTY::ID, id());
    if (!stored || is_deleted(*stored))
        return std::nullopt;
    EditState state;
    state.add_fields(*stored).add_list(kh_.tx("Faktura"), invoice_list().entries(listed()));
    return state;
}

void Zapocet::take_stored(const EditMerge& merge) {
    if (const auto stored = kh_.table(ZAPOCTY::table).find(ZAPOCTY::ID, id()))
        merge.take_stored_fields(row, *stored);
    // An invoice that the other station changed or added comes as stored, one that it removed is unticked, and the
    // window's own stay ticked as they are.
    const std::vector<ListedInvoice> merged = invoice_list().merged(merge, ticked(), listed());
    // The merge above reads the ticks, so they may be cleared only after it. Stored entries then
    // go through tick, which expects the columns of ZAPOC_FA, while the window's own rows keep
    // their amounts and just get the tick back.
    for (Row item : pomzap.rows())
        if (item[POMZAP::VYBERFA])
            pomzap.update(item.set(POMZAP::VYBERFA, false));
    for (const ListedInvoice& listed : merged) {
        if (listed.stored)
            tick(listed.row);
        else if (auto item = pomzap.first([&](const Row& item) { return item[POMZAP::ID].trimmed() == listed.key; }))
            pomzap.update(item->set(POMZAP::VYBERFA, true));
    }
}

bool Zapocet::uloz() {
    if (is_stored())
        return edit_.save(kh_,
                          {
                              .window = [this] { return window_state(); },
                              .stored = [this] { return stored_state(); },
                              .take_stored = [this](const EditMerge& merge) { take_stored(merge); },
                              .write = [this](const EditMerge& merge,
                                              Transaction& transaction) { return write_changes(merge, transaction); },
                              .captions = captions,
                              .record = kh_.tx("Zápočet"),
                          });
    const bool stored = save_and_tell(kh_, "Zapocet::uloz", [this](Transaction& transaction) {
        std::vector<QString> chosen;
        for (const ListedInvoice& item : ticked())
            chosen.push_back(item.row[POMZAP::ID]);
        // Stands before the writes, so a conflict is found before a number is drawn for the
        // offset.
        if (Verdict free = invoices_are_free(transaction, chosen); !free)
            return free;
        // The window takes the offset's identity and number once it is stored, so that a save that fails keeps the
        // offset new.
        const Row stored = store_new();
        store_invoices(stored);
        transaction.after_commit([this, stored] { row = stored; });
        announce_after(kh_, transaction, stored[ZAPOCTY::ID]);
        return Verdict::stores();
    });
    if (!stored)
        return false;
    attach();
    // What has just been stored becomes the base for the next save, which then takes the merging
    // branch above.
    edit_.read(stored_state().value_or(window_state()));
    return true;
}

Verdict Zapocet::write_changes(const EditMerge& merge, Transaction& transaction) {
    // Another window may have agreed, booked or deleted the offset since it was loaded; it must stay as it is then.
    Table& offsets = kh_.table(ZAPOCTY::table);
    const auto stored = offsets.find(ZAPOCTY::ID, id());
    if (!stored || is_deleted(*stored))
        return removed_meanwhile(kh_, kh_.tx("Zápočet"));
    const Lock held = offsets.lock_record(stored->number());
    if (!held)
        return Verdict::refuses("Se zápočtem pracuje jiný uživatel.");
    // Read again under the lock, because the offset may have been agreed or booked between the
    // search and the lock. The merge then works on this fresh row, so that fields it does not take
    // from the window keep their stored values.
    Row now = offsets.read(stored->number());
    if (now[ZAPOCTY::ZSOU] || now[ZAPOCTY::ZUCT])
        return Verdict::refuses("Zápočet byl mezitím odsouhlasen, zaúčtován nebo smazán. Změny nebyly uloženy.");
    merge.write_fields(row, now);
    offsets.update(now);

    // The list: what the merge leaves out goes, and an invoice whose amount it takes from the window is written over
    // its row with what the window shows of it, or added. The other invoices stay as they are stored.
    Table& list = kh_.table(ZAPOC_FA::table);
    const auto writes = invoice_list().writes(merge, ticked(), listed());
    for (const ListedInvoice& removed : writes.removed)
        list.remove(removed.row);
    for (const auto& [written, before] : writes.written) {
        Row item = before ? before->row : list.blank();
        // The window row has an ID_ZAPOC of its own, for the offset that already held the invoice,
        // and keeps the invoice's identity in ID. Both identities are therefore set after the
        // copy.
        item.copy_from(written.row).set(ZAPOC_FA::ID_ZAPOC, id()).set(ZAPOC_FA::ID_FAKT, written.row[POMZAP::ID]);
        if (before)
            list.update(item);
        else
            list.append(item);
    }
    // The list is read again after the writes, so this holds the merged result and not just the
    // window's ticks.
    std::map<QString, Row> kept;
    for (const ListedInvoice& item : listed())
        kept.emplace(item.key, item.row);

    // Another offset may have taken an invoice of the list since the window offered it.
    std::vector<QString> listed_ids;
    for (const auto& [key, item] : kept)
        listed_ids.push_back(item[ZAPOC_FA::ID_FAKT]);
    // The merged list is known only after it has been written, so the check comes this late. A
    // refusal rolls those writes back.
    if (Verdict free = invoices_are_free(transaction, listed_ids); !free)
        return free;

    // The invoices are held by the offset as its list now says.
    Table& invoices = kh_.table(FAKTURY::table);
    // An invoice that the offset still holds but no longer lists is released: with A and B held
    // and only A kept, B is cleared.
    for (const Row& invoice : invoices.find_all(FAKTURY::ID_ZAPOC, id()))
        if (!kept.contains(invoice[FAKTURY::ID].trimmed()))
            mark(invoices, invoice, {}, 0, 0);
    // Only an invoice whose holder, number or amount differs is written: one already marked with
    // 500 is left alone, while a change to 300 is stored. An invoice that is not found is passed
    // over.
    for (const auto& [key, listed] : kept)
        if (const auto invoice = invoices.find(FAKTURY::ID, listed[ZAPOC_FA::ID_FAKT]);
            invoice && ((*invoice)[FAKTURY::ID_ZAPOC] != id() || (*invoice)[FAKTURY::ZAPOCET] != now[ZAPOCTY::ZCISLO] ||
                        (*invoice)[FAKTURY::Z_CASTKA] != listed[ZAPOC_FA::ZAPOCFA]))
            mark(invoices, *invoice, id(), now[ZAPOCTY::ZCISLO], listed[ZAPOC_FA::ZAPOCFA]);
    announce_after(kh_, transaction, id());
    return Verdict::stores();
}

// Goes through the whole list instead of stopping at the first conflict, so that one message names
// all the taken invoices and they are unticked together.
Verdict Zapocet::invoices_are_free(Transaction& transaction, const std::vector<QString>& invoice_ids) {
    QStringList taken;
    std::vector<Row> held_elsewhere;
    for (const QString& invoice_id : invoice_ids) {
        const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
        // An invoice is not in the way when it is missing, held by nobody, or held by this very
        // offset, as happens when a stored offset is saved again.
        if (!invoice || (*invoice)[FAKTURY::ID_ZAPOC].trimmed().isEmpty() || (*invoice)[FAKTURY::ID_ZAPOC] == id())
            continue;
        taken << kh_.tx("Faktura ") + invoice_named(*invoice) + kh_.tx(" je mezitím použita v zápočtu č. ") +
                     QString::number((*invoice)[FAKTURY::ZAPOCET]) + ".";
        // Only copies are changed here. The rollback action keeps its own list of them, because it
        // runs after this function has returned.
        if (auto item = pomzap.first([&](const Row& item) { return item[POMZAP::ID] == invoice_id; }))
            held_elsewhere.push_back(item->set(POMZAP::VYBERFA, false)
                                         .set(POMZAP::ID_ZAPOC, (*invoice)[FAKTURY::ID_ZAPOC])
                                         .set(POMZAP::ZAPOCET, (*invoice)[FAKTURY::ZAPOCET])
                                         .set(POMZAP::Z_CASTKA, (*invoice)[FAKTURY::Z_CASTKA]));
    }
    if (taken.isEmpty())
        return Verdict::stores();
    // The window shows them as held by the other offset, and no longer ticked, once the save is rolled back.
    transaction.on_rollback([this, held_elsewhere]() mutable {
        for (Row& item : held_elsewhere)
            pomzap.update(item);
    });
    return Verdict::refuses(taken.join("\n") + "\n\n" +
                            kh_.tx(taken.size() == 1
                                       ? "Zápočet nebyl uložen. Faktura byla v okně odznačena; zkontrolujte "
                                         "rozdíl a uložte zápočet znovu."
                                       : "Zápočet nebyl uložen. Faktury byly v okně odznačeny; zkontrolujte "
                                         "rozdíl a uložte zápočet znovu."));
}

Row Zapocet::store_new() {
    Table& settings = kh_.table(DOD::table);
    Table& offsets = kh_.table(ZAPOCTY::table);
    // The settings row is locked before its counter is read, so two stations cannot draw the same
    // number. With DCZAPOC at 41 the offset becomes 41 and the counter moves to 42; a rollback
    // undoes both.
    Row dod = lock_for_update(settings, kh_.dod());
    Row offset = row;
    offsets.append(offset.set(ZAPOCTY::ID, kh_.new_id(IdKind::Offset, offsets))
                       .set(ZAPOCTY::ZCISLO, dod[DOD::DCZAPOC])
                       .set(ZAPOCTY::ZSTAV, "Návrh"));
    settings.update(dod.add(DOD::DCZAPOC, 1));
    return offset;
}

// Releases the invoices marked with this identity, marks the ticked ones and then replaces the
// stored list. A ticked invoice that cannot be found still gets its list row, but no mark. The
// caller passes the stored row, since the window's own has no new identity or number yet.
void Zapocet::store_invoices(const Row& offset) {
    const QString id = offset[ZAPOCTY::ID];
    Table& invoices = kh_.table(FAKTURY::table);
    Table& list = kh_.table(ZAPOC_FA::table);
    for (const Row& held : invoices.find_all(FAKTURY::ID_ZAPOC, id))
        mark(invoices, held, {}, 0, 0);

    std::vector<Row> wanted;
    for (const Row& item : pomzap.rows([](const Row& item) { return item[POMZAP::VYBERFA]; })) {
        wanted.push_back(
            list.blank().copy_from(item).set(ZAPOC_FA::ID_ZAPOC, id).set(ZAPOC_FA::ID_FAKT, item[POMZAP::ID]));
        if (const auto invoice = invoices.find(FAKTURY::ID, item[POMZAP::ID]))
            mark(invoices, *invoice, id, offset[ZAPOCTY::ZCISLO], item[POMZAP::ZAPOCFA]);
    }
    rewrite_rows(list, list.find_all(ZAPOC_FA::ID_ZAPOC, id), wanted);
}

// An unknown partner gives an empty name.
QString Zapocet::zfna2() const {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, row[ZAPOCTY::ZCFM2]);
    return partner ? (*partner)[AFM::FNA1] : QString();
}

// The copy brings the columns that both structures share, then CASFA and ZBYFA are replaced by
// amounts in the invoice's currency: 100 EUR booked as 2,500 crowns shows 100. Both must be set
// after the copy, which would otherwise overwrite them.
Row Zapocet::offered(const Row& invoice) const {
    return pomzap.blank()
        .copy_from(invoice)
        .set(POMZAP::CASFA, invoice_amount(invoice).currency)
        .set(POMZAP::ZBYFA, invoice_remainder.of(invoice).currency);
}

}
