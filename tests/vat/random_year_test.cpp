/*
 * Fills one firm's books with a random but repeatable year of documents and compares three VAT
 * reports with results worked out separately in the test. The add_ methods append rows to the
 * tables and note in the fixture's vectors what the reports should make of them. Expected values
 * come from those vectors, not from the tables, so fill_year() has to run before a report is
 * computed or a sum is taken. Periods are written as year times 100 plus month, so within 2014
 * they can be compared and counted up as plain integers.
 */
#include "dictionary/afm.h"
#include "dictionary/dane_id.h"
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "dictionary/idoklady.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "support/test_installation.h"
#include "vat/ec_sales_list.h"
#include "vat/reverse_charge_statement.h"
#include "vat/vat_return.h"

#include <random>

namespace vorn {
namespace {

/// A document as the test sees it: where it counts, and its bases and VAT.
struct Expected {
    int period = 0;
    // 0 leaves the document in its own period, 1 assigns it to a regular return and 2 to an
    // additional one.
    int assignment = 0;
    // Month of the return it is assigned to; 0 means none was chosen, and the assignment then has
    // no effect.
    int return_period = 0;
    QString kind;
    // b0 is a base without VAT; b1 with v1 and b2 with v2 are base and VAT at the two rates.
    Decimal b0, b1, v1, b2, v2;
};

/// Where the template firm's kinds put their amounts, written out from the kinds' settings.
std::map<QString, Decimal> contributions(const Expected& d) {
    // b0 has no row under this kind, though draw() may give it an amount, so a return that adds it
    // somewhere fails the comparison.
    if (d.kind == "A1")
        return {{"R41Z", d.b1}, {"R41D", d.v1}, {"R40Z", d.b2}, {"R40D", d.v2}};
    if (d.kind == "A2")
        return {{"R41Z", d.b1}, {"R41K", d.v1}, {"R40Z", d.b2}, {"R40K", d.v2}};
    // Kinds A4 and AP put the same amounts into two pairs of rows, so each amount is expected
    // twice in one return.
    if (d.kind == "A4")
        return {{"R44Z", d.b1}, {"R44D", d.v1}, {"R43Z", d.b2}, {"R43D", d.v2},
                {"R04Z", d.b1}, {"R04D", d.v1}, {"R03Z", d.b2}, {"R03D", d.v2}};
    if (d.kind == "B6")
        return {{"R02Z", d.b1}, {"R02D", d.v1}, {"R01Z", d.b2}, {"R01D", d.v2}};
    if (d.kind == "AP")
        return {{"R44Z", d.b1}, {"R44D", d.v1}, {"R43Z", d.b2}, {"R43D", d.v2},
                {"R11Z", d.b1}, {"R11D", d.v1}, {"R10Z", d.b2}, {"R10D", d.v2}};
    if (d.kind == "B1")
        return {{"R20Z", d.b0}};
    if (d.kind == "BP")
        return {{"R25Z", d.b0}};
    // Other kinds, such as AN, are drawn too and must leave the return unchanged.
    return {};
}

bool counts_in_regular(const Expected& d, PeriodRange range) {
    // An assignment without a return month counts as none. With period 201403, assignment 2 and
    // return month 0 the document belongs to the regular return of March; with return month 201405
    // it leaves the regular returns altogether.
    const int assigned = d.return_period == 0 ? 0 : d.assignment;
    return assigned == 0 ? range.contains(d.period) : assigned == 1 && range.contains(d.return_period);
}

bool counts_in_additional(const Expected& d, PeriodRange range) {
    return d.assignment == 2 && d.return_period != 0 && range.contains(d.return_period);
}

/// A reverse-charge line of an invoice.
struct Reverse {
    Expected document;
    QString side;
    // Count of lines already in the table when this one was appended, one less than its record
    // number.
    qint64 number = 0;
    int kind = 0;
    int base = 0;
};

/// A year of documents of every book that carries VAT, as the dice say.
struct RandomYear : testing::Test, TestInstallation, testing::WithParamInterface<unsigned> {
    RandomYear() { prompts.standing_answer = Answer::Ok; }

    // Both ends are included. Taking the remainder keeps a seed's year the same with any standard
    // library, since the output of std::mt19937 is fixed by the C++ standard but that of the
    // library's distributions is not.
    int roll(int low, int high) { return low + static_cast<int>(dice() % (high - low + 1)); }
    Decimal amount() { return Decimal::from_units(roll(1, 2'000'000), 2); }
    int month() { return 201400 + roll(1, 12); }
    QString any(const QStringList& kinds) { return kinds[roll(0, int(kinds.size()) - 1)]; }

