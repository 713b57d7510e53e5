/*
 * Lists the movements of an account from the journal and the general ledger, writes changes back
 * to them and prints or exports the list. `MovementSelection` turns what the user chose into
 * ranges for `LedgerReader`; `account_movements` gathers the rows, sorts them and lets
 * `Completion` add the texts of the source documents. Each listed row remembers its store in
 * `SOUB` and its record in `RECN`, and these two lead `movement_record` and `write_movement` back
 * to the stored record. The prints work on rows that were listed before, except that the balance
 * before the range is read from the ledger again.
 */
#include "generalledger/account_movements.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "documents/document_list.h"
#include "frame/cash_side.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/ledger_reader.h"
#include "generalledger/poznden.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "posting/pap.h"

namespace vorn {
namespace {

using namespace POHYBY;

/// The range cut to the accounting year: its months and, when the range holds it, the opening period.
LedgerSelection within_year(const Firm& firm, const MovementSelection& chosen, NumberRange periods) {
    LedgerSelection selection;
    // A range that lies outside the months of the year comes out with its end before its start,
    // and so holds no month. With the first month 202401, a range up to 202400 becomes 202401 to
    // 202400.
    selection.periods = {std::max(periods.from, firm.urok1), std::min(periods.to, firm.urok2)};
    // The opening period is not among the months that the line above keeps, so it is asked for
    // separately.
    if (periods.contains(firm.urokp))
        selection.opening_period = firm.urokp;
    else
        selection.opening_period.reset();
    const int cfksu = firm.cfksu;
    // A synthetic account covers a block of analytic ones: with `cfksu` 1000, account 311 gives
    // 311000 to 311999. An analytic account is a range of one number.
    selection.accounts = chosen.typ_uct == MovementSelection::synthetic
                             ? NumberRange{chosen.sucet * cfksu, chosen.sucet * cfksu + cfksu - 1}
                             : NumberRange{chosen.aucet, chosen.aucet};
    // A firm that keeps no centres is not filtered by them, whatever the selection holds; the same
    // goes for jobs below, where "*" stands for no restriction.
    if (firm.cfstr && chosen.str != every_centre)
        selection.centres = {{chosen.str, chosen.str}};
    if (firm.cfzak && chosen.zak.trimmed() != "*")
        selection.job_mask = chosen.zak.trimmed();
    return selection;
}

/// Fills in what the list shows of the row's source document.
class Completion {
public:
    // The document settings and the PAP switch are read once here, because `complete` runs for
    // every listed row.
    explicit Completion(Kh& kh) : kh_(kh), dod_(kh.dod()), pap_(is_pap_kept(kh)) {}

