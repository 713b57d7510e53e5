// Storing, booking and posting an invoice.

#include "dictionary/dod.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "frame/kh.h"
#include "frame/merge_text.h"
#include "posting/faktura.h"
#include "posting/pokladna.h"
#include "posting/stored_rows.h"
#include "posting/tax_fields.h"

namespace vorn {

using namespace FAKTURY;

namespace {

// These two names key the lists of the merge, so lists, take_stored_lists and write_lists must all
// use the same ones.
constexpr auto reverse_charge_list = "PDP";
constexpr auto staged_line_caption = "Řádek";

}

// The kind is looked up before anything is written, because store_into needs it to prepare a new
// invoice and does not check it again.
Verdict Faktura::zapsat_novou() {
    const auto kind = find_kind();
    if (!kind)
        return Verdict::refuses("FAKTURA - uložení - chybný druh faktury.");
    store_into(kh_.table(fr ? entry_file_.invoices : FAKTURY::table), kind);
    return Verdict::stores();
}

bool Faktura::uloz(const StoredSave& how) {
    if (!is_stored())
        return save_and_tell(kh_, "Faktura::uloz", [this](Transaction&) { return zapsat_novou(); });
    enter_telling_save(kh_, "Faktura::uloz");
    if (!prepare_stored())
        return refuse_gone();
    return store_merged(stored_save(how));
}

Verdict Faktura::zapsat(Transaction& transaction) {
    if (!is_stored())
        return zapsat_novou();
    if (!prepare_stored())
        return gone();
    const StoredSave plain;
    return write_merged(transaction, stored_save(plain));
}

// The record is looked for first, so a vanished invoice leaves the row as the user typed it. A
// staged invoice gets its link code here at the latest, since write_lists puts that code on every
// line it writes. Only a booked one has PDP_ANO corrected by its kind of tax document; a staged
// one keeps the flag as entered.
bool Faktura::prepare_stored() {
    if (!kh_.table(home()).find(ID, id()))
        return false;
    invoice_tax.normalise_return(row, row[OBDFA]);
    complete_amounts();
    if (fr && row[FAKTURYR::KODFA].isEmpty())
        row.set(FAKTURYR::KODFA, kh_.unique_name());
    if (!fr)
        row.set(PDP_ANO, applies_reverse_charge());
    return true;
}

// `wanted` and `refused` given by the caller replace the defaults, while `follow` is added to the
// one here and runs after it, so it already sees the new MUC and ZUCFA.
Document::StoredSave Faktura::stored_save(const StoredSave& how) {
    // Another station may book or delete it between the look and the save; the save then writes nothing.
    // The fields that only the window has, such as the names that it looks up, are neither merged nor written.
    const auto stored_fields = [this] { return Row(kh_.table(home()).schema(), row); };
    return {.wanted = how.wanted ? how.wanted : std::function<Row()>(stored_fields),
            .follow =
                [this, also = how.follow](const EditMerge& merge, const Row& before, Row& after) {
                    if (fr) {
                        // Judged by the merged lines, not by those in the window: another station
                        // may have added the first line or removed the last one.
                        const bool posted = !merged_staged_lines(merge).empty();
                        after.set(FAKTURYR::MUC, posted).set(ZUCFA, posted);
                    }
                    return also ? also(merge, before, after) : Verdict::stores();
                },
            .refused = how.refused ? how.refused : std::function<Verdict()>([this] { return gone(); })};
}

/// A staged invoice that another station has booked meanwhile is told with its place in the book; one removed, as
/// removed.
bool Faktura::refuse_gone() {
    return gone().tell(kh_);
}

// There are three outcomes, tried in this order: a staged invoice found in the book was booked
// meanwhile; a record still in its table is held by another station; otherwise it was removed. The
// book is asked first because a booked invoice is also missing from the entry file and would be
// reported as removed.
Verdict Faktura::gone() {
    const auto booked = fr ? booked_from_staging() : std::nullopt;
    if (!booked && kh_.table(home()).find(ID, id()))
        return Verdict::refuses(kh_.tx("Záznam právě mění jiná stanice. Zkuste uložit za chvíli."),
                                kh_.tx("Uložení dat"));
    if (!booked)
        return removed_meanwhile(kh_, kh_.tx(record_name()));
    const Row& invoice = *booked;
    const QString by = jmeno_uz(kh_, invoice[FAKTURY::UZIVATEL]);
    return Verdict::refuses(kh_.tx("Faktura byla mezitím zaúčtována do knihy faktur") +
                            (by.isEmpty() ? QString() : kh_.tx(" uživatelem ") + by) + ": " + invoice[DRUFA].trimmed() +
                            "-" + QString::number(invoice[SBOFA]) + kh_.tx(", období ") +
                            QString::number(invoice[OBDFA]) + ".\n" +
                            kh_.tx("Oprava nebyla uložena. Opravte fakturu v knize faktur."));
}

/// Booking takes all of a staged invoice but its identity, so the book's invoice is the one with its partner, kind,
/// number and amount.
std::optional<Row> Faktura::booked_from_staging() const {
    // The values as loaded are compared, since the user may have changed the partner, kind, number
    // or amount in `row` since then. The first match in the book is taken.
    const Row& staged = *as_loaded();
    for (const Row& invoice : kh_.table(FAKTURY::table).find_all(CISFA, staged[CISFA]))
        if (invoice[SMEFA] == staged[SMEFA] && invoice[DRUFA] == staged[DRUFA] && invoice[CFMFA] == staged[CFMFA] &&
            invoice[CASFA] == staged[CASFA])
            return invoice;
    return std::nullopt;
}

// `kind` may be empty only for an invoice that is already stored, because it is dereferenced for a
// new one. The row is appended last: the steps before it still fill in its identity, link code,
// amounts and flags.
bool Faktura::store_into(Table& home, const std::optional<Row>& kind) {
    Transaction transaction(kh_.session());
    if (!is_stored()) {
        // Must come before prepare_new, which already changes the row, so that a rollback can
        // restore what the user had.
        keep_until_commit(transaction);
        prepare_new(*kind);
    }
    // Works with the period that prepare_new may just have raised.
    invoice_tax.normalise_return(row, row[OBDFA]);
    complete_amounts();
    if (fr)
        store_staged_parts();
    else
        store_reverse_charge(row);

    // The blank record is overwritten in place and so keeps its record number; otherwise the
    // invoice goes to a new record.
    if (fr && into_record) {
        Row place = home.read(*into_record);
        home.update(place.copy_from(row));
    } else {
        home.append(row);
    }
    commit(transaction);
    return true;
}

void Faktura::prepare_new(const Row& kind) {
    // An advance invoice keeps an account that it already has; every other invoice takes the
    // account of its kind.
    if (!row[ZALOHOVA] || row[ANUFA] == 0)
        row.set(ANUFA, kind[DRUFAKT::UCTFA]);
    // The period is raised to the current one but not lowered, and this has to precede sb_cislo,
    // because numbers by month are built from OBDFA.
    row.set(OBDFA, std::max(row[OBDFA], obdobi_faktur())).set(FAKTURY::UZIVATEL, kh_.user().uz_cislo);
    invoice_remainder.set(row, amount());

    // A new invoice must not share the lines of the one it was copied or booked from. A staged one
    // gets a fresh code in store_staged_parts; a booked one needs none, as its records hang on the
    // identity.
    row.set(FAKTURYR::KODFA, {});
    if (fr) {
        // An issued document gives the staged invoice its own identity.
        if (id().isEmpty())
            row.set(ID, kh_.new_id(IdKind::Staged, kh_.table(entry_file_.invoices)));
        return;
    }
    if (!keeps_its_number())
        sb_cislo(Counter::Advance);
    // Set before the reverse-charge lines are stored, since for a booked invoice they are filed
    // under this identity.
    row.set(ID, kh_.new_id(is_received() ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice, kh_.table(FAKTURY::table)));
}

// An invoice without CIZMFA gets its currency fields from the crown ones, whatever they held, with
// rate 1. ZRUFA follows the full amount while the invoice is staged and the unpaid remainder once
// it is booked, so it has to be set after both are final.
void Faktura::complete_amounts() {
    if (!row[CIZMFA])
        row.set(MENAFA, crown_currency).set(KURSFA, 1).set(CASMFA, row[CASFA]).set(ZBYFAM, row[ZBYFA]);
    row.set(ZRUFA, (fr ? amount() : remainder()).is_zero());
    // An advance invoice is never posted, so it must not wait for that.
    if (row[ZALOHOVA])
        row.set(ZUCFA, true);
}

// The link code comes first, because the lines and the reverse-charge records are both stored
// under it. Lines without an amount are not stored, so an invoice that has only such lines ends up
// with MUC and ZUCFA false.
void Faktura::store_staged_parts() {
    if (row[FAKTURYR::KODFA].isEmpty())
        row.set(FAKTURYR::KODFA, kh_.unique_name());

    Table& lines = kh_.table(entry_file_.lines);
    std::vector<Row> wanted;
    for (const Row& line : doklad.lines.rows(has_amount))
        wanted.push_back(lines.blank().copy_from(line).set(DOKLFR::KODDO, row[FAKTURYR::KODFA]));
    rewrite_rows(lines, staged_lines(), wanted);
    row.set(FAKTURYR::MUC, !wanted.empty()).set(ZUCFA, !wanted.empty());

    ReverseChargeLines kept = row[PDP_ANO] ? pdp : ReverseChargeLines{};
    std::erase_if(kept, [](const ReverseChargeLine& line) { return line.zaklad == 0 && line.mnozst == 0; });
    reverse_charge().store(kept);
}

void Faktura::store_reverse_charge(Row& booked) {
    booked.set(PDP_ANO, applies_reverse_charge());
    reverse_charge().store(reverse_charge_lines());
}

// Answers false at once for an invoice that was not loaded from a record, since there is nothing
// to merge with.
bool Faktura::uloz_dph(std::initializer_list<AnyField> also) {
    enter_telling_save(kh_, "Faktura::uloz_dph");
    if (!as_loaded())
        return false;
    invoice_tax.normalise_return(row, row[OBDFA]);
    // Only the VAT and the fields named are written, so that what another station stored in the others stays.
    const std::vector<AnyField> fields(also);
    return store_merged({.wanted =
                             [this, fields] {
                                 // Starting from the record as loaded makes every field outside
                                 // the VAT and `also` look unchanged to the merge, even if the
                                 // window holds another value.
                                 Row wanted = *as_loaded();
                                 invoice_tax.copy(row, wanted);
                                 for (const AnyField& field : fields)
                                     wanted.set_value(field, row.value(field));
                                 wanted.set(PDP_ANO, applies_reverse_charge());
                                 return Row(kh_.table(FAKTURY::table).schema(), wanted);
                             },
                         .refused = [] { return Verdict::refuses({}); }});
}

// The flag alone is not enough: after a change to a kind of tax document without reverse charge,
// the lines still in `pdp` are not stored.
bool Faktura::applies_reverse_charge() const {
    return row[PDP_ANO] && TaxKind::find(kh_, row[DDDFA]).pdp_ano;
}

// The two homes filter differently. A staged line goes only when both base and quantity are zero,
// so one with quantity 5 and base 0 waits there to be completed; a booked invoice keeps what
// lines_with_base returns, and nothing at all when reverse charge does not apply.
ReverseChargeLines Faktura::reverse_charge_lines() const {
    if (!fr)
        return applies_reverse_charge() ? lines_with_base(pdp) : ReverseChargeLines{};
    ReverseChargeLines kept = row[PDP_ANO] ? pdp : ReverseChargeLines{};
    std::erase_if(kept, [](const ReverseChargeLine& line) { return line.zaklad == 0 && line.mnozst == 0; });
    return kept;
}

std::vector<Row> Faktura::typed_staged_lines() const {
    return doklad.lines.rows(has_amount);
}

// A window line loaded from record 12 carries 12 in PRECN, and the stored line is record 12
// itself, so both get the same key and the merge can pair them. Reading number() of a window line
// would give its place in `doklad` instead.
std::vector<Faktura::StagedLine> Faktura::keyed_staged_lines(const std::vector<Row>& lines, bool stored) {
    std::vector<qint64> records;
    for (const Row& line : lines)
        records.push_back(stored ? qint64(line.number()) : qint64(line[DOKLAD::PRECN]));
    const std::vector<QString> keys = record_keys(records);
    std::vector<StagedLine> keyed;
    for (size_t place = 0; place < lines.size(); ++place)
        keyed.push_back({lines[place], keys[place]});
    return keyed;
}

KeyedList<Faktura::StagedLine> Faktura::staged_line_list() const {
    // A line's text is left out where loading it drops the text.
    const bool texts = kh_.dod()[DOD::ED_POZN];
    return {staged_line_caption, &StagedLine::key, [texts](const StagedLine& keyed) {
                QStringList shown;
                for (const AnyField& field : std::initializer_list<AnyField>{DOKLFR::UCET, DOKLFR::STR, DOKLFR::ZAK,
                                                                             DOKLFR::MD, DOKLFR::DAL, DOKLFR::SPARZN})
                    shown << merge_text(keyed.line, field);
                if (texts)
                    shown << merge_text(keyed.line, DOKLFR::POZN);
                return shown.join(' ');
            }};
}

// The entry file is read again on each call, so the result reflects what other stations have
// stored by then.
std::vector<Faktura::StagedLine> Faktura::merged_staged_lines(const EditMerge& merge) const {
    return staged_line_list().merged(merge, keyed_staged_lines(typed_staged_lines(), false),
                                     keyed_staged_lines(staged_lines(), true));
}

// With `stored` the lists come from the tables, otherwise from the window as a save would write
// them. Posting lines take part only while the invoice is staged, because the entry file holds
// none for a booked one.
std::map<QString, EditState::Entries> Faktura::lists(bool stored) const {
    std::map<QString, EditState::Entries> listed = {
        {reverse_charge_list,
         reverse_charge_entries(reverse_charge_list, stored ? reverse_charge().load() : reverse_charge_lines())}};
    if (fr)
        listed[staged_line_caption] =
            staged_line_list().entries(keyed_staged_lines(stored ? staged_lines() : typed_staged_lines(), stored));
    return listed;
}

void Faktura::take_stored_lists(const EditMerge& merge) {
    pdp = merged_reverse_charge(merge, reverse_charge_list, reverse_charge_lines(), reverse_charge().load());
    if (!fr)
        return;
    // A line that the window keeps stays as it is typed; one taken as stored comes with its record.
    const std::vector<StagedLine> merged = merged_staged_lines(merge);
    // Cleared only after the merge, which still reads the window's lines from `doklad`.
    doklad.zap();
    for (const StagedLine& taken : merged) {
        // The PRECN field tells the origin: lines of the window have it and are copied whole,
        // while a row of the entry file lacks it and goes through add_stored_line, as on loading.
        Row line = taken.line.has_field(DOKLAD::PRECN) ? doklad.lines.append(doklad.lines.blank().copy_from(taken.line))
                                                       : doklad.add_stored_line(taken.line);
        doklad.lines.update(line.set(DOKLAD::ZAMK, line.number() == 1));
    }
}

void Faktura::write_lists(const EditMerge& merge) {
    const ReverseChargeRecords records = reverse_charge();
    records.store(merged_reverse_charge(merge, reverse_charge_list, reverse_charge_lines(), records.load()));
    if (!fr)
        return;
    // Each line is written over its own record, so that a line that another station changed or removed is never
    // taken for another.
    Table& lines = kh_.table(entry_file_.lines);
    const auto writes = staged_line_list().writes(merge, keyed_staged_lines(typed_staged_lines(), false),
                                                  keyed_staged_lines(staged_lines(), true));
    for (const StagedLine& removed : writes.removed)
        lines.remove(removed.line);
    // Three cases arise. A line whose record 12 is still there has `before` and updates it; a
    // newly typed line, its key starting with '+', is appended; a line kept here whose record 12
    // was removed elsewhere tries to take 12 back and is appended if that fails.
    for (const auto& [written, before] : writes.written) {
        // A line kept here that another station removed takes its record back, and with it its place.
        const std::optional<Row> taken_back = before || written.key.startsWith('+')
                                                  ? std::nullopt
                                                  : take_back(lines, written.key.toLongLong(), [this](const Row& line) {
                                                        // The record is accepted only if it carried this
                                                        // invoice's link code, so that another invoice's
                                                        // line is not overwritten.
                                                        return line[DOKLFR::KODDO] == row[FAKTURYR::KODFA];
                                                    });
        Row line = before ? before->line : taken_back ? *taken_back : lines.blank();
        // The link is set after the copy, which could otherwise bring in an empty or foreign code.
        line.copy_from(written.line).set(DOKLFR::KODDO, row[FAKTURYR::KODFA]);
        if (before || taken_back)
            lines.update(line);
        else
            lines.append(line);
    }
}

// The order matters. The staged records are removed while `fr` and KODFA still point to them; then
// the invoice is detached, so that it is stored as new with its own identity and number; only then
// is the journal written, from the finished row. All of it shares one transaction, so a refusal or
// failure undoes the removal too.
bool Faktura::book(const PostingLocks& locks) {
    enter_telling_save(kh_, "Faktura::book");
    if (!find_kind())
        return kh_.refuse("FAKTURA - uložení - chybný druh faktury.");

    if (!save_and_tell(kh_, "Faktura::book", [&](Transaction& transaction) {
            // A booking that does not commit leaves the invoice where it was, as it was.
            keep_until_commit(transaction);
            // The entry file flag is restored by its own handler; without it a failed booking
            // would leave a staged invoice pointing to the book.
            transaction.on_rollback([this, was_staged = fr] { fr = was_staged; });
            if (fr && is_stored())
                remove_staged();
            fr = false;
            detach();
            // An invoice without amounts in `doklad` is booked unposted and can be posted later by
            // post(). For an advance invoice complete_amounts sets the flag regardless.
            row.set(ZUCFA, doklad.has_amounts());
            if (Verdict stored = zapsat_novou(); !stored)
                return stored;
            if (doklad.has_amounts())
                Hlaknif(kh_, locks, new_operation(kh_, row, "Uložení faktury " + row[DRUFA], row[OBDFA])).uloz(doklad);
            return Verdict::stores();
        }))
        return false;
    // Done only after the commit, when the booked record is certain to exist.
    attach();
    return true;
}

// The journal entry is built from the locked record, not from the window, and only ZUCFA is
// written back, so unsaved edits are not stored along with it. The period is the kind's current
// one, which may be later than the invoice's OBDFA.
void Faktura::post(const PostingLocks& locks) {
    Table& invoices = kh_.table(FAKTURY::table);
    Transaction transaction(kh_.session());
    const Row before = lock_for_update(invoices, ID, id());
    Hlaknif(kh_, locks, new_operation(kh_, before, "Zaúčtování faktury " + row[DRUFA], obdobi_faktur())).uloz(doklad);

    Row after = before;
    invoices.update(after.set(ZUCFA, true));
    commit(transaction);
    take_changes(before, after);
}

// Lines and reverse-charge records are found through the KODFA in `row`, so this must run before
// prepare_new empties it and while `fr` is still true. One transaction covers all three tables, so
// no lines are left without their invoice.
void Faktura::remove_staged() {
    Table& staged = kh_.table(entry_file_.invoices);
    Transaction transaction(kh_.session());
    // This throws when another station has booked the invoice meanwhile, so it cannot be booked twice.
    staged.remove(lock_for_update(staged, ID, id()));
    remove_rows(kh_.table(entry_file_.lines), staged_lines());
    reverse_charge().store({});
    commit(transaction);
}

}
