/*
 * Imports daily closings of a shop's tills as posted cash receipts. The fixture writes the shop's
 * tables into a folder of the firm: tills, price list, groups, closings and goods sold. nahled
 * fills a preview from them; import, which can run without it, saves a receipt for a closing,
 * splits it over accounts by the goods, and marks the closing in DATA_KAS so that it is not taken
 * twice. The tests read receipts, journal and marks back from the tables.
 */
#include "cash/till_import.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/memory_rows.h"
#include "support/posting_fixture.h"

#include <QDir>

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

/// A folder of the BRIXEL retail program: two tills, their closings and the goods sold, the price list and the groups.
struct TillImportTest : PostingTest {
    // Filled by position in the tests: {1, before, 101, 1'210, 0, 0, 1'000, 0, 210} is till 1 with
    // a basic base of 1 000 and VAT of 210. The takings are given apart from their parts, so a
    // test must keep them in agreement.
    struct Closing {
        int till;
        Date day;
        int id;
        Decimal takings;
        Decimal exempt = 0, reduced = 0, basic = 0, vat_reduced = 0, vat_basic = 0;
        bool exported = false;
    };
    // The closing is the id of a Closing, not its place in the list, and the item is an ID of the
    // price list.
    struct Sold {
        int closing;
        int item;
        Decimal amount;
    };

    TillImportTest() {
        change_firm(kh.dod()
                        .set(DOD::DDPH, true)
                        .set(DOD::DSD1, 15)
                        .set(DOD::DSD2, 21)
                        .set(DOD::DSD3, 14)
                        .set(DOD::DSD4, 20)
                        .set(DOD::DSD5, 10)
                        .set(DOD::DSD6, 19));
        kh.paths().make_folder("BRIXEL");
        // The ID, which closings refer to, differs from CISLO, which orders them: Lipová has ID 1
        // but number 2, so it comes after Nádražní.
        write("KASY", {{"ID", FieldType::Number, 4}, {"CISLO", FieldType::Number, 4}, {"POPIS", FieldType::Text, 20}},
              {{1, 2, "Prodejna Lipová"}, {2, 1, "Prodejna Nádražní"}, {3, 3, "Stánek"}});
        // The items cover the ways to an account. Item 11 has its own, 60410; item 12 has none and
        // takes its group's 60420. Items 10, 13 and 14 have neither and go by their rate: 21 % to
        // pw_trz2, 15 % to pw_trz1, and 9 %, which the firm does not use, to pw_trz0.
        write("CENIK",
              {{"ID", FieldType::Number, 6},
               {"ID_SKUP", FieldType::Number, 4},
               {"TRZ_UCT", FieldType::Number, 8},
               {"TRZ_STR", FieldType::Number, 3},
               {"SAZBA_DPH", FieldType::Number, 5, 2}},
              {{10, 0, 0, 0, 21}, {11, 1, 60410, 0, 21}, {12, 1, 0, 0, 21}, {13, 0, 0, 0, 15}, {14, 0, 0, 0, 9}});
        write("SKUPINY",
              {{"ID", FieldType::Number, 4}, {"TRZ_UCT", FieldType::Number, 8}, {"TRZ_STR", FieldType::Number, 3}},
              {{1, 60420, 2}});
        import.settings.cesta = "BRIXEL\\";
        import.settings.pw_trz0 = 60400;
        import.settings.pw_trz1 = 60401;
        import.settings.pw_trz2 = 60402;
    }

