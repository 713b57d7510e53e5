/*
 * Holds one issued document in memory: its fields in doc, its lines in zbozi or fakt1, and the
 * totals computed from them. prazdna lays down the defaults of a kind, nacti calls it and then
 * lays the stored document over them, and as_copy turns a loaded document into a new one. A number
 * comes from n_cislo, which picks the counter and lets free_from step past numbers already held.
 * Both read the type and ID in doc, so these must be right before a number is asked for. Amounts
 * follow pricing_rules, built anew from doc and the settings at each call.
 */
#include "issuing/tisk_fa.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/meny.h"
#include "dictionary/nast_vf.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "frame/kh.h"
#include "posting/kinds.h"

namespace vorn {

using namespace OPISY;

namespace {

/// Days to pay when the settings give none.
constexpr int usual_days = 14;

const SharedEditor issued_invoice_editor("issued_invoice");

}

TiskFa::TiskFa(Kh& kh) : doc(kh.table(OPISY::table).blank()), edit_(issued_invoice_editor), kh_(kh) {
    prazdna(issued_kind::invoice);
}

// Leaves the item lines in zbozi as they are; nacti clears them itself after calling this.
void TiskFa::prazdna(const QString& kind) {
    const Row dodf = kh_.dodf();
    const Row dod = kh_.dod();
    doc = kh_.table(OPISY::table).blank();
    kind_ = kind;
    klic.clear();
    bills_prepared.reset();
    pom_typ = invoice_type;
    zal_zaklad = zal_dph = zal_saz = 0;
    totals = {};
    const Date today = kh_.datum();
    doc.set(OTYP, 1)
        .set(DRU, kind)
        .set(SD1, dod[DOD::DSD1])
        .set(SD2, dod[DOD::DSD2])
        .set(ODATPL, today)
        .set(ODATVY, today)
        .set(ODATOD, today)
        .set(OSPL, dodf[DODF::DSPL] ? dodf[DODF::DSPL] : usual_days)
        .set(ONAPMENA, "Kč")
        .set(ONAPKURS, 1)
        .set(ONAPJAZYK, 1);
    if (kind == issued_kind::invoice) {
        doc.set(ODFA1, dodf[DODF::DFA1]).set(ODFAP1, dodf[DODF::DFAP1]);
    } else if (kind == issued_kind::advance) {
        doc.set(ODFAP1, dodf[DODF::DFAZ1]).set(OZBOZI, dodf[DODF::DFATZ]);
    } else if (kind == issued_kind::proforma) {
        doc.set(ODFAP1, dodf[DODF::DFAZ1]);
    } else if (kind == issued_kind::correction) {
        doc.set(ODFAP1, dodf[DODF::DFAI1]).set(ODATD, today).set(UHR_DAT, today);
    } else if (kind == issued_kind::penalty) {
        doc.set(ODFA1, dodf[DODF::DFA1P])
            .set(ODFAP1, dodf[DODF::DFAP1P])
            .set(ODATD, today)
            .set(UHR_DAT, today)
            .set(DR_SANKCE, dodf[DODF::DR_SANKCE])
            .set(PROC_PEN, dodf[DODF::PROC_PEN]);
    }
    // Comes after the reset, because n_cislo reads ONAST_VF and pom_typ to choose the series, and
    // is_held compares doc[ID].
    proposed_ = n_cislo(kind);
    doc.set(CIS, proposed_);
}

// Type 1007 looks up CIS 7. The built-in types 1 to 3 give nothing, and so does an own type that
// has been deleted.
std::optional<Row> TiskFa::own_type(int type) const {
    if (type <= own_type_base)
        return std::nullopt;
    return kh_.table(NAST_VF::table).find(NAST_VF::CIS, type - own_type_base);
}

qint64 TiskFa::n_cislo(const QString& kind) const {
    const Row dodf = kh_.dodf();
    if (kind == issued_kind::advance || kind == issued_kind::proforma)
        return free_from(dodf[DODF::DFAZ], kind);
    if (kind == issued_kind::penalty)
        return free_from(dodf[DODF::DFAP], kind);
    if (kind == issued_kind::correction)
        return free_from(dodf[DODF::DFAI], kind);
    // The own type stored in the document wins over pom_typ: ONAST_VF 7 gives 1007. A type without
    // a series of its own, or one no longer found, falls through to the common DFAK counter.
    const int type = doc[ONAST_VF] ? own_type_base + doc[ONAST_VF] : pom_typ;
    if (const auto own = own_type(type); own && (*own)[NAST_VF::VL_RADA])
        return free_from((*own)[NAST_VF::NCISLO], kind);
    return free_from(dodf[DODF::DFAK], kind);
}

bool TiskFa::is_held(qint64 number, const QString& kind) const {
    // Zero counts as free, so free_from hands a zero counter back unchanged.
    if (number == 0)
        return false;
    // The number is the variable symbol that pairs payments: an issued invoice typed into the book by hand holds it
    // as surely as a stored copy of the same kind does.
    // A proforma is numbered in the series of the advance invoices.
    const QString stored_kind = kind == issued_kind::proforma ? issued_kind::advance : kind;
    // The document's own stored copy does not count, so a loaded document does not find its number
    // taken by itself.
    for (const Row& copy : kh_.table(OPISY::table).find_all(CIS, number))
        if (copy[DRU] == stored_kind && copy[ID] != doc[ID])
            return true;
    for (const Row& booked : kh_.table(FAKTURY::table).find_all(FAKTURY::CISFA, number))
        if (booked[FAKTURY::SMEFA] == invoice_side::issued)
            return true;
    // Both staging tables are read through the FAKTURYR fields, so their number and ID columns
    // must stay alike.
    for (const TableDeclaration* staged : {&FAKTURYR::table, &FAKTURYN::table})
        for (const Row& invoice : kh_.table(*staged).find_all(FAKTURYR::CISFA, number))
            if (invoice[FAKTURYR::ID] != doc[ID])
                return true;
    return false;
}

// With 214001 and 214002 held, a start at 214001 gives 214003. The counter in the settings is not
// moved.
qint64 TiskFa::free_from(qint64 number, const QString& kind) const {
    // Each step passes a number that a row of the book holds, so the rows bound the search.
    while (is_held(number, kind))
        ++number;
    return number;
}

void TiskFa::set_type(int type) {
    pom_typ = type;
    const auto own = own_type(type);
    // An own type is stored as two fields: 1007 sets ONAST_VF to 7, and OTYP to the type's TYPD
    // forced into 1 to 3. Code that asks only for OTYP, such as is_credit_note, therefore works
    // for own types too.
    if (type <= own_type_base)
        doc.set(OTYP, type).set(ONAST_VF, 0);
    else if (own)
        doc.set(OTYP, std::clamp((*own)[NAST_VF::TYPD], 1, 3)).set(ONAST_VF, type - own_type_base);
    // A type deleted since keeps the document's own OTYP until another is chosen.
    if (!is_new() || !own)
        return;

    // A new document takes the type's defaults and, with its own series, its next number.
    const Row dodf = kh_.dodf();
    doc.set(REZIM_PDP, (*own)[NAST_VF::REZIM_PDP]).set(OBANK_UCET, (*own)[NAST_VF::BANK_UCET]);
    if ((*own)[NAST_VF::JAZYK_FA] > 0)
        doc.set(ONAPJAZYK, (*own)[NAST_VF::JAZYK_FA]);
    const int language = doc[ONAPJAZYK];
    // Only languages 2 and 3 have a footer of their own; a blank one, or another language, falls
    // back to PATA.
    QString footer = language == 2 ? (*own)[NAST_VF::PATA_AJ] : language == 3 ? (*own)[NAST_VF::PATA_NJ] : QString();
    doc.set(ODFAP1, footer.trimmed().isEmpty() ? (*own)[NAST_VF::PATA] : footer);
    // The series starts at 1 at the lowest, because free_from would accept a zero counter as it
    // is.
    if ((*own)[NAST_VF::VL_RADA])
        proposed_ = free_from(std::max<qint64>((*own)[NAST_VF::NCISLO], 1), kind());
    else
        proposed_ = free_from(dodf[DODF::DFAK], kind());
    doc.set(CIS, proposed_);
}

bool TiskFa::nacti(const QString& id) {
    const auto stored = kh_.table(OPISY::table).find(ID, id);
    if (!stored) {
        kh_.stop("Nenašel fakturu podle ID.");
        prazdna(issued_kind::invoice);
        return false;
    }
    // Runs before the copy: it sets kind_, by which the branches below choose, and the defaults
    // and proposed number it writes are then replaced by the stored values.
    prazdna((*stored)[DRU]);
    zbozi.clear();
    doc.copy_from(*stored);
    klic = id;
    proposed_ = doc[CIS];
    if (kind() == issued_kind::invoice) {
        load_lines(id);
        pom_typ = doc[ONAST_VF] ? own_type_base + doc[ONAST_VF] : doc[OTYP];
        // Needs the lines loaded and the document's fields in place, as the totals are computed
        // from both.
        prepocet();
    } else if (kind() == issued_kind::advance) {
        set_advance_entry();
    } else {
        load_invoice_rows(id);
    }
    // Keeps the stored state as the base against which a later save tells its own changes from
    // those of another station.
    edit_.read(stored_state().value());
    return true;
}

void TiskFa::load_lines(const QString& id) {
    zbozi.clear();
    const std::vector<Row> stored = kh_.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id);
    for (const Row& stored_line : stored)
        zbozi.append(typed_line(stored_line));
}

