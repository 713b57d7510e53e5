/*
 * Checks how issued invoices get from outside files into a staging set, and how a staging set
 * travels between folders as a pair of files. The import tests write small source tables under
 * IMPORTY, add a setting that names them, queue the answers to the coming questions and run the
 * import. The transfer tests stage invoices by entry, write them out and read them back into the
 * same set. Both fixtures flatten the staged rows and their lines to short texts, so one
 * comparison covers an invoice together with its postings.
 */
#include "dictionary/doklfr.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "invoices/issued_import.h"
#include "invoices/staging.h"
#include "invoices/transfer_files.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/memory_rows.h"
#include "support/fake_program.h"
#include "support/posting_fixture.h"

#include "platform/base/picture.h"

#include <QDir>

namespace vorn {
namespace {

using namespace FAKTURYR;
using testing::ElementsAre;

namespace VF {
inline constexpr auto VFPLA = fields::number("VFPLA", 1);
inline constexpr auto VFESO = fields::number("VFESO", 1);
inline constexpr auto VFCIS = fields::long_number("VFCIS", 10);
inline constexpr auto VFCAS = fields::decimal("VFCAS", 14, 2);
inline constexpr auto VFDAV = fields::date("VFDAV");
inline constexpr auto VFOBD = fields::number("VFOBD", 6);
inline constexpr auto VFNA1 = fields::text("VFNA1", 30);
inline constexpr auto VFTYP = fields::number("VFTYP", 2);
inline constexpr auto VFZUC = fields::logical("VFZUC");
inline constexpr auto VFCAS0 = fields::decimal("VFCAS0", 14, 2);
// The source tables are created from this list, so a field left out here would be missing from the
// file the import reads.
inline constexpr AnyField columns[] = {VFPLA, VFESO, VFCIS, VFCAS, VFDAV, VFOBD, VFNA1, VFTYP, VFZUC, VFCAS0};
}
namespace UC {
inline constexpr auto UCIS = fields::long_number("UCIS", 10);
inline constexpr auto UTYP = fields::number("UTYP", 2);
inline constexpr auto UUCT = fields::number("UUCT", 8);
inline constexpr auto USTR = fields::number("USTR", 3);
inline constexpr auto UMDA = fields::decimal("UMDA", 14, 2);
inline constexpr auto UDAL = fields::decimal("UDAL", 14, 2);
inline constexpr AnyField columns[] = {UCIS, UTYP, UUCT, USTR, UMDA, UDAL};
}

struct ImportTest : PostingTest {
    // The folder has to exist before a test creates the source tables in it.
    ImportTest() { QDir().mkpath(path("IMPORTY")); }