    void write(const QString& name, std::vector<Column> columns, const std::vector<std::vector<Value>>& rows) {
        MemoryRows table(Schema::make(std::move(columns)));
        for (const auto& values : rows) {
            Row row = table.blank();
            // Values are matched to columns by position alone, so the rows must list them in the
            // order of the columns.
            for (int i = 0; i < int(values.size()); ++i)
                row.set_value(i, values[i]);
            table.append(row);
        }
        create_table(path("BRIXEL/" + name + ".DBF"), table, TableFormat::Plain);
    }
    // Replaces both tables, so a second call in one test also discards the marks of the first
    // closings.
    void write_closings(const std::vector<Closing>& closings, const std::vector<Sold>& goods) {
        std::vector<std::vector<Value>> rows;
        // The table's column order differs from that of Closing: the export mark and the id come
        // after the takings. The two lists here must change together.
        for (const Closing& c : closings)
            rows.push_back(
                {c.till, c.day, c.takings, c.exported, c.id, c.exempt, c.reduced, c.basic, c.vat_reduced, c.vat_basic});
        const auto amount = [](const char* name) { return Column(name, FieldType::Number, 12, 2); };
        write("DATA_KAS",
              {{"ID_POKL", FieldType::Number, 4},
               {"DATUM", FieldType::Date, 8},
               amount("TRZBA"),
               {"EXPORT", FieldType::Logical, 1},
               {"ID_UZAV", FieldType::Number, 8},
               amount("CASTKA_0"),
               amount("CASTKA_1"),
               amount("CASTKA_2"),
               amount("DAN_1"),
               amount("DAN_2")},
              rows);
        std::vector<std::vector<Value>> sold;
        for (const Sold& s : goods)
            sold.push_back({s.closing, s.item, s.amount});
        write("DATA_ZB", {{"ID_UZAV", FieldType::Number, 8}, {"ID_ZBOZI", FieldType::Number, 6}, amount("PRODEJ_BD")},
              sold);
    }
    // Reads the marks back from the table, so the tests see what was stored and not what the
    // import object remembers.
    std::vector<Row> closings() {
        return kh.session().open_file(path("BRIXEL/DATA_KAS.DBF"), {.read_only = true, .foreign = true})->rows();
    }
    std::vector<Row> receipts() {
        return kh.table(POKLADNA::table).rows([](const Row& row) { return row[OZNPO] == "P1"; });
    }

    TillImport import{kh};
    Date yesterday = kh.datum() - 1;
    Date before = kh.datum() - 2;
};

