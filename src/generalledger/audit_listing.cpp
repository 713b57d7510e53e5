/*
 * Finds postings by period, amount and side, then lists the lines of the documents they belong to.
 * rows() works in two rounds: the first only collects the keys of documents, settled invoices and
 * other entries with a matching line, the second scans again and builds a row for each line
 * carrying such a key. Listing fills the posting part of a row first; cash, bank, invoice or other
 * then looks up the header by the DID left in that row. Sorting comes last, and tiskni passes the
 * result to a workbook or a print job.
 */
#include "generalledger/audit_listing.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/account_names.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "posting/account_classes.h"

#include <set>

namespace vorn {
namespace {

using namespace KONTROLA;

using Document = std::pair<QString, QString>;

/// Builds the listing's rows in the order they are collected.
class Listing {
public:
    Listing(Kh& kh) : kh_(kh), names_(kh), rows_(KONTROLA::columns) {}

    // Lines from both the journal and the KNIHA table come through here and are read by KNIHA's
    // fields, so a column used here has to exist in both tables. The caller supplies type and
    // identity, because the identity may be that of a settled invoice instead of the line's own
    // document.
    Row line(const Row& stored, const QString& type, const QString& identity) {
        Row row = rows_.blank();
        row.set(OBDOBI, stored.value(KNIHA::OBDOBI).to_int()).set(UCET, stored.value(KNIHA::UCET).to_int());
        row.set(KONTROLA::STR, stored.value(KNIHA::STR).to_int());
        row.set(MD, stored.value(KNIHA::MD).to_decimal()).set(DAL, stored.value(KNIHA::DAL).to_decimal());
        row.set(POZN, stored.value(KNIHA::POZN).to_text()).set(DTYP, type).set(DID, identity);
        // Counts from 1 and serves as the last sort key. The name lookups read UCET and STR back
        // from the new row, so both have to be set before this point.
        row.set(PORADI, ++collected_).set(NAZ_UCT, names_.analytic(row[UCET]).czech);
        return row.set(NAZ_STR, names_.centre(row[KONTROLA::STR]));
    }
    void add(Row row) { found_.push_back(std::move(row)); }
    MemoryRows finished() {
        // Groups by kind of document, then by book, number and item. PORADI settles ties, so the
        // lines of one document keep the order in which they were scanned.
        sort_rows(found_, {TRIDIT, DDRUH, DINTCIS, KONTROLA::DPOR, PORADI});
        return MemoryRows(rows_.schema(), found_);
    }

