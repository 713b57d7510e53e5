/*
 * Finds posting lines near an amount and lists them with the rest of their group. rows() makes two
 * passes, over KNIHA and then over the sorted HLAKNIF; each turns stored rows into lines, tests
 * them with matches() and hands them to one Groups, which buffers a group until close() keeps or
 * drops it. The passes must therefore call close() at each change of group and after the last
 * line. tiskni() prints the result or writes a workbook.
 */
#include "generalledger/amount_search.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "platform/xbase/projection.h"

namespace vorn {
namespace {

/// Gathers the lines of one posting group and keeps the group when one of its lines holds the amount.
class Groups {
public:
    explicit Groups(MemoryRows& found) : found_(found) {}

    // Each line is tested alone: a search for 500 with tolerance 1 does not find a group of 300
    // and 200.
    void add(Row line, bool matches) {
        line.set(HLEDEJ_KC::ANO, matches);
        buffer_.push_back(std::move(line));
        holds_amount_ = holds_amount_ || matches;
    }
    // The number rises only for kept groups, so it has no gaps and runs on from the first pass
    // into the second. Closing an empty buffer does nothing, so callers may close before the first
    // line.
    void close() {
        if (holds_amount_) {
            ++number_;
            for (Row& line : buffer_)
                found_.append(line.set(HLEDEJ_KC::ID, number_));
        }
        buffer_.clear();
        holds_amount_ = false;
    }

private:
    MemoryRows& found_;
    std::vector<Row> buffer_;
    bool holds_amount_ = false;
    int number_ = 0;
};

/// The share of lines read, shown only when the whole percentage changes.
class Share {
public:
    Share(Kh& kh, qint64 total) : progress_(kh.prompts().progress({}, total)), total_(total) {}
    void step() {
        // A total of 0 gives 100 without dividing. Otherwise the division rounds down: of 1000
        // lines, the 19th gives 1 and the 20th gives 2, and only then does the text change.
        const qint64 percent = total_ == 0 ? 100 : ++done_ * 100 / total_;
        if (percent != shown_) {
            shown_ = percent;
            progress_->set_text(QString("%1 %").arg(percent, 3));
        }
    }

private:
    std::unique_ptr<Progress> progress_;
    qint64 total_;
    qint64 done_ = 0;
    qint64 shown_ = -1;
};

/// The fields that both stores name alike.
Row line_of(const MemoryRows& found, const Row& stored) {
    namespace H = HLEDEJ_KC;
    Row line = found.blank();
    line.set(H::DAT, stored[KNIHA::DAT]).set(H::OBDOBI, stored[KNIHA::OBDOBI]).set(H::UCET, stored[KNIHA::UCET]);
    line.set(H::STR, stored[KNIHA::STR]).set(H::ZAK, stored[KNIHA::ZAK]);
    line.set(H::MD, stored[KNIHA::MD]).set(H::DAL, stored[KNIHA::DAL]);
    return line.set(H::POZN, stored[KNIHA::POZN]).set(H::SPARZN, stored[KNIHA::SPARZN]);
}

Row general_ledger_line(const MemoryRows& found, const Row& stored) {
    return line_of(found, stored)
        .set(HLEDEJ_KC::DOKLAD, "OD-" + stored[KNIHA::DDRUH] + '-' + QString::number(stored[KNIHA::DOKLAD]));
}

/// The label by the journal row's own type; a write-off or an offset names the invoice it settles.
QString journal_label(Kh& kh, const Row& stored) {
    using namespace HLAKNIF;
    const QString type = stored[DTYP];
    const QString missing = type + "-???";
    if (type.startsWith('B')) {
        const auto item = kh.table(PLATBY::table).find(PLATBY::ID, stored[DID]);
        return item ? type + '-' + (*item)[PLATBY::BANPL] + '-' +
                          format(Value((*item)[PLATBY::CVUPL]), "999/999").trimmed()
                    : missing;
    }
    if (type.startsWith('P')) {
        const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, stored[DID]);
        return document
                   ? type + '-' + (*document)[POKLADNA::OZNPO] + '-' + QString::number((*document)[POKLADNA::CVUPO])
                   : missing;
    }
    const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, stored[type.startsWith('F') ? DID : SID]);
    return invoice ? type + '-' + (*invoice)[FAKTURY::DRUFA] + '-' + QString::number((*invoice)[FAKTURY::SBOFA])
                   : missing;
}