// ZREC remembers the stored record behind the line. An advance line gets its VAT as the difference
// of its two amounts: ZCASTKA 1210 and ZCASTKAB 1000 give ZDAN 210.
Row TiskFa::typed_line(const Row& stored) const {
    Row line = zbozi.blank().copy_from(stored);
    line.set(ZBOZI::CHK_ZALOHA, is_advance_line(line)).set(ZBOZI::ZREC, stored.number());
    if (is_advance_line(line))
        line.set(ZBOZI::ZDAN, line[ZBOZI::ZCASTKA] - line[ZBOZI::ZCASTKAB]);
    return line;
}

void TiskFa::load_invoice_rows(const QString& id) {
    fakt1.clear();
    // A correction of another type than 1 has no invoice rows, so fakt1 stays empty.
    if (kind() == issued_kind::correction && doc[OTYP] != 1)
        return;
    for (const Row& stored : kh_.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, id))
        fakt1.append(invoice_row(stored));
}

Row TiskFa::invoice_row(const Row& stored) const {
    Row row = fakt1.blank().copy_from(stored);
    // FAKT1::ID names the customer's invoice, taken from ID_FAKT, while REC remembers the stored
    // row it came from.
    row.set(FAKT1::ID, stored[OPISY_FA::ID_FAKT]).set(FAKT1::VYBER, true).set(FAKT1::REC, stored.number());
    complete_from_book(kh_, row);
    return row;
}