    void complete(Row& row) const {
        const QString did = row[DID];
        // An empty key gives a null character, which matches none of the letters, so the last
        // branch can still find an invoice through `SID`. Calling `front` on an empty string is
        // not allowed.
        const QChar first = did.isEmpty() ? QChar() : did.front();
        if (first == 'O' || first == 'D')
            invoice(row, did);
        else if (first == 'P')
            cash(row, did);
        else if (first == 'B')
            bank(row, did);
        else if (first == 'Z' || first == 'U')
            invoice(row, row[SID]);
        else if (first == 'K')
            other(row, did);
        else if (row[SID].startsWith('O') || row[SID].startsWith('D'))
            invoice(row, row[SID]);
        if (pap_ && !row[PAP_ID].trimmed().isEmpty())
            row.set(PAP_ZKR, pap_abbreviation(kh_, row[PAP_ID]));
    }

private:
    // The row stays as the ledger gave it when no invoice is found.
    void invoice(Row& row, const QString& id) const {
        using namespace FAKTURY;
        const auto found = kh_.table(table).find(ID, id);
        if (!found)
            return;
        const QString type = 'F' + (*found)[SMEFA];
        // `DID` is overwritten with the invoice's key, which matters for rows that came here
        // through `SID`: `with_payment` later looks up the invoice by `DID`.
        row.set(DTYP, type).set(DID, id).set(DOKLAD, poznden(type, (*found)[DRUFA], (*found)[SBOFA]));
        row.set(VARS, (*found)[CISFA]).set(POHYBY::VARS2, (*found)[FAKTURY::VARS2]);
        // The first letter of the key picks the setting, and the setting picks which of the two
        // texts stands first. The other one goes into the second column.
        const bool partner_first = id.startsWith('O') ? dod_[DOD::DPOZNOF] : dod_[DOD::DPOZNDF];
        texts(row, (*found)[partner_first ? AD1FA : AD2FA], (*found)[partner_first ? AD2FA : AD1FA]);
    }
    void cash(Row& row, const QString& id) const {
        using namespace POKLADNA;
        const auto found = kh_.table(table).find(ID, id);
        if (!found)
            return;
        row.set(DTYP, "PO").set(DOKLAD, poznden("PO", (*found)[OZNPO], (*found)[CVUPO], (*found)[DPOR]));
        row.set(VARS, (*found)[CISPO]);
        // As with invoices, but the setting is picked by whether the document is a receipt or a
        // disbursement.
        const bool description_first = dod_[is_cash_receipt(*found) ? DOD::DPOZNPOP : DOD::DPOZNPOV];
        texts(row, (*found)[description_first ? NAZ2PO : NAZPO], (*found)[description_first ? NAZPO : NAZ2PO]);
    }
    void bank(Row& row, const QString& id) const {
        using namespace PLATBY;
        const auto found = kh_.table(table).find(ID, id);
        if (!found)
            return;
        row.set(DTYP, "BA").set(DOKLAD, poznden("BA", (*found)[BANPL], (*found)[CVUPL]));
        row.set(VARS, (*found)[CISPL]);
        // Without a value here the column keeps what the row had, and no "0" is shown.
        if ((*found)[SPEPL] != 0)
            row.set(POHYBY::VARS2, QString::number((*found)[SPEPL]));
        // Bank items give one text, so the second column is emptied.
        texts(row, (*found)[ADRPL], {});
    }
    void other(Row& row, const QString& id) const {
        const auto found = kh_.table(IDOKLADY::table).find(IDOKLADY::ID, id);
        if (found)
            row.set(DTYP, "OD").set(DOKLAD, poznden("OD", (*found)[IDOKLADY::DRUH], (*found)[IDOKLADY::DOKLAD]));
    }
    /// A text typed for the journal line stays; the document's goes beside it.
    static void texts(Row& row, const QString& first, const QString& second) {
        // The ledger's text survives only when the row is marked in `IPOZN` and the text is not
        // blank; a marked but blank one still takes the document's.
        if (!row[IPOZN] || is_blank(row[POZN]))
            row.set(POZN, first);
        row.set(POZN2, second.left(20));
    }