    /// The amounts of a kind: B1 only without VAT, the others at both rates or one.
    Expected draw(const QString& kind) {
        Expected d{.period = month(), .kind = kind};
        if (kind == "B1" || kind == "BP") {
            d.b0 = amount();
        } else {
            // Each rate is present about two times in three, so roughly one document in nine has
            // neither. VAT is drawn apart from its base, so a return that computed it from the
            // base would not match.
            if (roll(0, 2) > 0)
                d.b1 = amount(), d.v1 = Decimal::from_units(roll(0, 300'000), 2);
            if (roll(0, 2) > 0)
                d.b2 = amount(), d.v2 = Decimal::from_units(roll(0, 420'000), 2);
            if (roll(0, 4) == 0)
                d.b0 = amount();
        }
        // About half stay unassigned; of the rest about one in seven keeps return month 0, the
        // case that counts_in_regular() treats as unassigned.
        d.assignment = roll(0, 5) < 3 ? 0 : roll(1, 2);
        if (d.assignment != 0)
            d.return_period = roll(0, 6) == 0 ? 0 : month();
        return d;
    }

    void add_invoice(const char* side, const QStringList& kinds) {
        const Expected d = draw(any(kinds));
        const qint64 partner = roll(1, 4);
        Table& table = kh.table(FAKTURY::table);
        // The number runs over both sides together, as in D1, O2, D3, so the id is unique and can
        // link the reverse-charge lines below.
        const QString id = QString("%1%2").arg(side).arg(table.record_count() + 1);
        table.append(table.blank()
                         .set(FAKTURY::ID, id)
                         .set(FAKTURY::SMEFA, side)
                         .set(FAKTURY::DRUFA, QString(side) + "F")
                         .set(FAKTURY::SBOFA, table.record_count() + 1)
                         .set(FAKTURY::OBDFA, d.period)
                         .set(FAKTURY::CFMFA, partner)
                         .set(FAKTURY::DDDFA, d.kind)
                         .set(FAKTURY::CASFA0, d.b0)
                         .set(FAKTURY::CASFA1, d.b1)
                         .set(FAKTURY::DANFA1, d.v1)
                         .set(FAKTURY::CASFA2, d.b2)
                         .set(FAKTURY::DANFA2, d.v2)
                         .set(FAKTURY::DDPRIZ, d.assignment)
                         .set(FAKTURY::DDOBDFA, d.return_period));
        documents.push_back(d);
        if (QString(side) == "O")
            issued.push_back({d, partner});
        if (d.kind == "AP" || d.kind == "BP") {
            Table& lines = kh.table(PDP_ZAZ::table);
            for (int line = roll(1, 2); line > 0; --line) {
                // Braced initialisers are evaluated left to right, so the two rolls come in a
                // fixed order; record_count() is read before the append.
                const Reverse supply{d, QString(side) == "D" ? "N" : "P", table.record_count(), roll(1, 5),
                                     roll(1, 99'999)};
                lines.append(lines.blank()
                                 .set(PDP_ZAZ::DRUH, "F")
                                 .set(PDP_ZAZ::DID, id)
                                 .set(PDP_ZAZ::ID_PLN, supply.kind)
                                 .set(PDP_ZAZ::ZAKLAD, supply.base));
                reverse_charge.push_back(supply);
            }
        }
    }

    void add_cash() {
        const Expected d = draw(any({"A1", "A2", "B6"}));
        Table& table = kh.table(POKLADNA::table);
        table.append(table.blank()
                         .set(POKLADNA::OZNPO, "P1")
                         .set(POKLADNA::CVUPO, table.record_count() + 1)
                         .set(POKLADNA::TYPPO, roll(0, 5) == 0 ? "U" : "D")
                         .set(POKLADNA::OBDPO, d.period)
                         .set(POKLADNA::DDDPO, d.kind)
                         .set(POKLADNA::CASPO0, d.b0)
                         .set(POKLADNA::CASPO1, d.b1)
                         .set(POKLADNA::DANPO1, d.v1)
                         .set(POKLADNA::CASPO2, d.b2)
                         .set(POKLADNA::DANPO2, d.v2)
                         .set(POKLADNA::DDPRIZ, d.assignment)
                         .set(POKLADNA::DDOBDPO, d.return_period));
        // Type U rows stay in the table as noise the return must ignore. The type was rolled
        // inside the chain above, so it is read back from the last record.
        if (table.read(table.record_count())[POKLADNA::TYPPO] == "D")
            documents.push_back(d);
    }

    void add_bank() {
        const Expected d = draw(any({"A1", "B6", "B1"}));
        Table& table = kh.table(PLATBY::table);
        table.append(table.blank()
                         .set(PLATBY::BANPL, "B1")
                         .set(PLATBY::CVUPL, table.record_count() + 1)
                         .set(PLATBY::TYPPL, "D")
                         .set(PLATBY::OBDPL, d.period)
                         .set(PLATBY::DDDPL, d.kind)
                         .set(PLATBY::CASPL0, d.b0)
                         .set(PLATBY::CASPL1, d.b1)
                         .set(PLATBY::DANPL1, d.v1)
                         .set(PLATBY::CASPL2, d.b2)
                         .set(PLATBY::DANPL2, d.v2)
                         .set(PLATBY::DDPRIZ, d.assignment)
                         .set(PLATBY::DDOBDPL, d.return_period));
        documents.push_back(d);
    }

    void add_other_document() {
        Expected d = draw(any({"A1", "B6"}));
        // Both forms count by the document's own period, so only the stored row changes here, not
        // the expected sums.
        if (d.assignment == 1 && d.return_period == 0)
            d.assignment = 0;
        // documents grows by one at the end of each call, so the id is new each time; it ties the
        // record to its header.
        const QString id = QString("K%1").arg(documents.size());
        Table& headers = kh.table(IDOKLADY::table);
        headers.append(headers.blank().set(IDOKLADY::ID, id).set(IDOKLADY::DRUH, "ID").set(IDOKLADY::DOKLAD, 1));
        Table& records = kh.table(DANE_ID::table);
        records.append(records.blank()
                           .set(DANE_ID::ID_IDOKL, id)
                           .set(DANE_ID::OBDOBI, d.period)
                           .set(DANE_ID::DRUDD, d.kind)
                           .set(DANE_ID::CASDD0, d.b0)
                           .set(DANE_ID::CASDD1, d.b1)
                           .set(DANE_ID::DANDD1, d.v1)
                           .set(DANE_ID::CASDD2, d.b2)
                           .set(DANE_ID::DANDD2, d.v2)
                           .set(DANE_ID::DDPRIZ, d.assignment)
                           .set(DANE_ID::DDOBD, d.return_period));
        documents.push_back(d);
    }

    /// Valid for a run of months, or assigned to one return.
    void add_other_tax_document() {
        Expected d = draw(any({"A1", "B6", "AN"}));
        const int first = d.period;
        // One in two is held to a single month; the others run up to three months further, cut at
        // December so that 201411 + 3 does not become month 14.
        const int last = roll(0, 1) == 0 ? first : std::min(201412, first + roll(0, 3));
        if (first != last || d.return_period == 0)
            d.assignment = 0, d.return_period = 0;
        Table& table = kh.table(DANEJ::table);
        table.append(table.blank()
                         .set(DANEJ::OBDOBI1, first)
                         .set(DANEJ::OBDOBI2, last)
                         .set(DANEJ::DRUDD, d.kind)
                         .set(DANEJ::CASDD0, d.b0)
                         .set(DANEJ::CASDD1, d.b1)
                         .set(DANEJ::DANDD1, d.v1)
                         .set(DANEJ::CASDD2, d.b2)
                         .set(DANEJ::DANDD2, d.v2)
                         .set(DANEJ::DDPRIZ, d.assignment)
                         .set(DANEJ::DDOBD, d.return_period));
        if (d.assignment == 0) {
            // The full amounts count again in each month: a document valid from 201401 to 201403
            // enters the return of the first quarter three times.
            for (int period = first; period <= last; ++period)
                documents.push_back(
                    {.period = period, .kind = d.kind, .b0 = d.b0, .b1 = d.b1, .v1 = d.v1, .b2 = d.b2, .v2 = d.v2});
        } else {
            d.period = d.return_period;
            documents.push_back(d);
        }
    }

    void fill_year() {
        Table& partners = kh.table(AFM::table);
        // Partners 1 and 2 have ids of other member states, 3 is domestic and 4 has no id, so only
        // the first two belong on the EC sales list.
        for (const auto& [number, dic] : {std::pair(1, "DE111"), {2, "SK222"}, {3, "CZ333"}, {4, ""}})
            partners.append(partners.blank().set(AFM::FCIS, number).set(AFM::FDIC, dic));
        for (int step = 0; step < 400; ++step) {
            switch (roll(0, 5)) {
            case 0:
                add_invoice("D", {"A1", "A2", "A4", "AN", "AP"});
                break;
            case 1:
                add_invoice("O", {"B6", "B1", "BP"});
                break;
            case 2:
                add_cash();
                break;
            case 3:
                add_bank();
                break;
            case 4:
                add_other_document();
                break;
            default:
                add_other_tax_document();
            }
        }
    }

    std::map<QString, Decimal> expected(PeriodRange range, ReturnKind kind) const {
        std::map<QString, Decimal> sums;
        for (const Expected& d : documents) {
            if (kind == ReturnKind::Additional ? !counts_in_additional(d, range) : !counts_in_regular(d, range))
                continue;
            for (const auto& [row, value] : contributions(d))
                sums[row] += value;
        }
        // Rounded once per row after adding: three amounts of 0.40 give 1.20 and then 1, while
        // rounding each first would give 0.
        for (auto& [row, value] : sums)
            value = value.rounded(0);
        return sums;
    }

    void check(PeriodRange range, ReturnKind kind) {
        const MemoryRows dane = TaxCollection(kh, range, kind).doklady();
        const VatReturn computed = dp_2011(kh, dane, range, kind, 18);
        const std::map<QString, Decimal> sums = expected(range, kind);
        // Goes through the return's own row names, so an amount that lands in a wrong row fails as
        // well; rows without documents must be zero.
        for (const QString& row : VatReturn::row_names()) {
            const auto found = sums.find(row);
            EXPECT_EQ(computed[row], found == sums.end() ? Decimal() : found->second)
                << qPrintable(row) << " of " << range.from << "-" << range.to << " kind " << int(kind);
        }
    }

    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used
    // here.
    std::mt19937 dice{GetParam()};
    std::vector<Expected> documents;
    std::vector<std::pair<Expected, qint64>> issued;
    std::vector<Reverse> reverse_charge;
};

TEST_P(RandomYear, EveryRowOfEachReturnIsTheSumOfItsDocuments) {
    fill_year();
    for (int month = 201401; month <= 201412; ++month) {
        check({month, month}, ReturnKind::Regular);
        check({month, month}, ReturnKind::Additional);
    }
    for (int quarter = 201401; quarter <= 201410; quarter += 3) {
        check({quarter, quarter + 2}, ReturnKind::Regular);
        check({quarter, quarter + 2}, ReturnKind::Additional);
    }
}

TEST_P(RandomYear, TheEcSalesListHoldsTheSuppliesToOtherMemberStates) {
    fill_year();
    for (int quarter = 201401; quarter <= 201410; quarter += 3) {
        const PeriodRange range{quarter, quarter + 2};
        std::map<QString, std::pair<int, Decimal>> expected;
        // Goes by the document's own period and ignores its assignment, unlike the return. Bank
        // records of kind B1 carry no partner and are not expected here.
        for (const auto& [d, partner] : issued)
            if (d.kind == "B1" && range.contains(d.period) && (partner == 1 || partner == 2)) {
                auto& [count, sum] = expected[partner == 1 ? "DE111" : "SK222"];
                ++count;
                sum += d.b0;
            }
        std::map<QString, std::pair<int, Decimal>> listed;
        hlaseni_eu(kh, range).scan([&](const Row& line) {
            if (line[SOUHRN::POCET] != 0)
                listed[line[SOUHRN::ZEME] + line[SOUHRN::DIC]] = {line[SOUHRN::POCET], line[SOUHRN::CASTKA]};
        });
        for (auto& [dic, line] : expected)
            line.second = line.second.rounded(0);
        EXPECT_EQ(listed, expected) << quarter;
    }
}

TEST_P(RandomYear, TheReverseChargeStatementHoldsTheLinesOfTheDocumentsTaxedInTheRange) {
    fill_year();
    for (int quarter = 201401; quarter <= 201410; quarter += 3) {
        const PeriodRange range{quarter, quarter + 2};
        QStringList expected;
        for (const Reverse& line : reverse_charge) {
            const Expected& d = line.document;
            // Regular and additional assignments are treated alike: period 201402 with return
            // month 201407 puts the lines into the third quarter.
            const int taxed = d.assignment != 0 && d.return_period != 0 ? d.return_period : d.period;
            if (range.contains(taxed))
                expected << QString("%1 %2 %3 %4").arg(line.side).arg(line.number).arg(line.kind).arg(line.base);
        }
        QStringList listed;
        pdp_zaz(kh, range).scan([&](const Row& row) {
            listed << QString("%1 %2 %3 %4")
                          .arg(row[PDP_RES0::SMER])
                          .arg(row[PDP_RES0::INTCIS])
                          .arg(row[PDP_RES0::ID_PLN])
                          .arg(row[PDP_RES0::ZAKLAD].to_int64());
        });
        // The lists are compared in order, so the statement has to give its lines as they were
        // appended, with both sides mixed.
        EXPECT_EQ(listed, expected) << quarter;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomYear, testing::Values(1, 2014, 31415));

}
}