TEST_F(TillImportTest, EachClosingBecomesAReceiptPostedByTheAccountsOfItsGoods) {
    // The six closings are two ordinary ones, one without goods, one already exported, one of a
    // till that is not listed, and one dated after the import's date.
    write_closings({{1, before, 101, 1'210, 0, 0, 1'000, 0, 210},
                    {2, before, 102, 115, 0, 100, 0, 15, 0},
                    {3, yesterday, 103, 50, 0, 0, 41.32_d, 0, 8.68_d},
                    {1, before, 104, 999, 999, 0, 0, 0, 0, true},
                    {9, yesterday, 105, 20, 20},
                    {1, kh.datum(), 106, 70, 70}},
                   {{101, 10, 600}, {101, 11, 300}, {101, 12, 100}, {102, 13, 90}, {102, 14, 10}, {105, 77, 20}});
    // The preview shows the closing already exported, with its mark, but not that of the unlisted
    // till 9. The import below does the reverse: it skips 104 and saves 105.
    ASSERT_TRUE(import.nahled());
    QStringList shown;
    for (const Row& row : import.preview.rows())
        shown << row[NAHL_PO::datum].to_text() + " " + row[NAHL_PO::pokl] + " " + row[NAHL_PO::trzba].to_string() +
                     (row[NAHL_PO::EXPORT] ? " nahráno" : "");
    EXPECT_THAT(shown, ElementsAre(before.to_text() + " Prodejna Nádražní 115.00",
                                   before.to_text() + " Prodejna Lipová 1210.00",
                                   before.to_text() + " Prodejna Lipová 999.00 nahráno",
                                   yesterday.to_text() + " Stánek 50.00"));

    import.uloz_dat = TillImport::ReceiptDate::OfTakings;
    // Taken before the import, so that journal(from) and read(from) start at its first new line.
    const RecordNumber from = next_line();
    ASSERT_EQ(import.import(), TillImport::Outcome::Done);
    EXPECT_EQ(prompts.last_text(), "Počet nahraných řádků do pokladny: 4.");
    const std::vector<Row> saved = receipts();
    ASSERT_EQ(saved.size(), 4u);
    // Receipts follow the day, then the till's number. Till 9 has no number and comes before
    // Stánek on the same day.
    EXPECT_EQ(saved[0][NAZ2PO], "Prodejna Nádražní") << "two tills of one day in the order of their numbers";
    EXPECT_EQ(saved[1][NAZ2PO], "Prodejna Lipová");
    EXPECT_EQ(saved[2][NAZ2PO], "") << "a till missing from the list of tills";
    EXPECT_EQ(saved[0][NAZPO], "Tržba pokladny " + before.to_text());
    EXPECT_EQ(saved[3][DATPO], yesterday);
    for (const Row& receipt : saved) {
        EXPECT_EQ(receipt[TYPPO], "D");
        EXPECT_EQ(receipt[DDDPO], "B6");
        EXPECT_TRUE(receipt[ZRUPO]);
        EXPECT_EQ(receipt[DRFPO], "UC");
    }
    // A receipt debits the cash account with its takings and credits VAT and the accounts of its
    // goods, in order of account: 115 = 15 + 10 + 90. Closing 103 has no goods, so what remains
    // after VAT, 50 − 8.68 = 41.32, goes to the rounding account 64800.
    EXPECT_THAT(journal(from),
                ElementsAre("21100 MD 115", "34321 Dal 15", "60400 Dal 10",
                            "60401 Dal 90", // 9 % is no rate of the firm
                            "21100 MD 1210", "34322 Dal 210", "60402 Dal 600", "60410 Dal 300", "60420 Dal 100",
                            "21100 MD 20", "60400 Dal 20", // an item missing from the price list
                            "21100 MD 50", "34322 Dal 8.68", "64800 Dal 41.32"));
    // The journal carries the current date even though the receipts carry the days of their
    // takings.
    EXPECT_EQ(kh.table(HLAKNIF::table).read(from)[HLAKNIF::DAT], kh.datum());
    EXPECT_EQ(kh.table(POKL::table).find(POKL::DRUPO, "P1").value()[POKL::ZUSTPO], 10'000 + 115 + 1'210 + 20 + 50);

    const std::vector<Row> marked = closings();
    // The numbers are places in DATA_KAS. Place 3 is left out because it was marked before the
    // import.
    for (int i : {0, 1, 2, 4})
        EXPECT_TRUE(marked[i].value("EXPORT").to_bool()) << i;
    EXPECT_FALSE(marked[5].value("EXPORT").to_bool()) << "a closing after the chosen date waits";
    EXPECT_TRUE(books_are_true(kh));
}

// Without VAT the tax of the closing gets no line of its own, and 121 − 100 = 21 is left over for
// 64800. The goods still find their account by the 21 % rate.
TEST_F(TillImportTest, AFirmThatIsNoVatPayerPutsTheRestOnTheRoundingAccount) {
    change_firm(kh.dod().set(DOD::DDPH, false));
    write_closings({{2, before, 101, 121, 0, 0, 100, 0, 21}}, {{101, 10, 100}});
    ASSERT_EQ(import.import(), TillImport::Outcome::Done);
    EXPECT_EQ(receipts().at(0)[TYPPO], "U");
    EXPECT_EQ(receipts().at(0)[DANPO2], 0);
    EXPECT_EQ(receipts().at(0)[DATPO], yesterday) << "all receipts on the fixed date";
    EXPECT_THAT(journal(), ElementsAre("21100 MD 121", "60402 Dal 100", "64800 Dal 21"));
}

