/*
 * Turns a journal selection into one of the report's prints or workbooks. `JournalReport::tiskni`
 * takes one of three paths: the full journal is a source read while it prints, the summed shapes
 * gather groups, and the movement shapes are sorted through a spool. `JournalRun` then adds the
 * headings and picks the print or the file, by whether a file name was given. An empty selection
 * is refused before any output, judged by the rows selected and not by those left after later
 * filtering.
 */
#include "generalledger/journal_report.h"

#include "dictionary/afm.h"
#include "dictionary/hlaknif.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/account_names.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "platform/xbase/storage/sorted_keys.h"
#include "posting/account_classes.h"

#include <map>
#include <optional>

namespace vorn {
namespace {

using namespace HLAKNIF;
using namespace DENIK;

// The difference of the two sides, worked out for the output and not stored in the journal.
constexpr auto ROZDIL = fields::decimal("ROZDIL");

/// The selected rows summed by groups whose sums `keep`: the first row of each group in the order of
/// `JournalSelection::rows`, with the group's sums as its amounts, in the order of the groups' keys. The rows are
/// summed as they are read, and only where each group's first row lies is held, so that a long journal of many
/// documents is not; the rows of the groups kept are made again from the journal.
struct Summed {
    MemoryRows rows;
    int read = 0; ///< Of the selection.
};

// Works in two passes: the first adds up the groups and remembers the record number of each one's
// first row, the second makes listing rows for just those numbers. An empty `keep` lets every
// group through.
Summed summed(Kh& kh, const JournalSelection& selection, const Order& keys,
              const std::function<bool(const Decimal& md, const Decimal& dal)>& keep = {}) {
    struct Group {
        std::string place;  ///< Of its first row among the selected rows.
        RecordNumber first; ///< The first row's in the journal.
        Decimal md;
        Decimal dal;
    };
    // The map is ordered by the encoded group key, which gives the result its order without a
    // sort.
    std::map<std::string, Group> groups;
    const Order listed = JournalSelection::rows_order();
    OrderKeys group_keys(keys);
    OrderKeys places(listed);
    int read = 0;
    // Spans both passes, so that the rows read again by number below belong to the same state of
    // the journal as the sums.
    const ConsistentRead moment(kh.session());
    selection.visit_rows(kh, [&](const Row& row) {
        ++read;
        const std::string& place = places.of(row);
        const RecordNumber number = row[PRECN];
        const auto [found, added] = groups.try_emplace(group_keys.of(row), Group{place, number, row[MD], row[DAL]});
        // A new group was created with this row's amounts already in it, so adding them again
        // would count the row twice. Debits of 100 and 50 start the group at 100 and then bring it
        // to 150.
        if (added)
            return;
        Group& group = found->second;
        group.md = group.md + row[MD];
        group.dal = group.dal + row[DAL];
        // A later row of the journal comes first only when it is listed before.
        if (place < group.place) {
            group.place = place;
            group.first = number;
        }
    });
    std::vector<RecordNumber> firsts;
    std::vector<const Group*> kept;
    for (const auto& [key, group] : groups) {
        if (keep && !keep(group.md, group.dal))
            continue;
        firsts.push_back(group.first);
        // The pointers stay valid because the map is not changed after the scan.
        kept.push_back(&group);
    }
    Summed result{MemoryRows(journal_listing_schema()), read};
    // One row comes back for each number, in the order given, so one index serves `rows` and
    // `kept` alike.
    std::vector<Row> rows = selection.listed(kh, firsts);
    for (std::size_t index = 0; index < rows.size(); ++index)
        result.rows.append(rows[index].set(MD, kept[index]->md).set(DAL, kept[index]->dal));
    return result;
}

/// The selected rows that pass, in the order of `JournalSelection::rows` sorted again by `order`, spooled so that a
/// long selection prints without being held; with the count of all the selected rows.
std::pair<std::shared_ptr<const SpooledRows>, int>
spooled(Kh& kh, const JournalSelection& selection, const std::function<bool(Row&)>& passes, const Order& order) {
    // Equal keys keep the order of the journal, as the stable sorts of `rows` and of a row set do.
    Order by = order;
    const Order listed = JournalSelection::rows_order();
    by.insert(by.end(), listed.begin(), listed.end());
    OrderKeys keys(by);
    SortedKeys sorted;
    std::optional<RowSpool> spool;
    int read = 0;
    selection.visit_rows(kh, [&](const Row& selected) {
        // Counted before `passes`, so the caller can tell an empty selection from one whose rows
        // were all filtered out.
        ++read;
        // Created at the first selected row, even if that row is then turned away. A missing spool
        // therefore means that nothing was selected.
        if (!spool)
            spool.emplace(selected.schema());
        // A copy, because `passes` may change the row. The sort key and the spool both take the
        // changed one.
        Row row = selected;
        if (!passes(row))
            return;
        // The spool's size before the append is the position that this row is about to get, so the
        // key has to be added first.
        sorted.add(keys.of(row), spool->size());
        spool->append(row);
    });
    if (!spool)
        return {std::make_shared<SpooledRows>(RowSpool(journal_listing_schema())), read};
    sorted.sort();
    // Maps print order to spool positions: rows spooled with keys C, A, B give 1, 2, 0.
    std::vector<int> places(sorted.size());
    for (std::size_t index = 0; index < places.size(); ++index)
        places[index] = sorted.number(index);
    return {std::make_shared<SpooledRows>(spool->reordered(places)), read};
}

/// One run of the report over the selected rows.
class JournalRun {
public:
    // The report and the selection are held by reference and must outlive the run. `tiskni` keeps
    // both for as long as it uses the run.
    JournalRun(Kh& kh, const JournalReport& report, const JournalSelection& selection, const QString& file)
        : kh_(kh), report_(report), selection_(selection), file_(file), names_(kh) {}