    // The reader decides how the sources are read: the tests use "F", an empty text, "txt" and the
    // path of a program. DRF0 varies by the kind argument, while DRF9 is "OZ" in each setting.
    void add_setting(const QString& name, const QString& reader, const QString& kind = "OF") {
        Table& settings = kh.table(NASTIMP::table);
        settings.append(settings.blank()
                            .set(NASTIMP::NAZEV, name)
                            .set(NASTIMP::TYPIMP, 1)
                            .set(NASTIMP::SOUBVF, path("IMPORTY/vf.dbf"))
                            .set(NASTIMP::SOUBUC, path("IMPORTY/uc.dbf"))
                            .set(NASTIMP::DRF0, kind)
                            .set(NASTIMP::DRD0, "B6")
                            .set(NASTIMP::DRF9, "OZ")
                            .set(NASTIMP::SOUBEX, reader));
    }
    /// Symbol, amount, marks of payment and kind, and whether postings come with it.
    void write_sources(const std::vector<std::tuple<qint64, int, int, int, bool>>& invoices,
                       const std::vector<std::tuple<qint64, int, int>>& postings) {
        // The amount goes into both VFCAS and VFCAS0, and the date and period are the same for
        // each invoice: 3 February 2014 against 201401. VFTYP stays blank.
        MemoryRows vf{std::span<const AnyField>(VF::columns)};
        for (const auto& [symbol, amount, payment, kind, posted] : invoices)
            vf.append(vf.blank()
                          .set(VF::VFCIS, symbol)
                          .set(VF::VFCAS, amount)
                          .set(VF::VFCAS0, amount)
                          .set(VF::VFPLA, payment)
                          .set(VF::VFESO, kind)
                          .set(VF::VFZUC, posted)
                          .set(VF::VFDAV, Date(2014, 2, 3))
                          .set(VF::VFOBD, 201401)
                          .set(VF::VFNA1, "Odběratel"));
        MemoryRows uc{std::span<const AnyField>(UC::columns)};
        // The sign of the amount picks the column: 121 is written to UMDA, and -121 to UDAL as
        // 121.
        for (const auto& [symbol, account, amount] : postings)
            uc.append(uc.blank()
                          .set(UC::UCIS, symbol)
                          .set(UC::UUCT, account)
                          .set(amount > 0 ? UC::UMDA : UC::UDAL, std::abs(amount)));
        // Both files are written even when a list is empty, so a test with no postings still has a
        // readable second file.
        create_table(path("IMPORTY/vf.dbf"), vf);
        create_table(path("IMPORTY/uc.dbf"), uc);
    }
    // The choice is a zero-based index into the offered names. With a single setting the tests
    // pass none and the import goes ahead all the same.
    void import(std::optional<int> choice = std::nullopt) {
        import_fa(kh, staging, [&](const QStringList& names) {
            offered = names;
            return choice;
        });
    }
    // Gives one text for each staged invoice, with its lines found by KODDO equal to the invoice's
    // KODFA. A line shows MD less DAL, so 121 on the DAL side reads as -121, and normalizing drops
    // the decimal zeros. An invoice without lines ends in "[]".
    QStringList staged() {
        QStringList texts;
        for (const Row& row : staging.rows()) {
            QStringList lines;
            for (const Row& line : kh.table(DOKLFN::table).find_all(DOKLFR::KODDO, row[KODFA]))
                lines << QString("%1:%2")
                             .arg(line[DOKLFR::UCET])
                             .arg((line[DOKLFR::MD] - line[DOKLFR::DAL]).normalized().to_string());
            texts << QString("%1 %2 %3 %4 %5 [%6]")
                         .arg(row[CISFA])
                         .arg(row[DRUFA], row[DDDFA], format(row[DUZPFA], "99.99.9999"),
                              row[ZUCFA] ? "posted" : "unposted", lines.join(" "));
        }
        return texts;
    }