TEST_F(TillImportTest, AClosingOutsideTheDesksPeriodNeedsAFixedDate) {
    const Date december(2013, 12, 30);
    write_closings({{2, december, 101, 10, 10}, {2, before, 102, 20, 20}}, {});
    import.uloz_dat = TillImport::ReceiptDate::OfTakings;
    // The December closing refuses the whole import, so the valid one beside it is not saved
    // either.
    EXPECT_EQ(import.import(), TillImport::Outcome::Refused);
    EXPECT_EQ(prompts.last_text(),
              "Některé tržby neodpovídají období v pokladně.\nZvolte pevné datum pro uložení příjmu.");
    EXPECT_TRUE(receipts().empty());
    import.uloz_dat = TillImport::ReceiptDate::Fixed;
    ASSERT_EQ(import.import(), TillImport::Outcome::Done);
    ASSERT_EQ(receipts().size(), 2u);
    EXPECT_EQ(receipts()[0][DATPO], import.dat_prij);
    // With a fixed date the text is the place where the day of the takings is kept.
    EXPECT_EQ(receipts()[0][NAZPO], "Tržba pokladny " + december.to_text());

    // A damaged table is named, and nothing is imported from the closings that it spoils.
    write_closings({{2, before, 201, 30, 30}}, {});
    // Half of the goods table is cut away while the closings stay readable. The import must stop
    // before saving, and the closing stays unmarked so that it can still be imported later.
    const QByteArray goods = read_file(path("BRIXEL/DATA_ZB.DBF"));
    write_file(path("BRIXEL/DATA_ZB.DBF"), goods.left(goods.size() / 2));
    EXPECT_EQ(import.import(), TillImport::Outcome::Refused);
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("DATA_ZB.DBF"));
    EXPECT_EQ(receipts().size(), 2u);
    EXPECT_FALSE(closings().at(0).value("EXPORT").to_bool());

    // The list of tills is needed too: without it the folder no longer counts as the shop's data.
    QDir(path("BRIXEL")).remove("KASY.DBF");
    EXPECT_FALSE(import.nahled());
    EXPECT_EQ(prompts.last_text(), "Na nastavené cestě nejsou data z BRIXELU.");
}

TEST_F(TillImportTest, TheSettingsAndTheDatesOfTheWindow) {
    TillSettings settings = TillSettings::load(kh);
    EXPECT_EQ(settings.pw_pokl, "P1");
    EXPECT_EQ(settings.pw_zaokr, 64800);
    settings.cesta = "BRIXEL\\";
    settings.pw_ddd = "B7";
    settings.pw_trz1 = 60401;
    settings.pw_str = 5;
    settings.save(kh);
    EXPECT_EQ(prompts.last_text(), "Nastavení bylo uloženo.");
    const TillSettings again = TillSettings::load(kh);
    EXPECT_EQ(again.cesta, "BRIXEL\\");
    EXPECT_EQ(again.pw_ddd, "B7");
    EXPECT_EQ(again.pw_trz1, 60401);
    EXPECT_EQ(again.pw_str, 5);
    // Still the default, because the fixture's 60402 was set only in import.settings and never
    // saved.
    EXPECT_EQ(again.pw_trz2, 60400);
    // A folder that its field cannot keep is refused, never cut.
    settings.cesta = "/mnt/pokladny/prodejna-ceske-budejovice/brixel-export-uzaverek/";
    // The path has 63 characters. The refused save must leave the folder stored earlier in place.
    settings.save(kh);
    EXPECT_EQ(prompts.last_text(), "Cesta " + settings.cesta + " je příliš dlouhá. Může mít nejvýše 60 znaků.");
    EXPECT_EQ(TillSettings::load(kh).cesta, "BRIXEL\\");

    // The dates are chosen when the import is constructed, so the user's date has to change first.
    // March lies after the January period of the cash desk, and the date is drawn back to its end.
    station.user.uz_datum = Date(2014, 3, 1);
    const TillImport later(kh);
    EXPECT_EQ(later.dat_imp, Date(2014, 1, 31)) << "the last day of the cash period";
    EXPECT_EQ(later.dat_prij, later.dat_imp);
}

}
}
