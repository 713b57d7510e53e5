/*
 * Runs export_cash on a prepared firm and checks what it leaves behind: the DBF pair of each desk,
 * the captured mails, the prompts and the journal. The fixture constructor supplies the export
 * account, the folder and the mail address. The tests store documents with cash(), overwrite their
 * posting fields to leave an unposted remainder, and note the next journal line before exporting,
 * so that lines added by the export can be told from earlier ones.
 */
#include "cash/cash_export.h"
#include "cash/exchange_settings.h"
#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokladna.h"
#include "platform/xbase/data_session.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct CashExport : PostingTest {
    CashExport() {
        // The clearing entries go to this account. With 0 here export_cash returns 0 and writes no
        // file.
        change_firm(kh.dod().set(DOD::DEXPP, 395500));
        Table& settings = kh.table(NASTIMP::table);
        // The address starts with a space on purpose: the mail is expected to go to the trimmed
        // form.
        settings.append(settings.blank()
                            .set(NASTIMP::TYPIMP, 4)
                            .set(NASTIMP::SOUBUC, "VYMENA")
                            .set(NASTIMP::ODESLAT, true)
                            .set(NASTIMP::EMAIL, " centrala@firma.cz"));
        kh.paths().make_folder("VYMENA");
    }
    std::vector<Row> file_rows(const QString& name) {
        const auto file = kh.session().open_file(kh.paths().resolve("VYMENA/" + name));
        std::vector<Row> rows;
        file->scan([&](const Row& row) { rows.push_back(row); });
        return rows;
    }
    int period() { return kh.dod()[DOD::DOBDP]; }
};

TEST(CashExchangeFiles, NamesCarryTheTrimmedDeskAndTheLastFourDigitsOfThePeriod) {
    // The last argument picks the file of the pair: false gives PO with the documents, true gives
    // PD with the journal lines. Period 201403 is cut to 1403.
    EXPECT_EQ(exchange_file("VYMENA", "A ", 201403, false), "VYMENA\\PO_A_1403.DBF");
    EXPECT_EQ(exchange_file("C:\\X\\", "P1", 200911, true), "C:\\X\\PD_P1_0911.DBF");
    EXPECT_EQ(exchange_file("", "P1", 201001, false), "PO_P1_1001.DBF");
}

TEST_F(CashExport, EachDeskGetsItsPairAndTheUnpostedRestIsClearedAgainstTheExportAccount) {
    const QString receipt = cash(100);
    const QString expense = cash(-30);
    const QString euro = cash(10, 25);
    const RecordNumber from = next_line();
    // The clearing adds journal lines of its own, so the old count marks where the lines that
    // belong in the PD file end.
    const auto lines_before = kh.table(HLAKNIF::table).record_count();
    // Makes the receipt of 100 look partly posted, with 40 left for the export to clear.
    change(POKLADNA::table, ID, receipt, [](Row& row) { row.set(ZRUPO, false).set(ZBYPO, 40).set(STAVPO, 1); });
    const Decimal rest = 40;

    const auto prints = capture_prints(station);
    EXPECT_EQ(export_cash(kh, period()), 2);
    EXPECT_EQ(prompts.last_text(), "Počet exportovaných pokladen: 2.");
    ASSERT_EQ(prints->mails.size(), 2u);
    EXPECT_EQ(prints->mails[0].addr_to, "centrala@firma.cz");
    EXPECT_EQ(prints->mails[0].subject, "Pokladna P1_" + exchange_period_code(period()));
    ASSERT_EQ(prints->mails[0].attachments.size(), 2);
    EXPECT_TRUE(prints->mails[0].attachments[1].endsWith("PD_P1_" + exchange_period_code(period()) + ".DBF"));

    const QString code = exchange_period_code(period());
    const std::vector<Row> desk = file_rows("PO_P1_" + code + ".DBF");
    ASSERT_EQ(desk.size(), 2u);
    EXPECT_EQ(desk[0][ID], std::min(receipt, expense));
    EXPECT_EQ((desk[0][ID] == receipt ? desk[0] : desk[1])[ZBYPO], rest) << "values as they were before the clearing";
    EXPECT_EQ(file_rows("PO_PE_" + code + ".DBF").size(), 1u);
    // The euro receipt is left out because its lines belong to the PE pair.
    size_t desk_lines = 0;
    for (RecordNumber number = 1; number <= lines_before; ++number) {
        const Row line = kh.table(HLAKNIF::table).read(number);
        desk_lines += line[HLAKNIF::DID] == receipt || line[HLAKNIF::DID] == expense;
    }
    EXPECT_EQ(file_rows("PD_P1_" + code + ".DBF").size(), desk_lines);

    for (const QString& id : {receipt, expense, euro}) {
        EXPECT_TRUE(stored(id)[ZRUPO]);
        EXPECT_EQ(stored(id)[ZBYPO], 0);
    }
    const QStringList cleared = journal(from);
    EXPECT_TRUE(cleared.contains("395500 Dal 40")) << cleared.join(", ").toStdString();
    EXPECT_EQ(kh.table(HLAKNIF::table).read(from)[HLAKNIF::OBDOBI], period());
    // By now no document has a remainder, so the export must choose documents by period and not by
    // ZRUPO.
    EXPECT_EQ(export_cash(kh, period()), 2) << "the same period can be exported again";
}

TEST_F(CashExport, WithoutTheExportAccountNothingIsWrittenOrPosted) {
    const QString id = cash(100);
    // A remainder of 100 would call for a clearing entry, so the unchanged journal below shows
    // that the run stopped before posting.
    change(POKLADNA::table, ID, id, [](Row& row) { row.set(ZRUPO, false).set(ZBYPO, 100); });
    change_firm(kh.dod().set(DOD::DEXPP, 0));
    const RecordNumber from = next_line();
    EXPECT_EQ(export_cash(kh, period()), 0);
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("exportu pokladny"));
    EXPECT_FALSE(kh.paths().file_exists("VYMENA/PO_P1_" + exchange_period_code(period()) + ".DBF"));
    EXPECT_FALSE(stored(id)[ZRUPO]);
    EXPECT_EQ(next_line(), from);
}

TEST_F(CashExport, APeriodWithoutDocumentsWritesNothing) {
    EXPECT_EQ(export_cash(kh, 200001), 0);
    EXPECT_EQ(prompts.last_text(), "Nebyly nalezeny žádné pohyby ve zvoleném období.");
}

}
}
