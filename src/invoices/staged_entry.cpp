// The rules of typing a staged invoice: kind, partner, currency, dates and the save.

#include "invoices/staged_entry.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "frame/chart_of_accounts.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/picture.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr int usual_days_to_pay = 14;
// Days that a receipt or due date may lie from today, either way, before it can be questioned. The
// date of supply has the tighter limit below.
constexpr int plausible_days = 60;
constexpr int plausible_days_of_supply = 30;
// A due date is questioned only from this many days after PRIFA.
constexpr int days_of_a_long_term = 35;

QString money(const Decimal& amount) {
    return format(amount, "999999999999.99").trimmed();
}

}

// An empty id and the id "R" both start a new invoice; another id loads a staged one for
// correction. The position to insert at is kept only for a new invoice.
StagedEntry::StagedEntry(Kh& kh, const StagingMode& mode, const QString& id, const QString& insert_before)
    : faktura(kh, mode.file), kh_(kh), mode_(mode) {
    faktura.fr = true;
    if (!id.isEmpty() && id != "R") {
        correction_ = true;
        load(id);
    } else {
        insert_before_ = insert_before;
        faktura.nova(mode.side);
        faktura.fr = true;
    }
    if (faktura[DDPRIZ] == vat_return::own_period)
        faktura.set(DDOBDFA, faktura[OBDFA]);
    if (faktura[DRUFA].isEmpty() && !kinds().empty())
        faktura.set(DRUFA, kinds().front()[DRUFAKT::DRUFA]);
    zmena_druhu(faktura[DRUFA]);
    // Taken after the defaults of the kind are in, so that is_typed() does not mistake them for
    // the user's typing.
    started_ = faktura.row;
}

// The flag is set again after the load, as it is after each nova() in this class, so that it does
// not depend on what those calls leave in it.
void StagedEntry::load(const QString& id) {
    faktura.nacti(id, mode_.side);
    faktura.fr = true;
}

bool StagedEntry::has_fixed_number() const {
    return is_received() && kh_.dod()[DOD::FIX_DFCIS] && !faktura.id().isEmpty();
}

std::vector<Row> StagedEntry::kinds() const {
    return offered_kinds(kh_, mode_.side);
}

// An unknown kind leaves the invoice untouched. Otherwise the kind and side are set first, because
// the names, the VAT period and the number at the end are worked out from the changed invoice.
bool StagedEntry::zmena_druhu(const QString& code) {
    const auto kind = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, code);
    if (!kind) {
        kh_.stop(kh_.tx("Chybný druh faktury."));
        return false;
    }
    faktura.set(DRUFA, code).set(SMEFA, (*kind)[DRUFAKT::SMEFA]).set(ZALOHOVA, (*kind)[DRUFAKT::ZALOHOVA]);
    // A stored invoice keeps its currency and rate when its kind is applied again, as step() does
    // after each load.
    if (is_new()) {
        const bool foreign = (*kind)[DRUFAKT::CIZMFA];
        faktura.set(CIZMFA, foreign);
        const QString own = (*kind)[DRUFAKT::MENAFA].trimmed();
        // A foreign kind without a currency of its own starts in crowns.
        const QString currency = foreign && !own.isEmpty() ? own : QString(crown_currency);
        // The rate is fetched only when the currency changes. A rate that the user typed thus
        // survives choosing a kind of the same currency, and start_next() can carry it to the next
        // invoice.
        if (currency != faktura[MENAFA].trimmed()) {
            faktura.set(MENAFA, currency).set(KURSFA, kurs_kc(kh_, currency));
            if (faktura[KURSFA] == 1)
                faktura.set(CASMFA, faktura[CASFA]);
        }
    }
    // An advance invoice takes the kind's account only while it has none, so an account already
    // chosen is not overwritten.
    if (faktura[ZALOHOVA] && faktura[ANUFA] == 0)
        faktura.set(ANUFA, (*kind)[DRUFAKT::UCTFA]);
    faktura.look_up_names();
    // Has to follow the look-up of names: it marks a job that is filled in but got no ZKNFA from
    // it.
    if (!faktura[ZAKFA].trimmed().isEmpty() && faktura[FAKTURA::ZKNFA].isEmpty())
        faktura.set(FAKTURA::ZKNFA, "???");
    vat_period_rule();
    faktura.sb_cislo();
    return true;
}

