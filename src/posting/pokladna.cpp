/*
 * Loads, checks and saves cash documents, and keeps the number series and balance of their desk in
 * step with them. A new document goes from uloz into a transaction, where zapsat_novy checks it,
 * adjusts its tax fields and lets store_new write the document, its reverse-charge lines and the
 * desk. A stored one takes the separate path of store_stored. The methods work on the shared
 * `row`, and a failed check leaves its reason in kontrola_chyba for the refusal. Parts of a split
 * document skip the desk's counter and balance; akt_rozepsany works out afterwards what they leave
 * open on their head.
 */
#include "posting/pokladna.h"

#include "dictionary/pdp_zaz.h"
#include "dictionary/pokl.h"
#include "dictionary/uzivatel.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace POKLADNA;

// A crown desk answers its crowns twice, so that callers can compare in the desk's currency
// without asking which kind it is: 500 crowns give {500, 500}.
Amounts balance_of(const Row& desk) {
    return {desk[POKL::ZUSTPO], desk[desk[POKL::CIZMPO] ? POKL::ZUSTMPO : POKL::ZUSTPO]};
}

// With CISPO set, receipts and expenses share the series in CISPOP; otherwise expenses count in
// CISPOV. The answer is the field, not its value, so that it serves both for reading and for
// moving the counter.
const Field<int>& counter_of(const Row& desk, bool receipt) {
    const bool has_one_series = desk[POKL::CISPO];
    return receipt || has_one_series ? POKL::CISPOP : POKL::CISPOV;
}

ReverseChargeRecords reverse_charge_of(Kh& kh, const QString& id) {
    return {kh.table(PDP_ZAZ::table), ReverseChargeRecords::of_cash_document, id};
}

/// How the question names a reverse-charge line: by the kind of supply.
constexpr auto reverse_charge_list = "PDP";

}

bool Pokladna::nacti(const QString& id) {
    if (!load_by_id(id))
        return false;
    // Filled in the loaded row only; nothing is stored here.
    if (row[UZ_POKL] == 0)
        row.set(UZ_POKL, row[POKLADNA::UZIVATEL]);
    if (TaxKind::find(kh_, row[DDDPO]).pdp_ano)
        pdp = reverse_charge_of(kh_, id).load();
    return true;
}

bool Pokladna::zkontroluj() {
    kontrola_chyba.clear();
    const auto desk = book_.find_unit(kh_, row);
    if (!desk)
        return fail_check(book_.unknown_unit_message);
    // A revaluation moves the crowns alone.
    const bool has_amount = row[CASPOPM] != 0 || row[CASPOVM] != 0 || row[CASPOP] != 0 || row[CASPOV] != 0;
    if ((row[CASPOP] != 0 && row[CASPOV] != 0) || !has_amount)
        return fail_check("Zadejte částku do příjmu nebo výdeje.");

    // A part of a split document moves no balance: its head did.
    if (is_part())
        return !is_tax_document() || check_tax_document();
    // A new document is measured against the desk as it stands now, a stored one against the
    // balance recorded before it.
    if (!is_stored())
        row.set(CASPOZM, balance_of(*desk).currency);
    // With 300 in the desk an expense of 500 gives -200 and is refused; one of 300 leaves exactly
    // 0 and passes.
    if (row[CASPOZM] + row[CASPOPM] - row[CASPOVM] < 0)
        return fail_check("Zůstatek v pokladně je menší než nula.");
    return !is_tax_document() || check_tax_document();
}

bool Pokladna::check_tax_document() {
    const TaxKind kind = TaxKind::find(kh_, row[DDDPO]);
    if (!kind.exists)
        return fail_check("Špatný druh daňového dokladu.");
    if (kind.is_purchase && is_receipt())
        return fail_check("Daň. doklad - Pro příjem vyberte uskutečněné plnění.");
    if (!kind.is_purchase && !is_receipt())
        return fail_check("Daň. doklad - Pro výdej vyberte přijaté plnění.");

    // What the tax parts do not account for, in either direction, may reach the tolerance: 1 210
    // paid against parts of 1 209 leaves 1 to be compared with it.
    const Decimal unexplained = taxed_amount(row) - cash_tax.parts(row, kind.is_purchase && kind.vyp_dph);
    if (unexplained.rounded().abs() > TaxFields::tolerance)
        return fail_check("Chybně zadané daně - rozdíl v částkách.");
    return true;
}

bool Pokladna::uloz() {
    if (is_stored())
        return store_stored();
    return save_and_tell(kh_, "Pokladna::uloz", [this](Transaction& transaction) { return zapsat_novy(transaction); });
}

Verdict Pokladna::zapsat_novy(Transaction& transaction) {
    // Comes before the check because zkontroluj already writes to `row`, as do the steps after it.
    keep_until_commit(transaction);
    if (!zkontroluj())
        return Verdict::refuses(kontrola_chyba);
    cash_tax.normalise_return(row, row[OBDPO]);
    if (!store_new())
        return Verdict::refuses(book_.unknown_unit_message);
    announce_after(kh_, transaction, id());
    return Verdict::stores();
}