    // The set belongs to the fixture, so a second import in one test meets the rows left by the
    // first.
    Staging staging{kh, *staging_mode("N")};
    QStringList offered;
};

// Four invoices each show one rule. Invoice 2 has payment mark 9 and is left out; invoice 3 has
// kind mark 9 and takes "OZ" with no DDDFA; invoice 4 is marked as posted but has no postings, so
// it arrives unposted. The last posting of invoice 1 stands after one of invoice 3, outside the
// first block, and is dropped.
TEST_F(ImportTest, ReadsInvoicesAndTheFirstBlockOfTheirPostings) {
    add_setting("Odbyt", "F");
    write_sources({{1, 121, 0, 0, true}, {2, 50, 9, 0, true}, {3, 60, 0, 9, true}, {4, 70, 0, 0, true}},
                  {{1, 31100, 121}, {1, 60200, -121}, {3, 31100, 60}, {1, 60400, -5}});
    prompts.will_answer(Answer::Yes, "Přejete si importovat počítačem vydané faktury ?");
    import();
    // VFDAV says 3 February, but the period is 201401, so DUZPFA comes out as the last day of
    // January.
    EXPECT_THAT(staged(), ElementsAre("1 OF B6 31.01.2014 posted [31100:121 60200:-121]",
                                      "3 OZ  31.01.2014 posted [31100:60]", "4 OF B6 31.01.2014 unposted []"));
    EXPECT_EQ(staging.rows()[0][OBDFA], 201401);
    EXPECT_EQ(staging.rows()[0][SBOFA], 1);

    import();
    // The set already holds three rows, so the second run stops with this message instead of
    // adding three more.
    EXPECT_TRUE(prompts.has_shown("Soubor faktur obsahuje data."));
    EXPECT_EQ(staging.rows().size(), 3u);
}

TEST_F(ImportTest, EveryValueComesFromTheChosenSetting) {
    add_setting("První", "", "OF");
    add_setting("Druhá", "", "OE");
    // The payment mark 9 that drops an invoice under reader "F" does not drop it here, where the
    // reader is empty.
    write_sources({{1, 100, 9, 0, false}}, {});
    import(1);
    // Index 1 is the second name, and the staged "OE" is the kind of that setting, not the "OF" of
    // the first.
    EXPECT_THAT(offered, ElementsAre("První", "Druhá"));
    EXPECT_THAT(staged(), ElementsAre("1 OE B6 31.01.2014 unposted []"));
}

// Each step repairs the cause of the previous refusal and runs into the next one: no setting, a
// reader that is not implemented, the answer No, missing files, a damaged file. Nothing is staged
// on the way, so the single check at the end covers them all.
TEST_F(ImportTest, RefusalsLeaveTheStagingSetAsItWas) {
    import();
    EXPECT_TRUE(prompts.has_shown("Není nastavena žádná cesta pro import"));

    add_setting("Text", "txt");
    // Two answers are queued for the two imports that follow: Yes leads to the refusal of the
    // reader, No ends the second run.
    prompts.will_answer(Answer::Yes).will_answer(Answer::No, "Přejete si importovat");
    import();
    EXPECT_TRUE(prompts.has_shown("Import TXT není implementován."));
    import();
    EXPECT_TRUE(prompts.has_shown("Import nebyl proveden."));

    // An empty reader gets past the TXT refusal, and the import now looks for the files, which
    // have not been written yet.
    change(NASTIMP::table, NASTIMP::NAZEV, "Text", [](Row& row) { row.set(NASTIMP::SOUBEX, ""); });
    prompts.will_answer(Answer::Yes);
    import();
    EXPECT_TRUE(prompts.has_shown("Nenašel jsem soubor " + path("IMPORTY/vf.dbf")));

    write_sources({{1, 100, 0, 0, false}}, {});
    QFile cut(path("IMPORTY/vf.dbf"));
    // The number and text columns alone take 78 bytes, so cutting 40 from the end damages the only
    // record and leaves the header whole.
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() - 40));
    // Closed first, so that the import opens the file in its shortened state.
    cut.close();
    prompts.will_answer(Answer::Yes);
    import();
    EXPECT_TRUE(prompts.has_shown(path("IMPORTY/vf.dbf")));
    EXPECT_TRUE(staging.rows().empty());
}

TEST_F(ImportTest, AFailedWriteToTheStagingIsNoUnreadableSource) {
    add_setting("Odbyt", "");
    // Creates both files empty; the postings file stays so, and the invoice file is replaced below
    // by one with a wider amount.
    write_sources({}, {});
    // An amount wider than the staging table's field fails the save, after the source was read whole.
    constexpr auto wide_amount = fields::decimal("VFCAS", 20, 2);
    const AnyField columns[] = {VF::VFCIS, wide_amount, VF::VFESO, VF::VFZUC, VF::VFDAV};
    MemoryRows vf{std::span<const AnyField>(columns)};
    // This row would fit. The empty staging set at the end shows that it does not stay behind when
    // the second one fails.
    vf.append(vf.blank().set(VF::VFCIS, 1).set(VF::VFDAV, Date(2014, 2, 3)));
    // The amount has 17 digits before the point, which with the point and two decimals just fills
    // the 20 places of the source field.
    vf.append(vf.blank()
                  .set(VF::VFCIS, 2)
                  .set(wide_amount, Decimal(qint64(10000000000000000)))
                  .set(VF::VFDAV, Date(2014, 2, 3)));
    create_table(path("IMPORTY/vf.dbf"), vf);
    prompts.will_answer(Answer::Yes);
    // The error has to leave the import as it is, not be turned into the message about an
    // unreadable file.
    EXPECT_THROW(import(), OverflowError);
    EXPECT_FALSE(prompts.has_shown("Soubor nelze přečíst"));
    EXPECT_TRUE(staging.rows().empty());
}