namespace {

// An unknown kind gives account 0, and so does an account that the given test turns down, so
// callers need to handle only 0.
int kind_account_keeping(Kh& kh, const QString& code, bool (*takes)(Kh&, int)) {
    const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, code);
    const int account = kind ? (*kind)[DRUFAKT::UCTFA] : 0;
    return takes(kh, account) ? account : 0;
}

}

int StagedEntry::centre_account() const {
    return kind_account_keeping(kh_, faktura[DRUFA], takes_centres);
}

int StagedEntry::job_account() const {
    return kind_account_keeping(kh_, faktura[DRUFA], takes_jobs);
}

// The name is cut to the width of the invoice's column. The account is the partner's first one;
// take_account() can replace it afterwards.
void StagedEntry::take_partner(const Row& partner) {
    faktura.set(CFMFA, partner[AFM::FCIS])
        .set(AD1FA, partner[AFM::FNA1].left(FAKTURY::AD1FA.width))
        .set(UCTFA, partner[AFM::FUCT])
        .set(SPEFA, partner[AFM::FSPE])
        .set(ICOFA, partner[AFM::FICO])
        .set(DIC, partner[AFM::FDIC]);
}

void StagedEntry::take_account(const QString& account) {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, faktura[CFMFA]);
    // The specific symbol belongs to the partner's first account. Another account, or a partner
    // not in the address book, sets it to 0 so that no symbol of a different account stays behind.
    const bool first = partner && (*partner)[AFM::FUCT] == account;
    faktura.set(UCTFA, account).set(SPEFA, first ? (*partner)[AFM::FSPE] : 0);
}

bool StagedEntry::typed_in_currency() const {
    return faktura[CIZMFA] && (is_received() || !kh_.dod()[DOD::DOZKC]);
}

// The crown amount leads here and the currency amount is derived; currency_typed() works the other
// way round.
void StagedEntry::crowns_typed() {
    faktura.set(CASMFA, kc_mena(kh_, faktura[CASFA], faktura[MENAFA], faktura[KURSFA]));
}

void StagedEntry::currency_typed() {
    faktura.set(CASFA, mena_kc(kh_, faktura[CASMFA], faktura[MENAFA], faktura[KURSFA]));
}

void StagedEntry::currency_chosen() {
    faktura.set(KURSFA, kurs_kc(kh_, faktura[MENAFA]));
    rate_typed();
}

// A new rate recalculates the derived amount and leaves the one that the user types as it is.
void StagedEntry::rate_typed() {
    typed_in_currency() ? currency_typed() : crowns_typed();
}

void StagedEntry::placena_changed() {
    faktura.set(CPLFA, faktura[PLCFA] ? faktura[CASFA] : Decimal());
}

bool StagedEntry::asks_about(Date date, int days) const {
    if (kh_.dod()[DOD::NE_KDATFA] || date.is_empty())
        return false;
    // Both conditions must hold. With a limit of 60, a date 70 days back is questioned only if its
    // period differs from the kind's period, and a date exactly 60 days away is not questioned at
    // all.
    return std::abs(date - kh_.datum()) > days && obdobi(date) != kind_period();
}

// The partner's own term replaces the usual fourteen days when it is filled in; without a partner,
// or with a term of 0, the fourteen days stay.
Date StagedEntry::due_from(Date date) const {
    int days = usual_days_to_pay;
    if (faktura[CFMFA] != 0)
        if (const auto partner = kh_.table(AFM::table).find(AFM::FCIS, faktura[CFMFA]);
            partner && (*partner)[AFM::FSPL])
            days = (*partner)[AFM::FSPL];
    return date + days;
}

// The dependent dates and the VAT period are filled in whatever the user answers; the answer only
// decides the result.
bool StagedEntry::receipt_date_left() {
    const bool plausible = !asks_about(faktura[PRIFA], plausible_days) || kh_.ask(kh_.tx("Chybné datum! POKRAČOVAT ?"));
    const Date sent = faktura[PRIFA];
    // With DUZP_FA set, a date of supply already there is kept. Without it the date of supply
    // follows PRIFA each time this date is left.
    if (!kh_.dod()[DOD::DUZP_FA] || faktura[DUZPFA].is_empty())
        faktura.set(DUZPFA, sent);
    if (faktura[DATFA].is_empty())
        faktura.set(DATFA, due_from(sent));
    vat_period_rule();
    return plausible;
}

