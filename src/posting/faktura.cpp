// Loading an invoice, its periods and its check.

#include "posting/faktura.h"

#include "dictionary/dod.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "posting/aktualni_obdobi.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// Counted from the day of loading, not from the date of receipt, and used only when a stored
// invoice has no DATFA.
constexpr int usual_days_to_pay = 14;

// Widening the FAKTURY schema lets one row hold a booked or a staged invoice. The merged save cuts
// it back to the schema of the table it goes to.
Row blank_invoice(Kh& kh) {
    return Row(kh.table(FAKTURY::table)
                   .schema()
                   ->extended({FAKTURA::DRNFA, FAKTURA::STNFA, FAKTURA::ZKNFA, FAKTURA::DDNFA, FAKTURYR::KODFA,
                               FAKTURYR::MUC, FAKTURYR::MDD, FAKTURYR::MCHYBA}));
}

// A blank code is not searched for, and an unknown one is no error: both give an empty name.
QString name_in(const RowSet& list, const AnyField& tag, const Value& code, const Field<QString>& name) {
    const auto found = code.is_blank() ? std::nullopt : list.find(tag, code);
    return found ? (*found)[name] : QString();
}

}

constexpr EntryFile received_entry_file{FAKTURYD::table, DOKLFD::table, PDP_FD::table};
constexpr EntryFile issued_entry_file{FAKTURYR::table, DOKLFR::table, PDP_FR::table};
constexpr EntryFile imported_entry_file{FAKTURYN::table, DOKLFN::table, PDP_FN::table};

const SharedEditor invoice_editor("invoice");

// Only a reference to the entry file is kept, so the EntryFile must outlive the invoice, as the
// three constants above do.
Faktura::Faktura(Kh& kh, const EntryFile& entry_file)
    : Document(kh, blank_invoice(kh), invoice_editor), entry_file_(entry_file) {}

// `fr` is settled before the search and stays when nothing is found, so a missing staged identity
// leaves a new invoice that still belongs to the entry file.
bool Faktura::nacti(const QString& id, const QString& side) {
    fr = id_kind(id) == IdKind::Staged;
    const auto stored = kh_.table(fr ? entry_file_.invoices : FAKTURY::table).find(ID, id);
    if (!stored) {
        nova(side);
        return false;
    }

    load(*stored);
    if (row[PRIFA].is_empty())
        row.set(PRIFA, kh_.datum());
    if (row[DATFA].is_empty())
        row.set(DATFA, kh_.datum() + usual_days_to_pay);
    look_up_names();

    // Stored lines are added to what `doklad` holds, so the posting of a previously loaded invoice
    // has to go first. A booked invoice is left with an empty `doklad`.
    doklad.zap();
    if (fr)
        load_staged_parts();
    if (TaxKind::find(kh_, row[DDDFA]).pdp_ano)
        pdp = reverse_charge().load();
    return true;
}

void Faktura::load_staged_parts() {
    // The books may have been closed since the invoice was entered.
    row.set(OBDFA, std::max(row[OBDFA], obdobi_faktur()));
    if (row[DDPRIZ] != vat_return::supplementary) {
        // Read before the comparison below, because the call may itself move OBDFA. With posting
        // in March and VAT possible from April, the invoice gets other_period and April; with both
        // in April it gets own_period and 0. A stored other period that is not earlier than this
        // one is kept.
        const int earliest = obdobi_pro_dph();
        if (row[DDPRIZ] != vat_return::other_period || row[DDOBDFA] < earliest) {
            const bool later = earliest > row[OBDFA];
            row.set(DDPRIZ, later ? vat_return::other_period : vat_return::own_period)
                .set(DDOBDFA, later ? earliest : 0);
        }
    }

    for (const Row& stored : staged_lines()) {
        Row line = doklad.add_stored_line(stored);
        doklad.lines.update(line.set(DOKLAD::ZAMK, line.number() == 1));
    }
}

void Faktura::nova(const QString& side) {
    prazdna();
    doklad.zap();
    if (side != invoice_side::received && side != invoice_side::issued)
        return;

    const Row dod = kh_.dod();
    // The side must be in the row before the defaults are read, since is_received() looks at
    // SMEFA.
    row.set(SMEFA, side);
    const int period = dod[is_received() ? DOD::DOBDD : DOD::DOBDO];
    row.set(DRUFA, dod[is_received() ? DOD::DEF_DF : DOD::DEF_OF])
        .set(DDDFA, dod[is_received() ? DOD::DEF_DDN : DOD::DEF_DDP])
        .set(PRIFA, kh_.datum())
        .set(OBDFA, period)
        .set(DDOBDFA, period)
        .set(MENAFA, crown_currency)
        .set(KURSFA, 1);
}