    Kh& kh_;
    Row dod_;
    bool pap_;
};

// Reads the numbers of the closed jobs once and answers from the set, so the table of jobs is not
// searched for each movement.
std::function<bool(const Row&)> closed_job_filter(Kh& kh) {
    std::set<QString> closed;
    kh.table(UZAKAZ::table).scan([&](const Row& job) {
        if (job[UZAKAZ::ZUZAV])
            closed.insert(job[UZAKAZ::ZCIS].trimmed());
    });
    // The set is moved into the filter, which outlives this function and must own it.
    return [closed = std::move(closed)](const Row& row) { return closed.contains(row[ZAK].trimmed()); };
}

}

MovementSelection MovementSelection::proposed(Kh& kh) {
    const Row dod = kh.dod();
    // Integer division cuts the month off: 202403 / 100 * 100 gives 202400, so the proposal starts
    // with the opening period of that year. It ends with the later of the two periods in the
    // settings.
    return {.obd1 = dod[DOD::DOBDU1] / 100 * 100, .obd2 = std::max(dod[DOD::DOBD], dod[DOD::DOBDU])};
}

LedgerSelection MovementSelection::range(const Firm& firm) const {
    return within_year(firm, *this, {obd1, obd2});
}

LedgerSelection MovementSelection::up_to_end(const Firm& firm) const {
    MovementSelection whole = *this;
    // The job is widened to "*", so the selection takes in every job up to the end period.
    whole.zak = "*";
    LedgerSelection selection = within_year(firm, whole, {0, obd2});
    // Here a centre counts also where the firm keeps none.
    if (str != every_centre)
        selection.centres = {{str, str}};
    return selection;
}

LedgerSelection MovementSelection::before(const Firm& firm) const {
    // The result is used for comparison alone, so it need not be a real month. From 202401 the end
    // is 202400, which leaves just the opening period if that is its number; from 202400 it is
    // 202399 and nothing of the year is selected.
    return within_year(firm, *this, {0, obd1 - 1});
}

QString MovementSelection::podm_tx(const Firm& firm) const {
    QString text = "Období=" + format(Value(obd1), "9999/99");
    if (obd1 != obd2)
        text += "-" + format(Value(obd2), "9999/99");
    // The centre and the job are named under the same conditions under which `within_year` filters
    // by them, so the heading does not claim a restriction that was not applied. For example:
    // "Období=2024/01-2024/03 & středisko=5".
    if (firm.cfstr && str != every_centre)
        text += " & středisko=" + QString::number(str);
    if (firm.cfzak && zak.trimmed() != "*")
        text += " & zakázka=" + zak.trimmed();
    return text;
}

QString MovementSelection::account_line(Kh& kh) const {
    // An account missing from the chart gives an empty text, unlike the inventory's heading, which
    // then shows the number. A synthetic 21 is written as "021 - " and its name.
    if (typ_uct == synthetic) {
        const auto found = kh.table(SYUCTY::table).find(SYUCTY::SUCET, sucet);
        return found ? zero_padded(sucet, 3) + " - " + (*found)[SYUCTY::SNAZEV].trimmed() : QString();
    }
    const auto found = kh.table(ANUCTY::table).find(ANUCTY::AUCET, aucet);
    return found ? zero_padded(aucet, int(kh.firm().cfpic.size())) + " - " + (*found)[ANUCTY::ANAZEV].trimmed()
                 : QString();
}

MemoryRows account_movements(Kh& kh, const MovementSelection& chosen) {
    const auto waiting = kh.prompts().progress(kh.tx("Moment, prosím..."));
    MemoryRows listed(POHYBY::columns);
    struct Gathered {
        int period;
        qint64 document; ///< Of a general-ledger line, which sorts by it.
        int record;
        Row row;
    };
    // The two stores are gathered apart, because the list shows the whole journal before the first
    // line of the general ledger.
    std::vector<Gathered> journal;
    std::vector<Gathered> other;
    LedgerReader(kh).scan(chosen.range(kh.firm()), [&](const LedgerRow& line) {
        const Row& stored = line.stored;
        Row row = listed.blank();
        // `SOUB` is false for a journal row and true for one of the general ledger. Later reads
        // and writes choose the table by it, so it must agree with the record number set below.
        row.set(SOUB, !line.in_journal).set(OBDOBI, line.obdobi).set(UCET, line.ucet).set(POHYBY::STR, line.str);
        row.set(ZAK, stored[KNIHA::ZAK]).set(MD, line.md).set(DAL, line.dal).set(POZN, stored[KNIHA::POZN]);
        row.set(SPARZN, stored[KNIHA::SPARZN]).set(SPARID, stored[KNIHA::SPARID]).set(PAP_ID, stored[KNIHA::PAP_ID]);
        const int record = int(stored.number());
        row.set(RECN, record);
        if (line.in_journal) {
            row.set(IPOZN, stored[HLAKNIF::IPOZN]).set(DTYP, stored[HLAKNIF::DTYP]).set(DID, stored[HLAKNIF::DID]);
            row.set(STYP, stored[HLAKNIF::STYP]).set(SID, stored[HLAKNIF::SID]);
            // The document is 0 for every journal line, so the common comparison falls through to
            // the record number.
            journal.push_back({line.obdobi, 0, record, std::move(row)});
        } else {
            row.set(DTYP, "OD").set(DID, stored[KNIHA::DID]);
            other.push_back({line.obdobi, stored[KNIHA::DOKLAD], record, std::move(row)});
        }
    });
    const auto in_order = [](const Gathered& a, const Gathered& b) {
        // Period first, then document, then record. General-ledger documents 5 and 12 of one
        // period are ordered as numbers, and lines of one document stay in the order of their
        // records.
        return std::tie(a.period, a.document, a.record) < std::tie(b.period, b.document, b.record);
    };
    std::ranges::sort(journal, in_order);
    std::ranges::sort(other, in_order);

    // Without the choice of open jobs the filter lets everything through and the table of jobs is
    // not read.
    const std::function<bool(const Row&)> is_closed_job =
        chosen.otevzak ? closed_job_filter(kh) : [](const Row&) { return false; };
    const Completion completion(kh);
    for (std::vector<Gathered>* store : {&journal, &other})
        for (Gathered& gathered : *store) {
            if (is_closed_job(gathered.row))
                continue;
            // Done after the filter, so no documents are looked up for movements that are left
            // out.
            completion.complete(gathered.row);
            listed.append(gathered.row);
        }
    return listed;
}

Row movement_record(Kh& kh, const Row& movement) {
    // The record number has a meaning only in the table that `SOUB` names.
    return kh.table(movement[SOUB] ? KNIHA::table : HLAKNIF::table).read(movement[RECN]);
}

void write_movement(Kh& kh, Row& movement, const AnyField& field, const Value& value) {
    // The same rule as in `movement_record`; a wrong table here would change an unrelated record
    // that has the same number.
    Table& store = kh.table(movement[SOUB] ? KNIHA::table : HLAKNIF::table);
    Row record = store.read(movement[RECN]);
    // The stored record goes first: if the update throws, the listed row keeps its old value and
    // still agrees with the table. The field is found by name, so the chosen table must have a
    // field called the same as in the list.
    store.update(record.set_value(field.name, value));
    movement.set_value(field, value);
}

void set_movement_pap(Kh& kh, Row& movement, const QString& pap_id) {
    write_movement(kh, movement, PAP_ID, pap_id);
    // The abbreviation is a column of the list, not of the stored record, so it is renewed here to
    // match the new key.
    movement.set(PAP_ZKR, pap_abbreviation(kh, pap_id));
}

Sides sums_before(Kh& kh, const MovementSelection& selection) {
    Sides sums;
    LedgerReader(kh).scan(selection.before(kh.firm()), [&](const LedgerRow& line) {
        // The sums cover the opening balance and the months before the range, under the same
        // account, centre and job as the list.
        sums += Sides{line.md, line.dal};
    });
    return sums;
}

}