bool StagedEntry::due_date_left() {
    if (faktura[DATFA].is_empty())
        faktura.set(DATFA, faktura[PRIFA] + usual_days_to_pay);
    const Date due = faktura[DATFA];
    // The distance from today alone is not enough. An old invoice with PRIFA 80 days back and due
    // 66 days back has a term of 14 days and passes, while one with PRIFA today and due in 65 days
    // is questioned.
    const bool strange = !kh_.dod()[DOD::NE_KDATFA] && std::abs(due - kh_.datum()) > plausible_days &&
                         due - faktura[PRIFA] >= days_of_a_long_term;
    return !strange || kh_.ask(kh_.tx("Chybné datum! POKRAČOVAT ?"));
}

bool StagedEntry::duzp_left() {
    if (faktura[DUZPFA].is_empty())
        faktura.set(DUZPFA, faktura[PRIFA]);
    const Date supply = faktura[DUZPFA];
    const bool plausible =
        !asks_about(supply, plausible_days_of_supply) || kh_.ask(kh_.tx("Chybné datum! POKRAČOVAT ?"));
    // The posting period never falls before the kind's period. With that at 2024/04, a supply in
    // 2024/03 is posted into 2024/04 after a message, and one in 2024/05 goes into 2024/05.
    if (obdobi(supply) < kind_period()) {
        kh_.inform(kh_.tx("Toto období je již uzavřeno!") + "\n" +
                   kh_.tx("Faktura bude uložena do aktuálního období."));
        faktura.set(OBDFA, kind_period());
    } else {
        faktura.set(OBDFA, obdobi(supply));
    }
    // Runs after OBDFA is set, because the rule compares that period with the earliest one for
    // VAT.
    vat_period_rule();
    faktura.sb_cislo();
    if (faktura[DATFA].is_empty())
        faktura.set(DATFA, due_from(supply));
    return plausible;
}

void StagedEntry::period_changed() {
    vat_period_rule();
    faktura.sb_cislo();
}

// A supplementary return is left as it is. Otherwise, with posting in 2024/03 and 2024/05 as the
// earliest VAT period, the invoice goes to another period with DDOBDFA 2024/05; with 2024/03 as
// the earliest it stays in its own period and DDOBDFA is 0.
void StagedEntry::vat_period_rule() {
    if (faktura[DDPRIZ] == vat_return::supplementary)
        return;
    const int earliest = faktura.obdobi_pro_dph();
    const bool later = faktura[OBDFA] < earliest;
    faktura.set(DDPRIZ, later ? vat_return::other_period : vat_return::own_period).set(DDOBDFA, later ? earliest : 0);
}

void StagedEntry::received_reset() {
    if (!is_received())
        return;
    const TaxKind tax = TaxKind::find(kh_, faktura[DDDFA]);
    // Overrides a later period that vat_period_rule() may have set. DDOBDFA holds the posting
    // period only during entry; adjust_before_save() turns it into 0 for an invoice in its own
    // period.
    if (tax.pdp_ano || tax.vyp_dph)
        faktura.set(DDPRIZ, vat_return::own_period).set(DDOBDFA, faktura[OBDFA]);
}

// Symbol 0 means none and is not compared. Received and issued invoices have separate switches,
// and both the booked invoices of this side and the staging list are searched.
QString StagedEntry::duplicate_symbols() const {
    const qint64 symbol = faktura[CISFA];
    if (symbol == 0 || !kh_.dod()[is_received() ? DOD::DVS_DF : DOD::DVS_OF])
        return {};
    QString lines;
    for (const Row& booked : kh_.table(FAKTURY::table).find_all(CISFA, symbol))
        if (booked[SMEFA] == mode_.side)
            lines += format(booked[OBDFA], "9999/99") + " " + booked[AD1FA].trimmed() + " na " + money(booked[CASFA]) +
                     " Kč\r";
    for (const Row& staged : kh_.table(mode_.file.invoices).find_all(FAKTURYR::CISFA, symbol))
        if (staged[FAKTURYR::ID] != faktura.id())
            lines +=
                "V pořízení: " + staged[FAKTURYR::AD1FA].trimmed() + " na " + money(staged[FAKTURYR::CASFA]) + " Kč\r";
    return lines.isEmpty() ? QString() : kh_.tx("Faktura s tímto var.symbolem je již pořízena !") + "\r" + lines;
}