void TiskFa::as_copy() {
    klic.clear();
    // Emptied before n_cislo below: with the old ID still there, is_held would skip the original
    // document and could offer its number again.
    doc.set(ID, {});
    // The copy's lines are its own: none is stored yet.
    for (int position = 1; position <= zbozi.record_count(); ++position) {
        Row line = zbozi.read(position);
        zbozi.update(line.set(ZBOZI::ZREC, 0));
    }
    for (int position = 1; position <= fakt1.record_count(); ++position) {
        Row row = fakt1.read(position);
        fakt1.update(row.set(FAKT1::REC, 0));
    }
    const Date today = kh_.datum();
    doc.set(ODATPL, today).set(ODATVY, today).set(ODATOD, today);
    pom_typ = doc[ONAST_VF] ? own_type_base + doc[ONAST_VF] : doc[OTYP];
    proposed_ = n_cislo(kind());
    doc.set(CIS, proposed_);
}

// Shows one VAT class in the entry fields, the first with a base: OCAS2, then OCAS1, else OCAS0
// with no VAT. The rate is not read from the document but from the firm's current settings.
void TiskFa::set_advance_entry() {
    const Firm& firm = kh_.firm();
    if (!doc[OCAS2].is_zero()) {
        zal_zaklad = doc[OCAS2];
        zal_dph = doc[ODAN2];
        zal_saz = firm.cfsd2;
    } else if (!doc[OCAS1].is_zero()) {
        zal_zaklad = doc[OCAS1];
        zal_dph = doc[ODAN1];
        zal_saz = firm.cfsd1;
    } else {
        zal_zaklad = doc[OCAS0];
        zal_dph = zal_saz = 0;
    }
}

