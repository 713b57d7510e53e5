/*
 * Lists, opens, saves and deletes the filters of one list. Ids carry the kind: negative ones index
 * filtryp_, 0 is a new filter, and positive ones are shared by the FILTRY rows of a stored filter,
 * one row for each condition. The fields have to be added with napln before a stored filter is
 * opened, since otevrit matches conditions to them by expression and records their position in the
 * list.
 */
#include "ui/logic/kh_filtr.h"

#include "dictionary/filtry.h"
#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

// Numbers keep two decimals, so 1.239 is stored as 1.24. A logical value is stored as empty text
// and comes back from from_stored as the field's blank.
QString as_stored(const Value& value) {
    if (value.is_number())
        return value.to_decimal().rounded(2).to_string();
    return value.is_logical() ? QString() : value.to_text().trimmed();
}

// The stored text carries no type of its own; the field's blank value decides how it is read.
Value from_stored(const QString& stored, const Value& blank) {
    if (blank.is_number())
        return number_from_text(stored);
    if (blank.is_date())
        return date_from_text(stored);
    return blank.is_text() ? Value(stored.trimmed()) : blank;
}

std::vector<RecordNumber> deleted_records(const Table& table) {
    return table.record_numbers([](const Row& row) { return row.is_deleted(); }, {}, Deleted::Shown);
}

}

// Appending keeps the numbers of the fields already there, which slots refer to by position.
void KhFiltr::napln(const std::vector<FilterField>& fields) {
    fields_.insert(fields_.end(), fields.begin(), fields.end());
}

void KhFiltr::naplnp(const QString& description, RowFilter condition) {
    filtryp_.push_back({std::move(condition), description});
}

std::vector<KhFiltr::Entry> KhFiltr::nast_filtry() const {
    std::vector<Entry> entries;
    // The size is taken before the entry is added, so the ids run -1, -2, -3, and "VŠE" is -1.
    for (const Selection& offered : filtryp_)
        entries.push_back({offered.podmp, -int(entries.size()) - 1});
    if (const Table* table = kh_.use(FILTRY::table)) {
        // The row at position 1 stands for the whole filter, so one with three conditions is
        // listed once.
        const auto heads_filter = [&](const Row& row) { return row[FILTRY::POZICE] == 1 && row[FILTRY::FORM] == form; };
        for (const Row& row : table->rows(heads_filter, {FILTRY::NAZEV}))
            entries.push_back({row[FILTRY::NAZEV], row[FILTRY::ID]});
    }
    entries.push_back({"Zadat nový filtr", 0});
    return entries;
}

// Reverses the numbering of nast_filtry: -1 gives index 0 and -3 gives index 2. A negative id is
// not checked against the size, so it has to come from that list.
Selection KhFiltr::selection(int id) const {
    return id < 0 ? filtryp_[-id - 1] : generuj(otevrit(id), fields_);
}