namespace vorn {
namespace {

/// A movement with the payment of its document beside it.
namespace POM_UHR {
// clang-format off
#define VORN_LIST(F) \
    F(DTYP, text, 2) F(DID, text, 11) F(OBDOBI, number, 6) F(DOKLAD, text, 20) F(UCET, number, 8) \
    F(STR, number, 3) F(ZAK, text, 10) F(MD, decimal, 14, 2) F(DAL, decimal, 14, 2) F(SPARZN, text, 10) \
    F(POZN, text, 30) F(POZN2, text, 30) F(VARS, long_number, 10) F(VARS2, text, 10) \
    F(U_TYP, text, 2)        /* the paying document */ \
    F(U_DID, text, 11) \
    F(U_DOKLAD, text, 20) \
    F(U_DRUH, text, 2)       /* its cash desk or bank account */ \
    F(U_CVU, long_number, 10) \
    F(U_POR, number, 5) \
    F(U_DAT, date) \
    F(U_CAS, decimal, 14, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One period's sums.
namespace POM_SUM {
#define VORN_LIST(F) F(OBDOBI, number, 6) F(MD, decimal, 16, 2) F(DAL, decimal, 16, 2)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// Copies the movement and adds the document that paid it. A cash or bank movement is its own
// payment; an invoice names its payment in its own fields. When the document is not found, or the
// type is another one, the payment columns stay blank.
Row with_payment(Kh& kh, const MemoryRows& paid, const Row& movement) {
    using namespace POM_UHR;
    Row row = paid.blank();
    // The movement's own fields come first.
    constexpr int movement_fields = 14;
    // The first 14 columns, `DTYP` to `VARS2`, must have the same names in the list of movements.
    // A column added before `U_TYP` has to be counted in.
    for (const AnyField& field : std::span(columns).first(movement_fields))
        row.set_value(field, movement.value(field));
    const QString type = movement[POHYBY::DTYP];
    const QString id = movement[POHYBY::DID];
    if (type.startsWith('P')) {
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, id)) {
            row.set(U_TYP, type).set(U_DID, id).set(U_DOKLAD, movement[POHYBY::DOKLAD]);
            row.set(U_DRUH, (*document)[POKLADNA::OZNPO]).set(U_DAT, (*document)[POKLADNA::DATPO]);
            row.set(U_CVU, (*document)[POKLADNA::CVUPO]);
            // One signed amount from the two columns: 0 and 500 give -500.
            row.set(U_CAS, (*document)[POKLADNA::CASPOP] - (*document)[POKLADNA::CASPOV]);
        }
    } else if (type.startsWith('B')) {
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, id)) {
            row.set(U_TYP, type).set(U_DID, id).set(U_DOKLAD, movement[POHYBY::DOKLAD]);
            row.set(U_DRUH, (*item)[PLATBY::BANPL]).set(U_DAT, (*item)[PLATBY::DATPL]);
            row.set(U_CVU, qint64((*item)[PLATBY::CVUPL])).set(U_CAS, (*item)[PLATBY::CASPL]);
        }
    } else if (type.startsWith('F')) {
        // The last payment recorded on the invoice.
        if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, id)) {
            const QString paid_by = (*invoice)[FAKTURY::ZPUFA];
            const QString unit = (*invoice)[FAKTURY::OZBFA];
            const qint64 number = (*invoice)[FAKTURY::CVUFA];
            // A type that starts with P is labelled "PO" and one that starts with B "BA"; another
            // stays as it is. Only the label is changed, and `U_TYP` keeps the type as the invoice
            // has it.
            const QString label_type = paid_by.startsWith('P') ? "PO" : paid_by.startsWith('B') ? "BA" : paid_by;
            row.set(U_TYP, paid_by).set(U_DRUH, unit).set(U_DAT, (*invoice)[FAKTURY::ZPLFA]).set(U_CVU, number);
            row.set(U_CAS, (*invoice)[FAKTURY::PCAFA]).set(U_DOKLAD, poznden(label_type, unit, number));
        }
    }
    return row;
}

}