// The reverse of set_advance_entry: the rate decides which class gets the amounts. With 21 among
// the basic rates, an entry of 1000, 210 and 21 fills OCAS2 with 1000 and ODAN2 with 210.
void TiskFa::take_advance_entry() {
    PricingRules rules = pricing_rules();
    // All classes are zeroed first, or a changed rate would leave the amounts of the former class
    // beside the new ones.
    for (const auto field : {OCAS0, OCAS1, OCAS2, ODAN1, ODAN2})
        doc.set(field, 0);
    const auto in = [&](const auto& rates) { return std::ranges::find(rates, zal_saz) != rates.end(); };
    if (zal_saz.is_zero())
        doc.set(OCAS0, zal_zaklad);
    else if (in(rules.basic_rates))
        doc.set(OCAS2, zal_zaklad).set(ODAN2, zal_dph);
    else if (in(rules.reduced_rates))
        doc.set(OCAS1, zal_zaklad).set(ODAN1, zal_dph);
    else
        doc.set(OCAS0, zal_zaklad);
}

bool TiskFa::is_in_crowns() const {
    // Only the currency is filled in, which is all that in_crowns is asked about here; the
    // settings and rate tables need not be read.
    PricingRules rules;
    rules.currency = doc[ONAPMENA];
    return rules.in_crowns();
}

PricingRules TiskFa::pricing_rules() const {
    const Row dodf = kh_.dodf();
    PricingRules rules;
    rules.prices_with_vat = dodf[DODF::DDPHF];
    rules.keep_vat_hellers = dodf[DODF::DZAOKRD];
    rules.due_decimals = std::clamp(dodf[DODF::DZAOKRC], 0, 2);
    rules.reverse_charge = doc[REZIM_PDP];
    rules.credit_note = is_credit_note();
    rules.currency = doc[ONAPMENA];
    rules.take_rates(kh_.firm());
    // Rate and unit are set for foreign currencies only. A currency missing from MENY, or listed
    // with a zero MNOZST, keeps the default unit.
    if (!rules.in_crowns()) {
        rules.rate = doc[ONAPKURS];
        if (const auto currency = kh_.table(MENY::table).find(MENY::MENA, doc[ONAPMENA].trimmed()))
            if (!(*currency)[MENY::MNOZST].is_zero())
                rules.unit = (*currency)[MENY::MNOZST];
    }
    return rules;
}

const IssuedTotals& TiskFa::prepocet() {
    // The qualifier is needed, because inside the class the member of the same name hides the free
    // function. The results are copied into doc so that its stored fields agree with the totals.
    totals = vorn::prepocet(zbozi, pricing_rules());
    doc.set(SD1, totals.sd1)
        .set(SD2, totals.sd2)
        .set(OCAS0, totals.ocas0)
        .set(OCAS1, totals.ocas1)
        .set(OCAS2, totals.ocas2)
        .set(ODAN1, totals.odan1)
        .set(ODAN2, totals.odan2);
    return totals;
}

// Leaves the totals as they were; prepocet has to run before they are read again.
void TiskFa::recompute_line(Row& line) const {
    vorn::recompute_line(line, pricing_rules());
}

QString TiskFa::contact() const {
    if (!doc[OCFM])
        return {};
    const auto customer = kh_.table(AFM::table).find(AFM::FCIS, doc[OCFM]);
    return customer ? (*customer)[AFM::FJME].trimmed() : QString();
}

QString TiskFa::mail_address() const {
    if (!doc[OCFM])
        return {};
    const auto customer = kh_.table(AFM::table).find(AFM::FCIS, doc[OCFM]);
    if (!customer)
        return {};
    // FEMAIL3 is preferred and FEMAIL1 used when it is blank. The result is empty when both are.
    const QString third = (*customer)[AFM::FEMAIL3].trimmed();
    return third.isEmpty() ? (*customer)[AFM::FEMAIL1].trimmed() : third;
}

}