    /// The journal itself, which may be too long to hold: a print makes its rows as it goes.
    bool journal() const;
    /// The movements printed or exported from their spool.
    bool movements(std::shared_ptr<const SpooledRows> rows) const {
        // Taken before `rows` is moved from, since the order in which a call's arguments are
        // evaluated is not fixed.
        const SchemaPointer schema = rows->schema();
        if (!file_.isEmpty())
            return export_listing(source_rows(schema, std::move(rows)));
        return print(job(PrintJob("r0ucet", schema, std::move(rows))));
    }
    bool is_on_side(const Row& row) const {
        // Movements takes both sides. The debit shape needs a nonzero MD and the credit shape a
        // nonzero DAL, so a row with amounts on both sides appears in either.
        return report_.shape == JournalShape::Movements ||
               !row[report_.shape == JournalShape::DebitMovements ? MD : DAL].is_zero();
    }
    // Groups the movements by document; PRECN settles the order of rows within one.
    static inline const Order movements_order{DDRUH, DTYP, DINTCIS, PRECN};
    bool turnovers(const MemoryRows& sums) const;
    /// Of the documents' sums, only those that differ.
    bool unbalanced_documents(const MemoryRows& unbalanced) const;
    bool partners(const MemoryRows& sums) const;

private:
    PrintJob job(const char* layout, const RowSet& rows) const { return job(PrintJob(layout, rows)); }
    /// Listing rows to the file, each written as it is read.
    bool export_listing(const ExportRows& rows) const;
    /// Adds what every journal print reads.
    PrintJob job(PrintJob job) const;
    bool print(PrintJob job) const {
        tiskw(kh_, std::move(job));
        return true;
    }