void MovementPrints::opis_pohybu(const RowSet& shown, bool in_selection_order, bool by_symbol) const {
    // The selection order wins when both flags are set.
    PrintJob job(in_selection_order ? "r_pohybyo" : by_symbol ? "r_pohybyvs" : "r_pohyby", shown);
    job.value("nazev_uctu", selection.account_line(kh)).value("lcPODMTX", selection.podm_tx(kh.firm()));
    if (in_selection_order) {
        // This layout also gets the balance before the range, which cannot be had from the shown
        // rows because they begin with the range.
        const Sides before = sums_before(kh, selection);
        job.value("poc_md", before.md).value("poc_dal", before.dal).value("lnOBD1", selection.obd1);
    }
    tiskw(kh, std::move(job));
}

bool MovementPrints::data_uhrad(const RowSet& shown, const QString& file) const {
    MemoryRows paid(POM_UHR::columns);
    // The payments are looked up anew for the rows now shown, so the result follows the filter and
    // the order of the list.
    shown.scan([&](const Row& movement) { paid.append(with_payment(kh, paid, movement)); });
    // A file name means export and an empty one means print. The export confirms itself only after
    // the file was written, and a failed one answers false.
    if (!file.isEmpty()) {
        namespace U = POM_UHR;
        if (!copytoxls(kh,
                       project(paid, {U::OBDOBI, U::DOKLAD, U::UCET, U::STR, U::ZAK, U::MD, U::DAL, U::POZN, U::POZN2,
                                      U::SPARZN, U::VARS, U::VARS2, U::U_TYP, U::U_DOKLAD, U::U_DAT, U::U_CAS}),
                       file, XlsStyle::Plain))
            return false;
        kh.inform("Data byla uložena do souboru " + file);
        return true;
    }
    tiskw(kh, PrintJob("r_pohyby_u", paid)
                  .value("nazev_uctu", selection.account_line(kh))
                  .value("lcPODMTX", selection.podm_tx(kh.firm())));
    return true;
}

void MovementPrints::prehled_vs(const RowSet& all) const {
    // Sorted into a copy, so that movements with the same symbol stand together for the layout
    // while the list itself keeps its order.
    const MemoryRows by_symbol(all.schema(), all.rows({}, {VARS, OBDOBI, SOUB, RECN}));
    tiskw(kh, PrintJob("r_poh_vs", by_symbol)
                  .value("nazev_uctu", selection.account_line(kh))
                  .value("lcPODMTX", selection.podm_tx(kh.firm())));
}

void MovementPrints::po_obdobich(const RowSet& all) const {
    // The map keeps the periods in ascending order whatever the order of the list. A period
    // without a movement gets no line.
    std::map<int, Sides> periods;
    all.scan([&](const Row& row) { periods[row[OBDOBI]] += Sides{row[MD], row[DAL]}; });
    MemoryRows sums(POM_SUM::columns);
    for (const auto& [period, sides] : periods) {
        Row row = sums.blank();
        sums.append(row.set(POM_SUM::OBDOBI, period).set(POM_SUM::MD, sides.md).set(POM_SUM::DAL, sides.dal));
    }
    tiskw(kh, PrintJob("r0pohow", sums)
                  .value("qqucet", selection.account_line(kh))
                  .value("lcPODMTX", selection.podm_tx(kh.firm())));
}

bool MovementPrints::xls(const RowSet& all, const QString& file) const {
    // The columns go out in the order named here. The list's inner columns, such as `SOUB` and
    // `RECN`, are left out.
    if (!copytoxls(kh,
                   project(all, {POHYBY::DOKLAD, OBDOBI, UCET, POHYBY::STR, ZAK, MD, DAL, POZN, POZN2, SPARZN, SPARID,
                                 VARS, POHYBY::VARS2}),
                   file, XlsStyle::Plain))
        return false;
    kh.inform("Data byla uložena do souboru " + file);
    return true;
}

bool MovementPrints::opis_dokladu(const QString& id) const {
    // Checked first, because a movement can also come from a document of another kind, which this
    // table does not hold.
    if (!kh.table(IDOKLADY::table).find(IDOKLADY::ID, id))
        return kh.refuse("Doklad nebyl v seznamu ostatních dokladů nalezen.");
    // The copy is the other documents' own print, as their list gives it.
    print_copy(kh, id);
    return true;
}

}
