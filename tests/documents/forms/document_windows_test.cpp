/*
 * Works through the windows around documents: the editor with its drafts, import and opening
 * balance, the list with its deletion, the kinds and the closing of the year. Where stored
 * documents are needed they are typed in the editor, so those tests start from what a real save
 * leaves behind. Results are read from the tables, the firm row or the window itself. Dialog
 * handlers and prompt answers are registered ahead of the key or click that calls for them.
 */
#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/nastimp.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct DocumentWindows : PostingTest {
    /// Stores a document of two lines through the editor.
    void type_document(const QString& description, const QString& amount) {
        FormDriver form = windows.open("FMIDOKL1", -1);
        // Only the first amount is typed. On the second line debit is 0 and the empty entry
        // accepts the credit the editor proposes, which makes the document balance.
        form.keys("51800\n" + amount + "\n\n\n32100\n0\n\n");
        windows.on_dialog("fmidoklp", [description](FormDriver& header) {
            header.fill("Specifikace dokladu:", description).click("uložit");
        });
        prompts.will_answer(Answer::No, "vytisknout");
        form.click("Uložit");
    }
    // Joins each header's note to its number, so one comparison shows which document carries which
    // number and in what order they are stored.
    QStringList numbers() {
        QStringList texts;
        for (const Row& row : kh.table(IDOKLADY::table).rows())
            texts << row[IDOKLADY::POZN].trimmed() + QString::number(row[IDOKLADY::DOKLAD]);
        return texts;
    }

    WindowDriver windows{*this};
};

TEST_F(DocumentWindows, ADraftLeftOpenIsFoundAgain) {
    FormDriver form = windows.open("FMIDOKL1", -1);
    form.keys("51800\n700\n");
    form.click("Konec");
    FormDriver again = windows.open("FMIDOKL1", -1);
    // The draft was never saved as a document, so the account and the sum can only come from what
    // the editor kept on leaving. Contains allows for further rows in the grid.
    EXPECT_THAT(GridDriver(again, "lines").texts("UCET"), testing::Contains("51800"));
    EXPECT_EQ(again.text("sumamd"), "700,00");
}

TEST_F(DocumentWindows, TheListDeletesAndRenumbers) {
    type_document("první", "100");
    type_document("druhý", "200");
    type_document("třetí", "300");
    ASSERT_THAT(numbers(), ElementsAre("první1", "druhý2", "třetí3"));
    FormDriver list = windows.open("FMIDOKL");
    GridDriver(list, "grid").go_to("POZN", "druhý");
    // The choice is queued for the menu that F4 brings up, and the answer below for the question
    // asked by the delete button. That question quotes number and note, which confirms that the
    // row found by go_to is the one being deleted.
    prompts.will_choose(2);
    list.press("F4");
    prompts.will_answer(Answer::Yes, "Přejete si vymazat doklad číslo 2\ndruhý ?");
    list.click(" Smazat");
    // The third document closes the gap and becomes 2, so the next number in DCDOK is 3.
    EXPECT_THAT(numbers(), ElementsAre("první1", "třetí2"));
    EXPECT_EQ(kh.dod()[DOD::DCDOK], 3);
    EXPECT_TRUE(books_are_true(kh));
}

// There is no expectation here: the test holds if both windows can be opened and closed.
TEST_F(DocumentWindows, TheKindsAndTheClosingOpen) {
    windows.open("FMNDR_ID").close();
    windows.open("FMUZAV_ROK", 2).close();
}

TEST_F(DocumentWindows, AnAccountPickedForAClosingAccountStaysInItsBox) {
    // The list opens on the account after the one typed, which is the next box's own: the pick is two rows above, so
    // that it can be told from the value of either box.
    struct Case {
        const char* name;
        int organisation;
        const char* key;
    };
    for (const Case& tried : {Case{"business, Tab", 0, "Tab"}, Case{"business, Enter", 0, "Return"},
                              Case{"business, F4", 0, "F4"}, Case{"non-profit, Tab", 1, "Tab"}}) {
        SCOPED_TRACE(tried.name);
        // The firm is changed before the window opens, and the window is closed at the end of each
        // round, so every case starts with a form opened under its own organisation type.
        change_firm(kh.dod().set(DOD::TYP_ORG, tried.organisation));
        FormDriver form = windows.open("FMUZAV_ROK", 1);
        const QString first = form.text("Počáteční účet rozvažný:");
        const QString second = form.text("Konečný účet rozvažný:");
        QString picked;
        // The handler runs while the key press below is being handled and writes to picked by
        // reference. It reads the account before pressing Return, while the list is still there to
        // be read.
        windows.on_dialog("hledau", [&](FormDriver& lookup) {
            lookup.press("Up").press("Up");
            GridDriver list(lookup);
            picked = list.text(list.current_row(), "AUCET");
            lookup.press("Return");
        });
        form.type("Počáteční účet rozvažný:", "70199").press(tried.key);
        // An empty text would mean that the lookup never ran. The two checks after it make sure
        // the pick differs from both starting values, without which the final comparisons could
        // pass with nothing picked.
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_NE(picked, first);
        EXPECT_NE(picked, second);
        EXPECT_EQ(form.text("Počáteční účet rozvažný:").trimmed(), picked);
        EXPECT_EQ(form.text("Konečný účet rozvažný:"), second);
        form.close();
    }
}