void StagedEntry::adjust_before_save() {
    if (faktura[DDPRIZ] == vat_return::supplementary)
        return;
    // A VAT period that has fallen behind is raised before the comparison below. With DDOBDFA
    // 2024/03, the earliest period 2024/04 and posting in 2024/04, it becomes 2024/04, no longer
    // lies after the posting period, and the invoice is stored as own period with 0.
    const int earliest = faktura.obdobi_pro_dph();
    if (faktura[DDOBDFA] != 0 && faktura[DDOBDFA] < earliest)
        faktura.set(DDOBDFA, earliest);
    if (faktura[DDPRIZ] == vat_return::own_period ||
        (faktura[DDPRIZ] == vat_return::other_period && faktura[DDOBDFA] <= faktura[OBDFA]))
        faktura.set(DDPRIZ, vat_return::own_period).set(DDOBDFA, 0);
}

// The order matters: the question and the check come before the counter is advanced, so an invoice
// turned down here uses up no number.
std::optional<StagedEntry::Outcome> StagedEntry::prepare_save(bool confirm_no_amounts) {
    const bool no_amounts = faktura[CASFA] == 0 && faktura[CASFA0] == 0 && faktura[CASFA1] == 0 && faktura[CASFA2] == 0;
    if (no_amounts && !confirm_no_amounts && !kh_.ask(kh_.tx("Faktura nemá zadané žádné částky. ULOŽIT ?")))
        return Outcome::NoAmounts;
    // An advance invoice is never posted, so lines proposed before its kind was chosen do not go with it.
    if (faktura[ZALOHOVA])
        faktura.doklad.zap();
    if (!faktura.zkontroluj()) {
        kh_.stop(faktura.kontrola_chyba);
        return Outcome::Refused;
    }
    // A stored invoice that already has its number keeps it; only a new one, or one still at 0,
    // takes the next from the counter.
    if (is_received() && kh_.dod()[DOD::FIX_DFCIS] && (faktura[SBOFA] == 0 || is_new())) {
        // The number shown during entry was only a preview. The user is told when the counter
        // gives a different one, but not when there was none before.
        const int before = faktura[SBOFA];
        faktura.sb_cislo(Faktura::Counter::Advance);
        if (before != 0 && before != faktura[SBOFA])
            kh_.inform(kh_.tx("Došlo ke změně sborníkového čísla na ") + QString::number(faktura[SBOFA]) + " !");
    }
    adjust_before_save();
    return std::nullopt;
}

StagedEntry::Outcome StagedEntry::uloz(bool confirm_no_amounts) {
    if (const auto refused = prepare_save(confirm_no_amounts))
        return *refused;
    // An inserted invoice is a single one, so the window closes after it and does not start
    // another.
    if (!insert_before_.isEmpty())
        return store_inserted() ? Outcome::Closes : Outcome::NotSaved;
    // A corrected invoice that another station has booked or deleted meanwhile is told by the save, and the window
    // stays with what was typed, so that the user can carry it over. One that it changed is asked about.
    if (!store_stored())
        return Outcome::NotSaved;
    if (correction_)
        return Outcome::Closes;
    start_next();
    return Outcome::Saved;
}

bool StagedEntry::store_stored() {
    // A stored invoice saves through the three-way merge; after "Ne" the entry shows what is stored now.
    return faktura.uloz();
}

bool StagedEntry::store_inserted() {
    Table& staged = kh_.table(mode_.file.invoices);
    return save_and_tell(kh_, "StagedEntry::store_inserted", [&](Transaction&) {
        // Directs the new invoice into the record just freed. It is reset afterwards, or a later
        // save would aim at the same record.
        faktura.into_record = make_room_before(staged, insert_before_);
        Verdict stored = faktura.zapsat_novou();
        faktura.into_record.reset();
        return stored;
    });
}

