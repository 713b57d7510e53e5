/*
 * Stores headers, book lines and VAT records straight into the tables, calls the numbering,
 * deletion, move, header edit and renumbering functions, and reads the tables back in file order.
 * Since no editor takes part, a test can set up gaps, mixed kinds and number 0 at will. The firm
 * row decides whether numbers form one common series or one per kind, so by_kind has to run before
 * the call it is meant to steer. A document's rows hang together by its ID, which stays the same
 * when its number changes.
 */
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "documents/document_list.h"
#include "documents/kind_renumbering.h"
#include "documents/numbering.h"
#include "support/books_check.h"
#include "support/telling_saves.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// Documents of the kinds OD and MZ, each with two lines and a VAT record.
struct StoredDocuments : testing::Test, TestInstallation {
    QString document(const QString& kind, int number, const Decimal& amount = 100) {
        // The ID is built from the first number and then left alone, so KOD3 still names the same
        // document once renumbering has made it OD2.
        const QString id = QString("K%1%2").arg(kind).arg(number);
        Row header = kh.table(IDOKLADY::table).blank();
        kh.table(IDOKLADY::table)
            .append(header.set(IDOKLADY::ID, id)
                        .set(IDOKLADY::DRUH, kind)
                        .set(IDOKLADY::DOKLAD, number)
                        .set(IDOKLADY::OBDOBI, 201403)
                        .set(IDOKLADY::POC, 2)
                        .set(IDOKLADY::OBRAT, amount));
        // The debit line comes first and the credit line of the same amount second, so every
        // document balances. In a fresh book rows 0 and 1 belong to the first document and row 2
        // opens the second.
        for (const bool debit : {true, false}) {
            Row line = kh.table(KNIHA::table).blank();
            kh.table(KNIHA::table)
                .append(line.set(KNIHA::DID, id)
                            .set(KNIHA::DDRUH, kind)
                            .set(KNIHA::DOKLAD, number)
                            .set(KNIHA::OBDOBI, 201403)
                            .set(KNIHA::UCET, debit ? 51800 : 32100)
                            .set(debit ? KNIHA::MD : KNIHA::DAL, amount));
        }
        Row record = kh.table(DANE_ID::table).blank();
        kh.table(DANE_ID::table).append(record.set(DANE_ID::ID_IDOKL, id).set(DANE_ID::HLAVICKA, true));
        return id;
    }
    void by_kind(bool separate) { change_firm(kh.dod().set(DOD::DCDOKJ, separate)); }
    /// Kind and number of every header, in the order of the file.
    QStringList headers() {
        QStringList texts;
        for (const Row& row : kh.table(IDOKLADY::table).rows())
            texts << row[IDOKLADY::DRUH] + QString::number(row[IDOKLADY::DOKLAD]);
        return texts;
    }
    /// The number of every line, with its document's kind, in the order of the file.
    QStringList lines() {
        QStringList texts;
        for (const Row& row : kh.table(KNIHA::table).rows())
            texts << row[KNIHA::DDRUH] + QString::number(row[KNIHA::DOKLAD]);
        return texts;
    }
    int kind_counter(const QString& kind) {
        // The kind must already be in DRUDOKL, because the found row is dereferenced at once.
        return (*kh.table(DRUDOKL::table).find(DRUDOKL::DRUH, kind))[DRUDOKL::CISLO];
    }
};

