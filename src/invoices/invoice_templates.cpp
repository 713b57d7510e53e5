/*
 * Lists invoice templates, loads one into an invoice, saves one and deletes one. A template is a
 * head row in FA_VZORY plus posting lines in DO_VZORY, whose KODDO holds the head's KODFA. The
 * constructor reads the list once; after that, remove and save change items_ themselves, and only
 * after their transaction has committed. The three actions go through chosen() and then find the
 * head again by its code, because the list may be older than the shared table.
 */
#include "invoices/invoice_templates.h"

#include "dictionary/do_vzory.h"
#include "dictionary/drufakt.h"
#include "dictionary/fa_vzory.h"
#include "frame/kh.h"
#include "posting/faktura.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// Copied both ways, by save into the template and by load into the invoice, so a field added here
// must exist under the same name in both tables.
const AnyField copied[] = {DRUFA,  ANUFA, ZALOHOVA, STRFA,  ZAKFA,  CISFA,  CFMFA,  ICOFA,  AD1FA,  AD2FA,
                           UCTFA,  SPEFA, PLCFA,    PRIFA,  DUZPFA, DATFA,  CIZMFA, MENAFA, KURSFA, CASFA,
                           CASMFA, DDDFA, CASFA0,   CASFA1, CASFA2, DANFA1, DANFA2, ZALFA,  ZUCFA};

QString none() {
    return "Žádná šablona";
}

bool same_name(const QString& one, const QString& other) {
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

}

// When only_kind is given it alone filters the list and the side is not compared; side_ is still
// stamped on what save stores.
InvoiceTemplates::InvoiceTemplates(Kh& kh, const QString& side, const QString& only_kind) : kh_(kh), side_(side) {
    for (const Row& row : kh.table(FA_VZORY::table)
                              .rows(
                                  [&](const Row& row) {
                                      return only_kind.isEmpty() ? row[FA_VZORY::SMEFA] == side
                                                                 : row[FA_VZORY::DRUFA] == only_kind;
                                  },
                                  {FA_VZORY::NAZEV}))
        items_.push_back({row[FA_VZORY::NAZEV].trimmed(), row[FA_VZORY::KODFA]});
    // The list keeps at least one row: the placeholder has an empty code, which chosen() treats as
    // no choice.
    if (items_.empty())
        items_.push_back({kh.tx(none()), {}});
}

const InvoiceTemplates::Item* InvoiceTemplates::chosen() const {
    return selected >= 0 && selected < int(items_.size()) && !items_[size_t(selected)].code.isEmpty()
               ? &items_[size_t(selected)]
               : nullptr;
}

bool InvoiceTemplates::load(Faktura& invoice) {
    const Item* item = chosen();
    if (!item)
        return false;
    const auto stored = kh_.table(FA_VZORY::table).find(FA_VZORY::KODFA, item->code);
    // A template deleted in the meantime ends here without the question being asked.
    if (!stored || !kh_.ask(kh_.tx("Přepsat aktuální údaje šablonou ") + item->name + " ?"))
        return false;

    for (const AnyField& field : copied)
        invoice.row.set_value(field, stored->value(field.name));
    // Looked up only after the copy, because DRUFA is now the template's. The kind's present
    // account replaces the copied one, except that a ZALOHOVA template keeps its own; a kind that
    // no longer exists gives account 0.
    const auto kind = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, invoice[DRUFA]);
    if (!kind)
        invoice.set(ANUFA, 0);
    else if (!(*stored)[FA_VZORY::ZALOHOVA])
        invoice.set(ANUFA, (*kind)[DRUFAKT::UCTFA]);
    invoice.look_up_names();
    if (!kind)
        invoice.set(FAKTURA::DRNFA, "???");

    invoice.doklad.zap();
    for (const Row& line : kh_.table(DO_VZORY::table).find_all(DO_VZORY::KODDO, item->code)) {
        const RecordNumber before = invoice.doklad.lines.record_count();
        invoice.doklad.pridej_radek({line[DO_VZORY::UCET], line[DO_VZORY::STR], line[DO_VZORY::ZAK]},
                                    line[DO_VZORY::MD], line[DO_VZORY::DAL], line[DO_VZORY::SPARZN]);
        // The count shows whether pridej_radek added a row. Without this check the note of a line
        // that was not added would overwrite the note of the line before it.
        if (invoice.doklad.lines.record_count() > before) {
            Row added = invoice.doklad.lines.read(invoice.doklad.lines.record_count());
            invoice.doklad.lines.update(added.set(DOKLAD::POZN, line[DO_VZORY::POZN]));
        }
    }
    if (invoice.doklad.lines.record_count() > 0) {
        Row first = invoice.doklad.lines.read(1);
        invoice.doklad.lines.update(first.set(DOKLAD::ZAMK, true));
    }
    return true;
}