Row journal_line(Kh& kh, const MemoryRows& found, const Row& stored) {
    namespace H = HLEDEJ_KC;
    Row line = line_of(found, stored);
    line.set(H::DTYP, stored[HLAKNIF::DTYP]).set(H::DID, stored[HLAKNIF::DID]);
    line.set(H::STYP, stored[HLAKNIF::STYP]).set(H::SID, stored[HLAKNIF::SID]);
    return line.set(H::DOKLAD, journal_label(kh, stored));
}

}

AmountSearch AmountSearch::proposed(Kh& kh) {
    const Row dod = kh.dod();
    return {.periods = {kh.firm().urok1, std::max(dod[DOD::DOBD], dod[DOD::DOBDU])}};
}

// The line's net amount is compared, limits included. For castka 500 and tolerance 1, a line with
// dal 501 matches Either and Credit but not Debit, where -501 - 500 is far off. An md of -501 acts
// just like that dal of 501.
bool AmountSearch::matches(const Decimal& md, const Decimal& dal) const {
    switch (strana) {
    case Side::Debit:
        return (md - dal - castka).abs() <= tolerance;
    case Side::Credit:
        return (dal - md - castka).abs() <= tolerance;
    default:
        return ((md - dal).abs() - castka).abs() <= tolerance;
    }
}

QString AmountSearch::tx_podminka() const {
    const char* side = strana == Side::Debit ? "MD: " : strana == Side::Credit ? "DAL: " : "Částka: ";
    return side + castka.rounded(2).to_string() + " +/- " + tolerance.rounded(2).to_string();
}

MemoryRows AmountSearch::rows(Kh& kh) const {
    MemoryRows found(HLEDEJ_KC::columns);
    Groups groups(found);
    const Table& kniha = kh.table(KNIHA::table);
    const Table& hlaknif = kh.table(HLAKNIF::table);
    // Created before the counts and alive until the return, it spans both passes and the lookups
    // in journal_label.
    const ConsistentRead moment(kh.session());
    Share share(kh, kniha.count() + hlaknif.count());

    // A run of general-ledger lines with one text is one posting; lines of other periods neither join nor end it.
    QString text;
    kniha.scan([&](const Row& stored) {
        share.step();
        if (!periods.contains(stored[KNIHA::OBDOBI]))
            return;
        // Only neighbours are compared: the texts A, A, B, A make three groups.
        if (stored[KNIHA::POZN] != text) {
            groups.close();
            text = stored[KNIHA::POZN];
        }
        groups.add(general_ledger_line(found, stored), matches(stored[KNIHA::MD], stored[KNIHA::DAL]));
    });
    groups.close();

    using namespace HLAKNIF;
    // The loop compares each key only with the one before it, so the sort has to bring the lines
    // of an operation together; the record number settles ties.
    const Order order{OBDOBI, DTYP, DID, ID_OPERACE, SortKey([](const Row& row) { return Value(row.number()); })};
    QString group_key;
    for (const Row& stored : hlaknif.rows({}, order)) {
        share.step();
        if (!periods.contains(stored[OBDOBI]) || stored[EXPORT])
            continue;
        // The separators keep the parts apart: without them "1" + "23" and "12" + "3" would give
        // one key. They also make the key never empty, so the first line always starts a group.
        const QString key = stored[DID] + '\x1f' + stored[SID] + '\x1f' + stored[ID_OPERACE];
        if (key != group_key) {
            groups.close();
            group_key = key;
        }
        groups.add(journal_line(kh, found, stored), matches(stored[MD], stored[DAL]));
    }
    // No change of key follows the last group, so without this call its lines would be lost.
    groups.close();
    return found;
}

bool AmountSearch::tiskni(Kh& kh, const QString& file) const {
    using namespace HLEDEJ_KC;
    const MemoryRows found = rows(kh);
    // The workbook carries neither the group number nor the document keys, only the label.
    if (!file.isEmpty())
        return copytoxls(kh, project(found, {DAT, OBDOBI, UCET, STR, ZAK, ANO, MD, DAL, DOKLAD, POZN, SPARZN}), file,
                         XlsStyle::Plain);
    tiskw(kh, PrintJob("r1pohw", found)
                  .value("tx_podminka", tx_podminka())
                  .value("qqood", periods.from)
                  .value("qqodo", periods.to)
                  .value("lnCas1", castka)
                  .value("lnTol", tolerance));
    return true;
}

}