TEST_F(StoredDocuments, TheNextNumberFollowsItsSeries) {
    EXPECT_EQ(nasl_idoklad(kh, "OD"), 1);
    for (int number = 1; number <= 12; ++number)
        document(number % 2 ? "OD" : "MZ", number);
    // This number must stay out of the common series: the first case below expects 13, one above
    // the highest OD or MZ number, and not 100000.
    document("XX", 99999);
    // The expected number is the larger of DCDOK and the highest number in the series plus one. OD
    // holds the odd numbers up to 11 and MZ the even ones up to 12, so separate series give 12 and
    // 13. DCDOK 20 beats 13, and QQ, which has no document, starts at DCDOK 7.
    const struct {
        bool separate;
        int dcdok;
        const char* kind;
        int expected;
    } cases[] = {
        {false, 5, "OD", 13}, {false, 20, "OD", 20}, {true, 0, "OD", 12}, {true, 0, "MZ", 13}, {true, 7, "QQ", 7}};
    for (const auto& [separate, dcdok, kind, expected] : cases) {
        change_firm(kh.dod().set(DOD::DCDOKJ, separate).set(DOD::DCDOK, dcdok));
        EXPECT_EQ(nasl_idoklad(kh, kind), expected) << kind << " " << separate << " " << dcdok;
    }
    // The last case left separate series and DCDOK 7 in force, so with 12 gone the highest MZ
    // number is 10 and 11 is next.
    kh.table(IDOKLADY::table).remove(*idoklady(kh, 12));
    EXPECT_EQ(nasl_idoklad(kh, "MZ"), 11);
}

TEST_F(StoredDocuments, DeletionClosesTheGapInTheSeries) {
    for (int number = 1; number <= 8; ++number)
        document("OD", number);
    // Documents 6, 7 and 8 move down to 5, 6 and 7 in headers and lines alike, and the VAT record
    // of the deleted one goes with it. DCDOK ends at 8, the next number to give out.
    delete_document(kh, "KOD5");
    EXPECT_THAT(headers(), ElementsAre("OD1", "OD2", "OD3", "OD4", "OD5", "OD6", "OD7"));
    EXPECT_THAT(lines(), ElementsAre("OD1", "OD1", "OD2", "OD2", "OD3", "OD3", "OD4", "OD4", "OD5", "OD5", "OD6", "OD6",
                                     "OD7", "OD7"));
    EXPECT_EQ(kh.table(DANE_ID::table).count(), 7);
    EXPECT_EQ(kh.dod()[DOD::DCDOK], 8);
}

TEST_F(StoredDocuments, DeletionByKindRenumbersOnlyThatKind) {
    by_kind(true);
    document("OD", 1), document("MZ", 2), document("OD", 3), document("MZ", 3);
    // With OD1 gone, OD3 becomes OD2, while MZ2 and MZ3 keep their numbers. The counter of the
    // kind then stands at 3, one past its last document.
    delete_document(kh, "KOD1");
    EXPECT_THAT(headers(), ElementsAre("MZ2", "OD2", "MZ3"));
    EXPECT_THAT(lines(), ElementsAre("MZ2", "MZ2", "OD2", "OD2", "MZ3", "MZ3"));
    EXPECT_EQ(kind_counter("OD"), 3);
    // KOD3 now carries number 2 and is the last OD left, so removing it takes the counter back to
    // 1.
    delete_document(kh, "KOD3");
    EXPECT_EQ(kind_counter("OD"), 1);
}

TEST_F(StoredDocuments, AMoveExchangesPlacesAndNumbers) {
    document("OD", 1, 100), document("OD", 2, 200), document("MZ", 3, 300);
    ASSERT_TRUE(move_document(kh, "KOD2", true));
    // Kinds and numbers read the same as before the move, because places and numbers were both
    // exchanged. The IDs and amounts below are what prove it: KOD2 stands first as number 1 with
    // its 200, and its two lines lead the book.
    EXPECT_THAT(headers(), ElementsAre("OD1", "OD2", "MZ3"));
    EXPECT_EQ(kh.table(IDOKLADY::table).rows().front()[IDOKLADY::ID], "KOD2");
    const std::vector<Row> book = kh.table(KNIHA::table).rows();
    EXPECT_EQ(book[0][KNIHA::DID], "KOD2");
    EXPECT_EQ(book[0][KNIHA::MD], 200);
    EXPECT_EQ(book[2][KNIHA::DID], "KOD1");
    EXPECT_EQ(kh.table(IDOKLADY::table).rows().front()[IDOKLADY::OBRAT], 200);

    by_kind(true);
    // Neighbours of different kinds trade places only when the series are separate. MZ3 passes
    // above OD2 and both keep their numbers, since an exchange would carry each number into the
    // other kind's series.
    ASSERT_TRUE(move_document(kh, "KMZ3", true));
    EXPECT_THAT(headers(), ElementsAre("OD1", "MZ3", "OD2"));
}