RecordNumber make_room_before(Table& staged, const QString& before) {
    const auto found = staged.find(FAKTURYR::ID, before);
    if (!found)
        return staged.append(staged.blank()).number();
    Row carried = *found;
    // Each pass writes the carried invoice into the next record and picks up the one that stood
    // there. With A in 5, B in 6 and a deleted record 7, A moves to 6, B to 7, which is recalled,
    // and 5 is left for the new one.
    for (RecordNumber number = found->number() + 1;; ++number) {
        if (number > staged.record_count()) {
            staged.append(carried);
            break;
        }
        Row here = staged.read(number);
        // The deletion mark and the old contents are read before the record is overwritten;
        // without the copy the invoice standing there would be lost.
        const bool was_deleted = here.is_deleted();
        const Row kept = here;
        here.copy_from(carried);
        staged.update(here);
        if (was_deleted) {
            staged.recall(here);
            break;
        }
        carried = kept;
    }
    // The first invoice now stands in the following record as well, so its old place can be
    // blanked without losing it.
    Row blank = staged.read(found->number());
    blank.copy_from(staged.blank());
    staged.update(blank);
    return found->number();
}

void StagedEntry::start_next() {
    // Copied before nova() replaces the row, since the fields carried over are read from it.
    const Row kept = faktura.row;
    faktura.nova(mode_.side);
    faktura.fr = true;
    for (const AnyField& field : std::initializer_list<AnyField>{DRUFA, CIZMFA, MENAFA, KURSFA, PRIFA, OBDFA})
        faktura.row.set_value(field, kept.value(field));
    // Emptied so that leaving the receipt date works them out again for the next invoice.
    faktura.set(DUZPFA, Date()).set(DATFA, Date());
    zmena_druhu(faktura[DRUFA]);
    started_ = faktura.row;
}

// Compares values, so a field changed and then put back does not count. Without a starting row, or
// with amounts on the posting lines, the invoice counts as typed.
bool StagedEntry::is_typed() const {
    if (!started_ || faktura.doklad.has_amounts())
        return true;
    const int columns = int(faktura.row.schema()->columns().size());
    for (int column = 0; column < columns; ++column)
        if (faktura.row.value(column) != started_->value(column))
            return true;
    return false;
}

bool StagedEntry::step(int by) {
    // The list is read afresh on each step, so it reflects what is stored at that moment.
    const std::vector<Row> staged = kh_.table(mode_.file.invoices).rows();
    const auto here = std::ranges::find_if(staged, [&](const Row& row) { return row[FAKTURYR::ID] == faktura.id(); });
    if (here == staged.end())
        return false;
    // A step before the beginning stays on the first invoice and loads it again; a step past the
    // end gives the size of the list and ends in false. With three invoices, index 2 and a step of
    // 1 give 3.
    const auto index = std::clamp<std::ptrdiff_t>(here - staged.begin() + by, 0, std::ssize(staged));
    if (index == std::ssize(staged))
        return false;
    load(staged[index][FAKTURYR::ID]);
    zmena_druhu(faktura[DRUFA]);
    started_ = faktura.row;
    return true;
}

StagedEntry::Outcome StagedEntry::uloz_dalsi() {
    if (!(is_received() && kh_.dod()[DOD::FIX_DFCIS])) {
        if (const auto refused = prepare_save(false))
            return *refused;
        // Looked up before saving, so that an invoice no longer in the list is told and closes the
        // window.
        if (!kh_.table(mode_.file.invoices).find(FAKTURYR::ID, faktura.id())) {
            kh_.stop(kh_.tx("Neuloženo - nenašel fakturu."));
            return Outcome::Closes;
        }
        if (!store_stored())
            return Outcome::NotSaved;
    }
    return step(1) ? Outcome::Saved : Outcome::Closes;
}

void StagedEntry::zpet() {
    const QString id = faktura.id();
    // A step back from the first invoice reloads it and succeeds, so this branch is reached only
    // when the invoice is not in the list.
    if (!step(-1)) {
        load(id);
        started_ = faktura.row;
    }
}

}