bool InvoiceTemplates::remove() {
    const Item* item = chosen();
    if (!item)
        return false;
    Table& templates = kh_.table(FA_VZORY::table);
    const auto stored = templates.find(FA_VZORY::KODFA, item->code);
    if (!stored || !kh_.ask(kh_.tx("Vymazat ze šablon: ") + item->name + " ?"))
        return false;
    // Head and lines go in one transaction, so no lines are left behind under a code without a
    // head.
    Transaction transaction(kh_.session());
    templates.remove(*stored);
    remove_rows(kh_.table(DO_VZORY::table), kh_.table(DO_VZORY::table).find_all(DO_VZORY::KODDO, item->code));
    transaction.commit();
    // item points into items_, so it must not be read from here on.
    if (items_.size() == 1)
        items_[0] = {kh_.tx(none()), {}};
    else
        items_.erase(items_.begin() + selected);
    selected = 0;
    return true;
}

bool InvoiceTemplates::save(const Faktura& invoice, bool as_new) {
    const Item* item = chosen();
    // With nothing chosen, item is null and the save has to be a new template; the later uses of
    // item depend on this.
    as_new = as_new || !item;
    const auto typed =
        kh_.prompts().ask_text({.label = kh_.tx(as_new ? "Zadejte název nové šablony" : "Zadejte název šablony"),
                                .title = kh_.tx("Uložit"),
                                .initial = as_new ? QString() : item->name});
    const QString name = typed ? typed->trimmed() : QString();
    if (name.isEmpty())
        return kh_.refuse(kh_.tx("Zadejte název šablony."));

    Table& templates = kh_.table(FA_VZORY::table);
    // Compares with the templates of both sides and all kinds, ignoring case and outer spaces.
    // When overwriting, the template's own row is exempt, so it may keep its name.
    const auto clash = templates.first([&](const Row& row) {
        return same_name(row[FA_VZORY::NAZEV], name) && (as_new || row[FA_VZORY::KODFA] != item->code);
    });
    if (clash)
        return kh_.refuse(kh_.tx("Šablona s tímto názvem již existuje."));

    const auto stored = as_new ? std::nullopt : templates.find(FA_VZORY::KODFA, item->code);
    if (!as_new && !stored) {
        kh_.stop(kh_.tx("Nebyl nalezen vybraný vzor ve FA_VZORY.DBF"));
        return false;
    }
    Transaction transaction(kh_.session());
    // A new head gets a fresh code; an overwritten one keeps its code, under which its old lines
    // are found.
    Row row = as_new ? templates.append(templates.blank().set(FA_VZORY::KODFA, kh_.khsys3()))
                     : lock_for_update(templates, *stored);
    row.set(FA_VZORY::NAZEV, name).set(FA_VZORY::SMEFA, side_);
    for (const AnyField& field : copied)
        row.set_value(field.name, invoice.row.value(field));
    templates.update(row);
    store_lines(row[FA_VZORY::KODFA], invoice);
    transaction.commit();

    // A new template replaces the placeholder or goes to the end of the list, out of name order
    // until the list is built again.
    if (as_new) {
        if (items_.size() == 1 && items_[0].code.isEmpty())
            items_[0] = {row[FA_VZORY::NAZEV].trimmed(), row[FA_VZORY::KODFA]};
        else
            items_.push_back({row[FA_VZORY::NAZEV].trimmed(), row[FA_VZORY::KODFA]});
    } else {
        items_[size_t(selected)].name = row[FA_VZORY::NAZEV].trimmed();
    }
    return true;
}

// Runs inside the transaction of save. An invoice without ZUCFA gives an empty set of wanted
// lines, and lines with neither account nor amount are left out. KODDO is set after copy_from, so
// the template's code wins over a copied value.
void InvoiceTemplates::store_lines(const QString& code, const Faktura& invoice) {
    Table& lines = kh_.table(DO_VZORY::table);
    std::vector<Row> wanted;
    if (invoice[ZUCFA])
        for (const Row& line : invoice.doklad.lines.rows())
            if (line[DOKLAD::UCET] != 0 || line[DOKLAD::MD] != 0 || line[DOKLAD::DAL] != 0)
                wanted.push_back(lines.blank().copy_from(line).set(DO_VZORY::KODDO, code));
    rewrite_rows(lines, lines.find_all(DO_VZORY::KODDO, code), wanted);
}

}