TEST_F(ImportTest, AnOutsideProgramGetsAbsolutePathsAndTheDataFolder) {
    FakeProgram reader("odbyt-import");
    add_setting("Odbyt", reader.path());
    // The number in STR reaches the program as its third argument, written as plain text.
    change(NASTIMP::table, NASTIMP::NAZEV, "Odbyt", [](Row& row) { row.set(NASTIMP::STR, 7); });
    prompts.will_answer(Answer::Yes);
    import();
    // An assertion, since the arguments and the folder mean nothing if the program did not start.
    ASSERT_TRUE(reader.has_run());
    EXPECT_THAT(reader.arguments(), ElementsAre(path("IMPORTY/vf.dbf"), path("IMPORTY/uc.dbf"), "7"));
    // Both sides are made canonical, so a folder reached through a symbolic link still compares
    // equal.
    EXPECT_EQ(QDir(reader.working_folder()).canonicalPath(), QDir(path("DATA")).canonicalPath());
}

struct TransferTest : PostingTest {
    // Enters a received invoice the ordinary way, so it gets real lines. The symbol is set after
    // the filling, which therefore cannot replace it, and the invoice is stored only if its
    // posting succeeded.
    QString stage(const QString& kind, qint64 symbol) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, kind, 100);
        invoice.fr = true;
        invoice.set(CISFA, symbol);
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    // Gives the symbol and the number of lines found under the invoice's own code, which shows
    // whether copies share lines.
    QStringList staged() {
        QStringList texts;
        for (const Row& row : staging.rows())
            texts << QString("%1 %2")
                         .arg(row[CISFA])
                         .arg(kh.table(DOKLFD::table).find_all(DOKLFR::KODDO, row[KODFA]).size());
        return texts;
    }

    Staging staging{kh, *staging_mode("D")};
};

TEST_F(TransferTest, APairTravelsWithFreshCodesAndWithoutStrayLines) {
    const QString first = stage("DF", 11);
    stage("DF", 12);
    Table& lines = kh.table(DOKLFD::table);
    // A line whose code belongs to no invoice. The count of one at the end shows that it did not
    // come back as a copy.
    lines.append(lines.blank().set(DOKLFR::KODDO, "STRAY").set(DOKLFR::UCET, 50100).set(DOKLFR::MD, 1));
    // The test adds no partner 555, so the reading has to report it, with the number 1234 padded
    // to 00001234.
    kh.table(FAKTURYD::table).update(kh.table(FAKTURYD::table).find(ID, first)->set(CFMFA, 555).set(ICOFA, 1234));
    prompts.will_pick(path("EXPORTY"));
    QDir().mkpath(path("EXPORTY"));
    write_transfer_files(kh, staging.mode());
    EXPECT_TRUE(QFile::exists(path("EXPORTY/ex_fd.dbf")) && QFile::exists(path("EXPORTY/ex_dfd.dbf")));

    prompts.will_pick(path("EXPORTY"));
    read_transfer_files(kh, staging);
    // The set now holds the originals and their copies. Had the copies kept the old codes, each
    // row would find four lines instead of two.
    EXPECT_THAT(staged(), ElementsAre("11 2", "12 2", "11 2", "12 2"));
    // A set drops duplicates, so four ids from four rows mean that no copy reuses the id of its
    // original.
    std::set<QString> ids;
    for (const Row& row : staging.rows())
        ids.insert(row[ID]);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(lines.count([](const Row& line) { return line[DOKLFR::KODDO] == "STRAY"; }), 1);
    EXPECT_EQ(prompts.last_text(), "V souboru jsou faktury nezavedených dodavatelů:\nčíslo: 555 IČO: 00001234 - Novák");

    // One file of the pair is not enough: with the lines gone, the invoices are not read either
    // and the set stays at four rows.
    QFile::remove(path("EXPORTY/ex_dfd.dbf"));
    prompts.will_pick(path("EXPORTY"));
    read_transfer_files(kh, staging);
    EXPECT_TRUE(prompts.has_shown("Na zvolené cestě jsem nenašel požadované soubory."));
    EXPECT_EQ(staging.rows().size(), 4u);
}

}
}