    // Needs a row from line(), since the document is found by the row's DID. TRIDIT and AGENDA are
    // set before the lookup so that a line whose document is gone still sorts into the cash group.
    void cash(Row& row) const {
        row.set(TRIDIT, "1").set(AGENDA, "POKLADNA");
        const auto document = kh_.table(POKLADNA::table).find(POKLADNA::ID, row[DID]);
        if (!document)
            return missing(row);
        using namespace POKLADNA;
        row.set(DOBDOBI, (*document)[OBDPO]).set(DDRUH, (*document)[OZNPO]).set(DINTCIS, (*document)[CVUPO]);
        row.set(KONTROLA::DPOR, (*document)[POKLADNA::DPOR]).set(DATUM1, (*document)[DATPO]);
        row.set(POPIS, (*document)[NAZPO].trimmed() + ' ' + (*document)[NAZ2PO]);
        // The amount is signed: CASPOP 0 and CASPOV 500 give -500.
        row.set(DCASTKA, (*document)[CASPOP] - (*document)[CASPOV]);
        // Bases and VAT are filled in for type "D" alone; other rows keep the blank row's values
        // there.
        if ((*document)[TYPPO] == "D") {
            row.set(DPH_ANO, true).set(DDD, (*document)[DDDPO]).set(CASTKA0, (*document)[CASPO0]);
            row.set(CASTKA1, (*document)[CASPO1]).set(CASTKA2, (*document)[CASPO2]);
            row.set(DAN1, (*document)[DANPO1]).set(DAN2, (*document)[DANPO2]);
        }
    }
    void bank(Row& row) const {
        row.set(TRIDIT, "2").set(AGENDA, "BANKA");
        const auto item = kh_.table(PLATBY::table).find(PLATBY::ID, row[DID]);
        if (!item)
            return missing(row);
        using namespace PLATBY;
        row.set(DOBDOBI, (*item)[OBDPL]).set(DDRUH, (*item)[BANPL]).set(DINTCIS, qint64((*item)[CVUPL]));
        row.set(DATUM1, (*item)[DATPL]).set(POPIS, (*item)[ADRPL]).set(DCASTKA, (*item)[CASPL]);
        if ((*item)[TYPPL] == "D") {
            row.set(DPH_ANO, true).set(DDD, (*item)[DDDPL]).set(CASTKA0, (*item)[CASPL0]);
            row.set(CASTKA1, (*item)[CASPL1]).set(CASTKA2, (*item)[CASPL2]);
            row.set(DAN1, (*item)[DANPL1]).set(DAN2, (*item)[DANPL2]);
            const Decimal parts =
                (*item)[CASPL0] + (*item)[CASPL1] + (*item)[CASPL2] + (*item)[DANPL1] + (*item)[DANPL2];
            // The parts are summed with their signs before the absolute value is taken, so an
            // outgoing item balances too: an amount of -1210 with a base of -1000 and VAT of -210
            // gives 1210 - 1210 = 0. Anything else is the part of the item that its bases and VAT
            // don't explain.
            row.set(DROZDIL, (*item)[CASPL].abs() - parts.abs());
        }
    }
    /// An invoice's own posting, or with `with_vat` false one of its settlements.
    void invoice(Row& row, bool with_vat) const {
        // The type is that of the posting line, not of the invoice found. A settlement line
        // therefore falls into group "5" and shows its own type in AGENDA: "ZP" becomes "ZP?.FA".
        const QString type = row[DTYP];
        const bool received = type == "FD";
        const bool issued = type == "FO";
        row.set(TRIDIT, received ? "3" : issued ? "4" : "5");
        row.set(AGENDA, received ? "DOD.FA" : issued ? "ODB.FA" : type + "?.FA");
        const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, row[DID]);
        if (!invoice)
            return missing(row);
        using namespace FAKTURY;
        row.set(DOBDOBI, (*invoice)[OBDFA]).set(DDRUH, (*invoice)[DRUFA]).set(DINTCIS, qint64((*invoice)[SBOFA]));
        // Without a DUZPFA date, DATUM1 falls back to PRIFA and then equals DATUM2.
        row.set(DATUM1, (*invoice)[(*invoice)[DUZPFA].is_empty() ? PRIFA : DUZPFA]).set(DATUM2, (*invoice)[PRIFA]);
        row.set(POPIS, (*invoice)[AD1FA].trimmed() + ' ' + (*invoice)[AD2FA].trimmed()).set(DCASTKA, (*invoice)[CASFA]);
        // Settlement rows leave VAT out, as it belongs to the invoice's own posting. Invoices
        // flagged ZALOHOVA show none either.
        if (with_vat && !(*invoice)[ZALOHOVA]) {
            row.set(DPH_ANO, true).set(DDD, (*invoice)[DDDFA]).set(CASTKA0, (*invoice)[CASFA0]);
            row.set(CASTKA1, (*invoice)[CASFA1]).set(CASTKA2, (*invoice)[CASFA2]);
            row.set(DAN1, (*invoice)[DANFA1]).set(DAN2, (*invoice)[DANFA2]);
        }
    }
    void other(Row& row) const {
        row.set(TRIDIT, "6").set(AGENDA, "OST.DOKL.");
        const auto header = kh_.table(IDOKLADY::table).find(IDOKLADY::ID, row[DID]);
        if (!header)
            return missing(row);
        using namespace IDOKLADY;
        row.set(DOBDOBI, (*header)[IDOKLADY::OBDOBI]).set(DDRUH, (*header)[DRUH]).set(DINTCIS, (*header)[DOKLAD]);
        row.set(DATUM1, (*header)[DATUSKUT]).set(DATUM2, (*header)[DAT]).set(POPIS, (*header)[IDOKLADY::POZN]);
        row.set(DCASTKA, (*header)[OBRAT]);
    }

private:
    /// A document that is gone is marked in its description.
    static void missing(Row& row) { row.set(POPIS, row[DTYP] + "-???"); }