TEST_F(DocumentWindows, ImportsPostingsIntoTheImportDraft) {
    const QString file = path("MZDY.DBF");
    create_table(file, Schema::make({{"OBDOBI", FieldType::Number, 6},
                                     {"UCET", FieldType::Number, 8},
                                     {"MD", FieldType::Number, 16, 2},
                                     {"DAL", FieldType::Number, 16, 2},
                                     {"POZN", FieldType::Text, 30},
                                     {"EXPORT", FieldType::Logical, 1}}));
    {
        // The inner block ends the table's life before the import reads the same file.
        auto table = kh.session().open_file(file, {.foreign = true});
        // The first tuple fixes the element type for the braces after it. Debit and credit are
        // both 1000, which is why the difference must come out as 0,00.
        for (const auto& [account, md, dal] : {std::tuple{52100, 1000, 0}, {33100, 0, 1000}}) {
            Row row = table->blank();
            table->append(row.set_value("OBDOBI", 201401)
                              .set_value("UCET", account)
                              .set_value("MD", Decimal(md))
                              .set_value("DAL", Decimal(dal))
                              .set_value("POZN", "Mzdy 01"));
        }
    }
    // The import setting leads to the file through SOUBUC, so it must be stored before the window
    // offers its choice of imports.
    Row setting = kh.table(NASTIMP::table).blank();
    kh.table(NASTIMP::table)
        .append(setting.set(NASTIMP::NAZEV, "Mzdy")
                    .set(NASTIMP::TYPIMP, 0)
                    .set(NASTIMP::SOUBEX, "MZDY")
                    .set(NASTIMP::SOUBUC, file));
    FormDriver form = windows.open("FMIDOKL1", -2);
    windows.on_dialog("fmvyber_imp", [](FormDriver& picker) { picker.click("Vybrat"); });
    windows.on_dialog("fmvyber_obdobi", [](FormDriver& period) { period.click("Vybrat"); });
    prompts.will_answer(Answer::Yes, "Proběhl import bez chyb ?");
    form.click("Import");
    // Nothing is saved in this test; the imported postings are checked as lines of the open draft,
    // in the order they have in the file.
    EXPECT_THAT(GridDriver(form, "lines").texts("UCET"), ElementsAre("52100", "33100"));
    EXPECT_EQ(form.text("sumamd"), "1 000,00");
    EXPECT_EQ(form.text("rozdil"), "0,00");
}

TEST_F(DocumentWindows, TheOpeningBalanceTypedByHandBecomesDocumentZero) {
    type_document("první", "100");
    // The credit of 5000 is proposed by the editor, as with ordinary documents. Saving brings up a
    // header dialog of its own, in which the test types nothing, so the note expected below comes
    // from the program.
    FormDriver form = windows.open("FMIDOKL1", -3);
    form.keys("21100\n5000\n\n\n41100\n0\n\n");
    windows.on_dialog("fmidokl_poc", [](FormDriver& header) { header.click("uložit"); });
    form.click("Uložit");
    // The opening balance is stored second but stands first, and the document already there keeps
    // number 1.
    EXPECT_THAT(numbers(), ElementsAre("Počáteční stav - zadaný ručně0", "první1"));
    // ZUST marks the lines of the opening balance and leaves out those of the ordinary document.
    // Their period is 201400, which sorts before the first month, 201401.
    const std::vector<Row> opening = kh.table(KNIHA::table).rows([](const Row& line) { return line[KNIHA::ZUST]; });
    ASSERT_EQ(opening.size(), 2u);
    EXPECT_EQ(opening[0][KNIHA::OBDOBI], 201400);
    EXPECT_EQ(opening[1][KNIHA::DAL], 5000);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