void Faktura::look_up_names() {
    row.set(FAKTURA::DRNFA, name_in(kh_.table(DRUFAKT::table), DRUFAKT::DRUFA, row[DRUFA], DRUFAKT::NAZFA))
        .set(FAKTURA::STNFA, name_in(kh_.table(STR::table), STR::SCIS, row[STRFA], STR::SNAZ))
        .set(FAKTURA::ZKNFA, name_in(kh_.table(UZAKAZ::table), UZAKAZ::ZCIS, row[ZAKFA], UZAKAZ::ZNAZ))
        .set(FAKTURA::DDNFA, TaxKind::find(kh_, row[DDDFA]).name);
}

bool Faktura::is_received() const {
    return row[SMEFA] == invoice_side::received;
}

int Faktura::obdobi_faktur() const {
    return aktualni_obdobi::faktur(kh_, row[DRUFA]);
}

bool Faktura::obdobi_ulozit() const {
    return obdobi_ulozit(row[DRUFA], row[OBDFA]);
}

// The side comes from the kind asked about, and from the invoice only when that kind is unknown.
// Only the upper bound is tested, so an earlier period passes too, and DOBDU2 caps the result even
// where the side's flag allows more than the current period.
bool Faktura::obdobi_ulozit(const QString& kind, int period) const {
    const Row dod = kh_.dod();
    const auto settings = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kind);
    const bool received = settings ? (*settings)[DRUFAKT::SMEFA] == invoice_side::received : is_received();
    const int current = aktualni_obdobi::faktur(kh_, kind);
    const int latest = dod[received ? DOD::FD_OBD : DOD::FO_OBD] ? addobd(current, 0, 1) : current;
    return period <= std::min(latest, dod[DOD::DOBDU2]);
}

int Faktura::obdobi_pro_dph() {
    const Row dod = kh_.dod();
    // This replaces OBDFA and does not merely raise it: a period later than both the kind's
    // current one and that of DUZPFA comes back down.
    if (dod[DOD::DUZP_FA] && !row[DUZPFA].is_empty())
        row.set(OBDFA, std::max(obdobi_faktur(), obdobi(row[DUZPFA])));
    int period = std::max(obdobi_faktur(), row[OBDFA]);

    // Tax may be deducted only once the invoice has arrived; tax that the buyer assesses does not wait for it.
    if (is_received() && dod[DOD::DF_DDOBD] && !row[PRIFA].is_empty() && !TaxKind::find(kh_, row[DDDFA]).vyp_dph)
        period = std::max(period, obdobi(row[PRIFA]));
    return period;
}

bool Faktura::zkontroluj() {
    kontrola_chyba.clear();
    const auto kind = find_kind();
    if (!kind || (*kind)[DRUFAKT::SMEFA] != row[SMEFA])
        return fail_check("Chybný druh faktury " + row[DRUFA] + ".");

    if (kh_.firm().cfdph && !row[ZALOHOVA]) {
        const TaxKind tax = TaxKind::find(kh_, row[DDDFA]);
        if (!tax.exists || tax.is_purchase != is_received())
            return fail_check("Chybný druh daňového dokladu " + row[DDDFA] + ".");
        const bool vat_on_top = is_received() && tax.vyp_dph;
        // A difference exactly equal to the tolerance still passes.
        if ((invoice_tax.parts(row, vat_on_top) - row[CASFA]).abs() > TaxFields::tolerance)
            return fail_check(vat_on_top ? "Chybně zadané daně (1)!" : "Chybně zadané daně (2)!");
    }
    return doklad.zkontroluj() || fail_check(doklad.kontrola_chyba());
}

std::optional<Row> Faktura::find_kind() const {
    return kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, row[DRUFA]);
}

std::vector<Row> Faktura::staged_lines() const {
    const QString link = row[FAKTURYR::KODFA];
    // An invoice without a link code has no lines; a search for an empty code could pick up lines
    // that belong to no invoice.
    return link.isEmpty() ? std::vector<Row>{} : kh_.table(entry_file_.lines).find_all(DOKLFR::KODDO, link);
}

// Staged records hang on KODFA and booked ones on the identity, so `fr` and that key must be set
// before anything is loaded or stored through this.
ReverseChargeRecords Faktura::reverse_charge() const {
    return {kh_.table(fr ? entry_file_.reverse_charge : PDP_ZAZ::table), ReverseChargeRecords::of_invoice,
            fr ? row[FAKTURYR::KODFA] : id()};
}

std::vector<Row> offered_kinds(Kh& kh, const QString& side) {
    return kh.table(DRUFAKT::table)
        .rows([&side](const Row& kind) { return kind[DRUFAKT::SMEFA] == side && !kind[DRUFAKT::ZRUSENA]; },
              {DRUFAKT::DRUFA});
}

}