UserFilter KhFiltr::otevrit(int id) const {
    UserFilter filter;
    const Table* table = id == 0 ? nullptr : kh_.use(FILTRY::table);
    if (!table)
        return filter;
    for (const Row& row : table->find_all(FILTRY::ID, id)) {
        const int position = row[FILTRY::POZICE];
        if (row[FILTRY::FORM] != form || position < 1 || position > UserFilter::slot_count)
            continue;
        // Set as soon as one row fits, even if its field is gone; an id still 0 tells ulozit that
        // nothing is stored.
        filter.id = id;
        // Read before the field is looked up, so the name and negation survive when the first
        // condition has to be dropped.
        if (position == 1) {
            filter.nazev = row[FILTRY::NAZEV];
            filter.negace = row[FILTRY::NEGACE];
        }
        const auto field = std::ranges::find_if(fields_, [&](const FilterField& offered) {
            return offered.expression.compare(row[FILTRY::POLE].trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (field == fields_.end())
            continue;
        // Fields are counted from 1 in a slot, so the first one offered gives 1; ulozitp subtracts
        // it again.
        filter.slots[position - 1] = {Joiner(row[FILTRY::SPOJKA]),
                                      int(field - fields_.begin()) + 1,
                                      relation_of_symbol(row[FILTRY::RELACE]),
                                      from_stored(row[FILTRY::HODNOTA1], field->value.blank()),
                                      from_stored(row[FILTRY::HODNOTA2], field->value.blank()),
                                      row[FILTRY::DOTAZ1]};
    }
    return filter;
}

void KhFiltr::ulozit(UserFilter& filter, bool as_new) {
    Table* table = kh_.use(FILTRY::table);
    // The header lock keeps two stations from drawing the same id.
    const Lock lock = table ? kh_.rlock0(*table) : Lock();
    // A missing table ends here too, and the caller's filter stays as it was.
    if (!lock)
        return;

    // Work goes on in a copy, so the caller sees the new id only after the commit.
    UserFilter stored = filter;
    // The filter may have been deleted meanwhile, and its id given to one of another list.
    if (as_new || otevrit(stored.id).id == 0) {
        // The highest id is taken over all lists: after 41 comes 42, and an empty table starts at
        // 1.
        const auto highest = table->find_highest(FILTRY::ID);
        stored.id = (highest ? (*highest)[FILTRY::ID] : 0) + 1;
    }
    // Removing the old rows and writing the new ones belong together; a filter without conditions
    // ends with the removal.
    Transaction transaction(kh_.session());
    smazat(stored.id);
    // Collected after smazat, so that records it has just given up can be used again.
    const std::vector<RecordNumber> reusable = deleted_records(*table);
    for (int index = 0; index < stored.pocet_podm(); ++index) {
        const bool reuses = index < int(reusable.size());
        if (reuses)
            table->set_deleted(reusable[index], false);
        // A reused record is undeleted first and then read, so the row written back carries its
        // record number and goes through update.
        Row row = reuses ? table->read(reusable[index]) : table->blank();
        ulozitp(stored, index, row);
        if (reuses)
            table->update(row);
        else
            table->append(row);
    }
    transaction.commit();
    filter = stored;
}

void KhFiltr::ulozitp(const UserFilter& filter, int index, Row& row) const {
    const FilterSlot& slot = filter.slots[index];
    const FilterField& field = fields_[slot.pole - 1];
    // The second value counts only for a range of numbers or dates; otherwise a blank is stored in
    // its place.
    const bool is_range = slot.relace == Relation::Within && !field.value.blank().is_text();
    row.set(FILTRY::FORM, form)
        .set(FILTRY::ID, filter.id)
        .set(FILTRY::NAZEV, filter.nazev)
        .set(FILTRY::POZICE, index + 1)
        .set(FILTRY::NEGACE, filter.negace)
        .set(FILTRY::SPOJKA, int(slot.spojka))
        .set(FILTRY::POLE, field.expression)
        .set(FILTRY::RELACE, relation_symbol(slot.relace))
        .set(FILTRY::HODNOTA1, as_stored(slot.hodnota1))
        .set(FILTRY::HODNOTA2, as_stored(is_range ? slot.hodnota2 : field.value.blank()))
        .set(FILTRY::DOTAZ1, slot.dotaz);
    // The texts describing the filter as a whole go into its first row alone.
    if (index == 0)
        row.set(FILTRY::PODMINKA, condition_text(filter, fields_)).set(FILTRY::NAPIS, generuj(filter, fields_).podmp);
}

// Both id and form have to match, so a filter of another list under the same id is left alone.
void KhFiltr::smazat(int id) {
    Table* table = kh_.use(FILTRY::table);
    if (!table)
        return;
    Transaction transaction(kh_.session());
    table->remove_where([&](const Row& row) { return row[FILTRY::ID] == id && row[FILTRY::FORM] == form; });
    transaction.commit();
}

}
