/*
 * Drives the journal browser FMDENIK, whose second argument picks the rows: O or P for one book, a
 * blank for the whole journal. A double-click depends on column and row: it may open the row's
 * document, say why it cannot, or open the dialog of the PAP operation. Grid rows count from 0,
 * while record 1 of the table is the first row of the O list.
 */
#include "dictionary/pap_operace.h"
#include "generalledger/journal_fixture.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct JournalBrowser : JournalFixture {
    JournalBrowser() { prints = capture_prints(station); }

    WindowDriver windows{*this};
};

TEST_F(JournalBrowser, AnInvoiceBookListsItsWriteOffsBesideTheInvoice) {
    FormDriver form = windows.open("FMDENIK", "O");
    GridDriver grid(form);
    EXPECT_THAT(grid.texts("DDRUH"), ElementsAre("OF", "OF", "OF"));
    EXPECT_THAT(grid.texts("DINTCIS"), ElementsAre("9", "9", "9"));
    EXPECT_THAT(grid.texts("DAL"), ElementsAre("0,00", "100,00", "30,00"));

    // The write-off has no document of its own to open.
    grid.double_click(2, "UCET");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(JournalBrowser, OpensTheDocumentOfARowOrSaysWhyNot) {
    FormDriver form = windows.open("FMDENIK", " ");
    GridDriver grid(form);
    ASSERT_EQ(grid.row_count(), 6);

    // The bank payment behind row 3 still exists here, so its document opens; that window is
    // closed before the next row is tried.
    grid.click(3, "UCET");
    form.click("Otevřít");
    EXPECT_FALSE(prompts.has_shown("není v této verzi programu k dispozici"));
    windows.active().close();

    grid.double_click(5, "UCET");
    EXPECT_EQ(prompts.last_text(), "Neznámý typ dokladu.");

    // With the payment gone, the same row 3 that opened above must now give a message.
    kh.table(PLATBY::table).remove(*kh.table(PLATBY::table).first());
    grid.double_click(3, "UCET");
    EXPECT_EQ(prompts.last_text(), "Platba nebyla v bance nalezena.");
}

TEST_F(JournalBrowser, PrintsWhatItListsOrOpensTheJournalPrints) {
    FormDriver form = windows.open("FMDENIK", "P");
    prompts.will_choose(0);
    form.click("Tisky");
    EXPECT_EQ(prints->last().layout, "r0denik");
    // The rows are read as the print reads them, so that a long list is not held twice.
    EXPECT_TRUE(prints->last().source && prints->last().rows.empty());
    EXPECT_THAT(printed(), HasSubstr("Opis výběru"));
    EXPECT_THAT(printed(), HasSubstr("PP-P1-3"));

    // The second choice leads to the window of journal prints instead of printing the list.
    prompts.will_choose(1);
    form.click("Tisky");
    EXPECT_TRUE(windows.window("Účetní deník pokladny").is_open());
}

TEST_F(JournalBrowser, AStateFundedFirmTakesAPapOperationOffARow) {
    // Firm, operation and journal row are set up before the window opens, so that the grid shows
    // DAR from the start.
    change_firm(kh.dod().set(DOD::TYP_ORG, int(OrganisationType::StateFunded)).set(DOD::PAP_ANO, true));
    Table& operations = kh.table(PAP_OPERACE::table);
    operations.append(operations.blank().set(PAP_OPERACE::ID, "_OP1").set(PAP_OPERACE::ZKRATKA, "DAR"));
    Table& journal = kh.table(HLAKNIF::table);
    journal.update(journal.read(1).set(HLAKNIF::PAP_ID, "_OP1"));

    FormDriver form = windows.open("FMDENIK", "O");
    GridDriver grid(form);
    EXPECT_EQ(grid.text(0, "PAP_ZKR"), "DAR");
    // The answer and the dialog handler are prepared first, because the double-click below runs
    // through both before it returns.
    prompts.will_answer(Answer::Yes, "Odstranit speciální nastavení PAP operace?");
    windows.on_dialog("fmpap_denik", [](FormDriver& dialog) { dialog.click("odstranit"); });
    grid.double_click(0, "POZN");
    EXPECT_EQ(grid.text(0, "PAP_ZKR"), "");
    EXPECT_EQ(journal.read(1)[HLAKNIF::PAP_ID], "");
}

}
}