TEST_F(StoredDocuments, TheOpeningBalanceAndTheEndsDoNotMove) {
    document("XX", 0), document("OD", 1), document("OD", 2);
    // Number 0 may move neither way, OD1 may not rise above it, and OD2 has nothing below it. The
    // first pair is spelled out to give the compiler the element type for the bare braces that
    // follow.
    for (const auto& [id, up] : {std::pair{"KXX0", true}, {"KXX0", false}, {"KOD1", true}, {"KOD2", false}}) {
        EXPECT_FALSE(move_document(kh, id, up)) << id;
        EXPECT_TRUE(prompts.has_shown("Tento doklad nelze přesunout !"));
    }
    EXPECT_THAT(headers(), ElementsAre("XX0", "OD1", "OD2"));
}

TEST_F(StoredDocuments, AMoveAndAHeaderEditRefuseToRunInsideAnotherSave) {
    document("OD", 1, 100), document("OD", 2, 200);
    // Each entry pairs a label with a function that builds the action. The header edit looks its
    // row up inside the action, so it starts from what is stored when the action runs.
    check_telling_saves(*this, {{"a move", [this] { return [this] { return move_document(kh, "KOD2", true); }; }},
                                {"a header edit", [this] {
                                     return [this] {
                                         Row header = *idoklady(kh, QString("KOD1"));
                                         return edit_header(kh, header.set(IDOKLADY::POZN, "Mzdy"));
                                     };
                                 }}});
}

TEST_F(StoredDocuments, AHeaderEditCarriesTheNewPeriodToTheLinesAndRecords) {
    document("OD", 1);
    Row header = *idoklady(kh, QString("KOD1"));
    // The lines must follow the header to both the new kind and the new period. The VAT record was
    // stored without a period, so 201405 in it can only come from this edit.
    ASSERT_TRUE(
        edit_header(kh, header.set(IDOKLADY::OBDOBI, 201405).set(IDOKLADY::DRUH, "MZ").set(IDOKLADY::POZN, "Mzdy")));
    EXPECT_THAT(lines(), ElementsAre("MZ1", "MZ1"));
    for (const Row& line : kh.table(KNIHA::table).rows())
        EXPECT_EQ(line[KNIHA::OBDOBI], 201405);
    EXPECT_EQ(kh.table(DANE_ID::table).rows().front()[DANE_ID::OBDOBI], 201405);
    EXPECT_EQ((*idoklady(kh, 1))[IDOKLADY::POZN].trimmed(), "Mzdy");
}

TEST_F(StoredDocuments, AKindIsNumberedAnewInTheOrderOfTheFile) {
    document("OD", 3), document("MZ", 1), document("OD", 7), document("OD", 4), document("XX", 0);
    // File order counts and not the old numbers: 3, 7 and 4 become 1, 2 and 3. The result is the
    // number after the last one given, here 4, so a kind without documents returns the starting
    // number, as PR does with 10.
    EXPECT_EQ(renumber_kind(kh, "OD", 1), 4);
    EXPECT_THAT(headers(), ElementsAre("OD1", "MZ1", "OD2", "OD3", "XX0"));
    EXPECT_THAT(lines(), ElementsAre("OD1", "OD1", "MZ1", "MZ1", "OD2", "OD2", "OD3", "OD3", "XX0", "XX0"));
    EXPECT_EQ(renumber_kind(kh, "PR", 10), 10);
}

TEST_F(StoredDocuments, RenumberingWaitsForTheDocumentsToBeFree) {
    document("OD", 3);
    auto other = second_station();
    // The second station keeps IDOKLADY in use, and its object lives until the test ends.
    // Renumbering must then report failure and leave number 3 as it was.
    ASSERT_TRUE(other->kh.use("IDOKLADY", other->station.path_of(IDOKLADY::table), {}));
    EXPECT_FALSE(renumber_kind(kh, "OD", 1));
    EXPECT_THAT(headers(), ElementsAre("OD3"));
}

}
}