    Kh& kh_;
    AccountNames names_;
    MemoryRows rows_;
    std::vector<Row> found_;
    int collected_ = 0;
};

}

AuditListing AuditListing::proposed(Kh& kh) {
    const Row dod = kh.dod();
    // The range ends at the later of the two periods kept in DOD.
    return {.periods = {kh.firm().urok1, std::max(dod[DOD::DOBD], dod[DOD::DOBDU])}};
}

// Both limits are inclusive and the sign is ignored, so with the default limits -10 000 qualifies
// and 9 999.99 does not. With castka1 at zero an empty side qualifies too, which makes on_side
// accept lines that have an amount on the other side only.
bool AuditListing::qualifies(const Decimal& amount) const {
    return castka1 <= amount.abs() && amount.abs() <= castka2;
}

// With limits from 10 000, a credit of -15 000 counts as a cost, while a credit of 15 000 counts
// only for Revenues or Either. The column's own side is tested without regard to sign, so a debit
// of -15 000 is found under Costs as well as under Revenues.
bool AuditListing::on_side(const Decimal& md, const Decimal& dal) const {
    switch (strana) {
    case Side::Costs:
        return qualifies(md) || (dal < Decimal() && qualifies(dal));
    case Side::Revenues:
        return qualifies(dal) || (md < Decimal() && qualifies(md));
    default:
        return qualifies(md) || qualifies(dal);
    }
}