bool Pokladna::store_new() {
    const auto known = book_.find_unit(kh_, row);
    if (!known)
        return false;
    Table& documents = kh_.table(POKLADNA::table);
    Table& desks = kh_.table(POKL::table);
    Row desk = lock_for_update(desks, *known);

    take_from_unit(desk);
    // The id must exist before the reverse-charge lines are stored, as they are filed under it.
    row.set(ID, kh_.new_id(IdKind::Cash, documents));
    if (row[CVUPO] == 0)
        row.set(CVUPO, nasl_cislo());
    if (row[POKLADNA::UZIVATEL] == 0)
        row.set(POKLADNA::UZIVATEL, kh_.user().uz_cislo);
    if (row[UZ_POKL] == 0)
        row.set(UZ_POKL, row[POKLADNA::UZIVATEL]);
    // A payment of this type carries no tax of its own. The kind is emptied before with_tax and
    // reverse_charge_lines read it, so no such lines are kept either.
    if (row[TYPPO] == payment_type::invoice || row[TYPPO] == payment_type::universal)
        cash_tax.clear_amounts(row.set(DDDPO, {}));

    // Taken from the locked desk, replacing the balance that the check put into `row`.
    const Amounts before = is_part() ? Amounts{} : balance_of(desk);
    row.set(CASPOZ, before.crowns).set(CASPOZM, before.currency);
    // A new document starts wholly open; pairings reduce this remainder later.
    row.set(ZBYPO, amount().crowns).set(ZBYPOM, amount().currency);
    with_tax(row);
    reverse_charge_of(kh_, id()).store(reverse_charge_lines());
    documents.append(row);

    if (!is_part()) {
        // The counter follows the saved number even downwards, which is how a user restarts a series.
        desk.set_value(counter_of(desk, is_receipt()), row[CVUPO] + 1);
        // balance_after adds the amount to the CASPOZ and CASPOZM set above, so those must be set
        // first: 300 before and an expense of 120 leave 180.
        desks.update(desk.set(POKL::ZUSTPO, balance_after().crowns).set(POKL::ZUSTMPO, balance_after().currency));
    }
    return true;
}

void Pokladna::derive(Row& fields) const {
    Payment::derive(fields);
    if (!fields[CIZMPO])
        fields.set(CASPOZM, fields[CASPOZ]).set(CASPOPM, fields[CASPOP]).set(CASPOVM, fields[CASPOV]);
}

bool Pokladna::keeps_reverse_charge() const {
    return row[PDP_ANO] && is_tax_document() && TaxKind::find(kh_, row[DDDPO]).pdp_ano;
}

// The mark can be taken away here but not gained, since keeps_reverse_charge itself requires it. A
// document whose kind no longer allows reverse charge loses both mark and lines.
void Pokladna::with_tax(Row& wanted) const {
    wanted.set(PDP_ANO, keeps_reverse_charge());
}

ReverseChargeLines Pokladna::reverse_charge_lines() const {
    return keeps_reverse_charge() ? lines_with_base(pdp) : ReverseChargeLines{};
}

// The stored side is read from the table; the edited side is what a save would write, so lines
// that the document may not keep already count as gone.
std::map<QString, EditState::Entries> Pokladna::lists(bool stored) const {
    return {
        {reverse_charge_list, reverse_charge_entries(reverse_charge_list, stored ? reverse_charge_of(kh_, id()).load()
                                                                                 : reverse_charge_lines())}};
}

// Merges into `pdp` in memory, whereas write_lists merges the same two sides into the table.
void Pokladna::take_stored_lists(const EditMerge& merge) {
    pdp =
        merged_reverse_charge(merge, reverse_charge_list, reverse_charge_lines(), reverse_charge_of(kh_, id()).load());
}

void Pokladna::write_lists(const EditMerge& merge) {
    const ReverseChargeRecords records = reverse_charge_of(kh_, id());
    records.store(merged_reverse_charge(merge, reverse_charge_list, reverse_charge_lines(), records.load()));
}

// Only proposes: the counter moves in store_new. An unset counter or an unknown desk gives 1.
int Pokladna::nasl_cislo() const {
    const auto desk = book_.find_unit(kh_, row);
    return desk ? std::max((*desk)[counter_of(*desk, is_receipt())], 1) : 1;
}

Amounts Pokladna::balance_after() const {
    return is_part() ? Amounts{} : Amounts{row[CASPOZ], row[CASPOZM]} + amount();
}

bool Pokladna::akt_rozepsany() {
    Table& documents = kh_.table(POKLADNA::table);
    Transaction transaction(kh_.session());
    const auto head = documents.find(ID, id());
    if (!head)
        return false;

    // Counted anew from the head's full amount, so repeated calls agree: a head of 1 000 with
    // parts of 600 and 250 has 150 left.
    Amounts left = book_.amount(*head);
    for (const Row& part : documents.find_all(IDH, id()))
        left = left - book_.amount(part);
    // A rate of 0 or 1 means crowns, and then the remainder is built from the crowns alone.
    const bool has_rate = (*head)[KURSPO] != 0 && (*head)[KURSPO] != 1;

    // Changed as a copy, because take_changes needs the head both before and after, once the
    // commit is done.
    Row updated = *head;
    cash_remainder.set(updated, has_rate ? left : Amounts::domestic(left.crowns));
    documents.update(updated);
    commit(transaction);
    take_changes(*head, updated);
    return true;
}

Decimal taxed_amount(const Row& document) {
    return document[CASPOP] + document[CASPOV];
}

// A number without a user record still gives a readable name, such as "Uživ.č.7".
QString jmeno_uz(Kh& kh, int user) {
    if (user == 0)
        return {};
    const auto found = kh.table(vorn::UZIVATEL::table).find(vorn::UZIVATEL::JM_CISLO, user);
    return found ? (*found)[vorn::UZIVATEL::JM_UZIV].trimmed() : "Uživ.č." + QString::number(user);
}

}