    Kh& kh_;
    const JournalReport& report_;
    const JournalSelection& selection_;
    QString file_;
    AccountNames names_;
};

// The layouts share these values, so a shape adds only its own on top of them. The side is named
// only for the one-sided movement shapes.
PrintJob JournalRun::job(PrintJob job) const {
    const char* side = report_.shape == JournalShape::DebitMovements    ? " - MÁ DÁTI"
                       : report_.shape == JournalShape::CreditMovements ? " - DAL"
                                                                        : "";
    job.value("tx_podminka", selection_.tx_podminka(kh_.firm()))
        .value("tx_datum", report_.document_dates ? "Datum" : "Dat.zaúčt.")
        .value("tx_vyber", side)
        .value("ipodtrh", report_.ipodtrh);
    return job;
}

bool JournalRun::journal() const {
    const bool document_dates = report_.document_dates;
    // The listing keeps this function and calls it whenever a block of rows is read, so the flag
    // is captured by value and not through the run.
    const auto listing = selection_.listing(kh_, [document_dates](Row& row) {
        if (document_dates)
            row.set(DAT, row[DAT_POH]);
    });
    // The size is known from the collected record numbers, before any listing row is made.
    if (listing->size() == 0)
        return kh_.refuse("Žádné pohyby neodpovídají zadané podmínce.");
    if (!file_.isEmpty())
        return export_listing(source_rows(journal_listing_schema(), listing));
    return print(job(PrintJob("r0denik", journal_listing_schema(), listing)));
}

bool JournalRun::export_listing(const ExportRows& rows) const {
    // The rows are numbered in the one run of the export through them.
    int number = 0;
    // The counter is raised before it is returned, so the first row gets 1.
    const Projected place(fields::number("poradi", 9), [&number](const Row&) { return ++number; });
    const Projected centre(fields::text("naz_str", 20),
                           [&](const Row& row) { return names_.centre(row[HLAKNIF::STR]); });
    return copytoxls_asking(kh_,
                            projected(rows, {place,
                                             OBDOBI,
                                             {"datum", DAT},
                                             {"typ", DTYP},
                                             {"druh", DDRUH},
                                             {"intcis", DINTCIS},
                                             DPOR,
                                             DENIK::DOKLAD,
                                             UCET,
                                             NAZ_UCT,
                                             HLAKNIF::STR,
                                             centre,
                                             ZAK,
                                             MD,
                                             DAL,
                                             POZN,
                                             SPARZN}),
                            file_);
}

bool JournalRun::turnovers(const MemoryRows& sums) const {
    const bool by_centre = report_.shape == JournalShape::TurnoversByCentre;
    if (file_.isEmpty())
        return print(job("r0obraty", sums).value("by_centre", by_centre));

    // The columns follow the grouping: the centre stands between the account and the amounts only
    // when it was part of the key. Otherwise it would show the centre of the group's first row
    // alone.
    std::vector<Projected> sheet{UCET, {"naz_uctu", NAZ_UCT}};
    if (by_centre)
        sheet.push_back(HLAKNIF::STR);
    // Debit less credit for any account, so 300 against 500 gives -200.
    sheet.insert(sheet.end(), {MD, DAL, {ROZDIL, [](const Row& row) { return row[MD] - row[DAL]; }}});
    return copytoxls_asking(kh_, project(sums, sheet), file_);
}

bool JournalRun::unbalanced_documents(const MemoryRows& unbalanced) const {
    if (file_.isEmpty())
        return print(job("r0denikk", unbalanced));

    SourceDocuments documents(kh_);
    const Projected text(POZN, [&](const Row& row) {
        // Only cash documents give their text here; rows of other documents, or of none found, get
        // an empty one.
        const auto& document = documents.find(row[DID]);
        return document && document->is_cash() ? document->text : QString();
    });
    return copytoxls(
        kh_,
        project(unbalanced, {OBDOBI, DTYP, DID, SID, MD, DAL, RECN_DOK, DAT_POH, DDRUH, DOBDOBI, DINTCIS, DPOR, text}),
        file_, XlsStyle::Plain);
}

bool JournalRun::partners(const MemoryRows& sums_of_partners) const {
    // Relies on `tiskni` having refused a missing account, as the optional is not tested here.
    const JournalSelection::Account& account = *selection_.account;
    const int account_class =
        account.synthetic ? synthetic_class(account.number) : vorn::account_class(kh_.firm(), account.number);
    const bool is_revenue = account_class == revenues_class;
    const Table& afm = kh_.table(AFM::table);
    // A partner number without a record falls back to a blank row, so its amounts stay in the list
    // with an empty name. Listing rows of bank documents carry partner 0 and so share one group.
    const auto partner = [&](const Row& row) { return afm.find(AFM::FCIS, row[CFM]).value_or(afm.blank()); };
    const auto name = [&](const Row& row) { return join_filled({partner(row)[AFM::FNA1], partner(row)[AFM::FNA2]}); };

    MemoryRows sums =
        project(sums_of_partners,
                {
                    CFM,
                    {fields::number("ico", 8), [&](const Row& row) { return partner(row)[AFM::FICO]; }},
                    {fields::text("nazev", 40), name},
                    {fields::text("mesto", 30), [&](const Row& row) { return partner(row)[AFM::FOBE]; }},
                    MD,
                    DAL,
                    {ROZDIL, [&](const Row& row) { return is_revenue ? row[DAL] - row[MD] : row[MD] - row[DAL]; }},
                });
    // The negated absolute value puts the largest difference first, whatever its sign: -900 comes
    // before 200.
    sums.sort({SortKey([](const Row& row) { return Value(-row[ROZDIL].abs()); })});
    if (!file_.isEmpty())
        return copytoxls_asking(kh_, sums, file_);

    const AccountName found = account.synthetic ? names_.synthetic(account.number) : names_.analytic(account.number);
    // Result accounts and the others have separate layouts. The caption of the difference must
    // follow the same revenue test as the column above.
    return print(job(is_result_class(account_class) ? "r0ucet_fm" : "r0ucet_fm2", sums)
                     .value("tx_ucet", join_filled({account.text(kh_.firm()), found.czech}))
                     .value("tx_rozdil", is_revenue ? "DAL - MD" : "MD - DAL"));
}

}

bool JournalReport::tiskni(Kh& kh, const QString& file) const {
    if (lacks_account())
        return kh.refuse(selection.account && selection.account->synthetic ? "Zadejte syntetický účet."
                                                                           : "Zadejte analytický účet.");
    // Works on a copy, so that an account left in the selection does not narrow a shape that
    // ignores it, and the report itself stays unchanged.
    JournalSelection applied = selection;
    if (!needs_account())
        applied.account.reset();
    const JournalRun run(kh, *this, applied, file);
    if (shape == JournalShape::Journal)
        return run.journal();
    // The fields whose equal values make one group. The movement shapes have none and go on to the
    // spool below.
    const auto keys = [&]() -> std::optional<Order> {
        switch (shape) {
        case JournalShape::Turnovers:
            return Order{UCET};
        case JournalShape::TurnoversByCentre:
            return Order{UCET, HLAKNIF::STR};
        case JournalShape::UnbalancedDocuments:
            return Order{OBDOBI, DTYP, DID, SID};
        case JournalShape::TurnoversByPartner:
            return Order{CFM};
        default:
            return std::nullopt;
        }
    }();
    if (keys) {
        const auto differ = [](const Decimal& md, const Decimal& dal) { return md != dal; };
        // Only the balance check drops groups. The empty function given for the other shapes keeps
        // those whose two sides are equal too.
        const Summed sums =
            summed(kh, applied, *keys,
                   shape == JournalShape::UnbalancedDocuments ? differ
                                                              : std::function<bool(const Decimal&, const Decimal&)>());
        // Tests the rows read, not the groups kept: when every document balances there are no
        // groups left, yet the check is still printed.
        if (sums.read == 0)
            return kh.refuse("Žádné pohyby neodpovídají zadané podmínce.");
        if (shape == JournalShape::UnbalancedDocuments)
            return run.unbalanced_documents(sums.rows);
        if (shape == JournalShape::TurnoversByPartner)
            return run.partners(sums.rows);
        return run.turnovers(sums.rows);
    }
    const bool document_dates = this->document_dates;
    const auto [listed, read] = spooled(
        kh, applied,
        [&](Row& row) {
            // Changed before spooling, so the print and the workbook both show the document's
            // date.
            if (document_dates)
                row.set(DAT, row[DAT_POH]);
            return run.is_on_side(row);
        },
        JournalRun::movements_order);
    // A debit or credit print whose selected rows all lie on the other side passes this test and
    // comes out empty.
    if (read == 0)
        return kh.refuse("Žádné pohyby neodpovídají zadané podmínce.");
    return run.movements(listed);
}

}