MemoryRows AuditListing::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const Firm& firm = kh.firm();
    // Lives to the end of the method, so that the keys from the first round, the lines from the
    // second and the headers all come from one state of the data.
    const ConsistentRead moment(kh.session());
    const Table& journal = kh.table(HLAKNIF::table);
    const Table& lines = kh.table(KNIHA::table);

    // Sets, because several lines of one document may match and the document must still be listed
    // once. `documents` holds keys from DID, `invoices` holds keys from SID.
    std::set<Document> documents;
    std::set<Document> invoices;
    std::set<std::pair<QString, QString>> others;
    journal.scan([&](const Row& row) {
        // These tests decide only which lines bring a document in; the second round does not
        // repeat them.
        if (!periods.contains(row[HLAKNIF::OBDOBI]) || row[HLAKNIF::EXPORT] ||
            !on_side(row[HLAKNIF::MD], row[HLAKNIF::DAL]))
            return;
        const QString type = row[HLAKNIF::DTYP];
        const bool result = is_result_account(firm, row[HLAKNIF::UCET]);
        const bool no_invoice = row[HLAKNIF::SID].trimmed().isEmpty();
        if (type.startsWith('P')) {
            // With po_bezuhr on, a line that refers to an invoice and is not on a result account
            // does not bring its document in. A 15 000 payment of an invoice is thus passed over,
            // unless another line of the same document matches. The bank branch follows the same
            // rule with its own switches.
            if (po_ano && (result || !po_bezuhr || no_invoice))
                documents.insert({type, row[HLAKNIF::DID]});
        } else if (type.startsWith('B')) {
            if (ba_ano && (result || !ba_bezuhr || no_invoice))
                documents.insert({type, row[HLAKNIF::DID]});
        } else if (type == "FO") {
            if (of_ano)
                documents.insert({type, row[HLAKNIF::DID]});
        } else if (type == "FD") {
            if (df_ano)
                documents.insert({type, row[HLAKNIF::DID]});
        } else if (row[HLAKNIF::STYP] == "FO") {
            // Reached by types that are neither cash, bank nor an invoice's own posting, but point
            // to an issued invoice through STYP and SID. The key is the invoice, not the settling
            // document; with of_bezuhr on, only result accounts count.
            if (of_ano && (result || !of_bezuhr))
                invoices.insert({row[HLAKNIF::STYP], row[HLAKNIF::SID]});
        } else if (row[HLAKNIF::STYP] == "FD") {
            if (df_ano && (result || !df_bezuhr))
                invoices.insert({row[HLAKNIF::STYP], row[HLAKNIF::SID]});
        }
    });
    if (od_ano)
        lines.scan([&](const Row& row) {
            // The note is part of the key: if one DID has lines noted "A" and "B" and only an "A"
            // line matches, the "B" lines stay out of the listing.
            if (periods.contains(row[KNIHA::OBDOBI]) && !row[KNIHA::ZUST] && on_side(row[KNIHA::MD], row[KNIHA::DAL]))
                others.insert({row[KNIHA::DID], row[KNIHA::POZN]});
        });

    // The second round compares the identity alone, so the types are dropped here.
    std::set<QString> document_ids;
    for (const auto& [type, id] : documents)
        document_ids.insert(id);
    std::set<QString> invoice_ids;
    for (const auto& [type, id] : invoices)
        invoice_ids.insert(id);

    Listing listing(kh);
    journal.scan([&](const Row& stored) {
        // Neither period nor amount is checked here: a document found by a line of 15 000 also
        // lists its line of 3 150.
        if (!document_ids.contains(stored[HLAKNIF::DID]))
            return;
        const QString type = stored[HLAKNIF::DTYP];
        Row row = listing.line(stored, type, stored[HLAKNIF::DID]);
        if (type.startsWith('P'))
            listing.cash(row);
        else if (type.startsWith('B'))
            listing.bank(row);
        else
            listing.invoice(row, true);
        listing.add(row);
    });
    if (!invoice_ids.empty())
        journal.scan([&](const Row& stored) {
            // Takes each line that names the invoice in SID, whatever its type or amount.
            if (!invoice_ids.contains(stored[HLAKNIF::SID]))
                return;
            // SID is passed as the identity so that invoice() finds the settled invoice.
            Row row = listing.line(stored, stored[HLAKNIF::DTYP], stored[HLAKNIF::SID]);
            listing.invoice(row, false);
            listing.add(row);
        });
    if (!others.empty())
        lines.scan([&](const Row& stored) {
            if (!others.contains({stored[KNIHA::DID], stored[KNIHA::POZN]}))
                return;
            Row row = listing.line(stored, "OD", stored[KNIHA::DID]);
            listing.other(row);
            listing.add(row);
        });
    return listing.finished();
}

bool AuditListing::tiskni(Kh& kh, const QString& file) const {
    const MemoryRows listed = rows(kh);
    // The workbook leaves out DID, the sorting helpers TRIDIT and PORADI, and DROZDIL; the printed
    // report receives every column.
    if (!file.isEmpty())
        return copytoxls(kh, project(listed, {OBDOBI,  UCET,           NAZ_UCT, KONTROLA::STR, NAZ_STR, MD,
                                              DAL,     POZN,           DTYP,    AGENDA,        DOBDOBI, DDRUH,
                                              DINTCIS, KONTROLA::DPOR, DCASTKA, MENA_ANO,      MENA,    DCASTKAM,
                                              DKURS,   DATUM1,         DATUM2,  POPIS,         DPH_ANO, DDD,
                                              CASTKA0, CASTKA1,        CASTKA2, DAN1,          DAN2}),
                         file, XlsStyle::Plain);
    tiskw(kh, PrintJob("rkontrola1", listed)
                  .value("lnObd1", periods.from)
                  .value("lnObd2", periods.to)
                  .value("lnCas1", castka1)
                  .value("lnCas2", castka2));
    return true;
}

}
