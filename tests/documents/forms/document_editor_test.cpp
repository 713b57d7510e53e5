/*
 * Drives the document editor with typed keys, clicks and scripted dialogs, then compares the
 * stored book, header and VAT record with what was entered. Typing runs cell by cell through
 * account, debit, credit and note, with Enter moving on. Dialog handlers and answers to questions
 * are set before the click that brings them up, so that they are ready when it does.
 */
#include "dictionary/dane_id.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct DocumentEditor : PostingTest {
    // Gives number, account, debit and credit of each line in file order. The amounts are
    // normalized so that they compare as plain text such as 1000, whatever decimals the field
    // keeps.
    QStringList book() {
        QStringList texts;
        for (const Row& line : kh.table(KNIHA::table).rows())
            texts << QString("%1 %2 %3 %4")
                         .arg(line[KNIHA::DOKLAD])
                         .arg(line[KNIHA::UCET])
                         .arg(line[KNIHA::MD].normalized().to_string(), line[KNIHA::DAL].normalized().to_string());
        return texts;
    }

    WindowDriver windows{*this};
};

TEST_F(DocumentEditor, TypesThreeLinesAndSavesThemWithTheirHeader) {
    FormDriver form = windows.open("FMIDOKL1", -1);
    form.keys("51800\n1000\n\nMateriál\n");
    form.keys("34312\n210\n\n\n");
    // Debit is set to 0 and the credit is accepted as proposed. The editor offers what the
    // document lacks to balance, 1000 + 210 = 1210, so the difference shows 0,00.
    form.keys("32100\n0\n\n");
    EXPECT_EQ(form.text("rozdil"), "0,00");
    windows.on_dialog("fmidoklp", [](FormDriver& header) {
        header.fill("Specifikace dokladu:", "Faktura bez dokladu").click("uložit");
    });
    prompts.will_answer(Answer::No, "Přejete si tento doklad vytisknout ?");
    form.click("Uložit");

    EXPECT_THAT(book(), ElementsAre("1 51800 1000 0", "1 34312 210 0", "1 32100 0 1210"));
    const Row header = kh.table(IDOKLADY::table).rows().front();
    // POC counts the lines, and OBRAT holds the total of one side, not the sum of both.
    EXPECT_EQ(header[IDOKLADY::POC], 3);
    EXPECT_EQ(header[IDOKLADY::OBRAT], 1210);
    EXPECT_EQ(header[IDOKLADY::POZN].trimmed(), "Faktura bez dokladu");
    EXPECT_EQ(kh.dod()[DOD::POSL_DOKL].trimmed(), "OD-1");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DocumentEditor, TypingInAClickedNoteReplacesTheNoteProposedFromTheLineAbove) {
    FormDriver form = windows.open("FMIDOKL1", -1);
    form.keys("51800\n1000\n\nZde\n");
    form.keys("32100\n");
    // Rows count from 0, so this is the second line. The text typed after the click must stand
    // alone and not be joined to the proposed "Zde".
    GridDriver(form, "lines").click(1, "POZN");
    form.keys("Druhy\t");
    EXPECT_EQ(GridDriver(form, "lines").text(1, "POZN"), "Druhy");
}

TEST_F(DocumentEditor, TheTemplateIsAskedForOnTwoLinesAndNoKeepsTheLines) {
    FormDriver form = windows.open("FMIDOKL1", -1);
    form.keys("51800\n1000\n\nMateriál\n");
    // The two lines in the test's name are those of the question, which contains a line break;
    // only one document line has been typed.
    prompts.will_answer(Answer::No, "Načíst doklad podle vzoru ?\nAktuální doklad bude vymazán.");
    form.click("Vzor");
    EXPECT_EQ(GridDriver(form, "lines").text(0, "UCET"), "51800");
}

TEST_F(DocumentEditor, AThreeLineDocumentWithVatIsSavedCorrectedAndPrinted) {
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMIDOKL1", -1);
    form.keys("51800\n1000\n\nMateriál\n");
    form.keys("34312\n210\n\nDPH\n");
    form.keys("32100\n0\n\nDodavatel\n");
    // Clicking ANO_D on the second line opens this dialog, so its handler has to be in place
    // first.
    windows.on_dialog("dane_id", [](FormDriver& vat) { vat.fill("CASDD2", "1000").click("uložit"); });
    GridDriver(form, "lines").click(1, "ANO_D");
    windows.on_dialog("fmidoklp", [](FormDriver& header) { header.click("uložit"); });
    prompts.will_answer(Answer::Yes, "Přejete si tento doklad vytisknout ?");
    form.click("Uložit");

    EXPECT_THAT(book(), ElementsAre("1 51800 1000 0", "1 34312 210 0", "1 32100 0 1210"));
    const std::vector<Row> records = kh.table(DANE_ID::table).rows();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front()[DANE_ID::CASDD2], 1000);
    const std::vector<Row> lines = kh.table(KNIHA::table).rows();
    // The line points to its VAT record through ID_D, and the header counts such records in
    // POC_DPH.
    EXPECT_EQ(lines[1][KNIHA::ID_D], records.front()[DANE_ID::ID]);
    EXPECT_EQ(kh.table(IDOKLADY::table).rows().front()[IDOKLADY::POC_DPH], 1);
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("Dodavatel"));

    const QString id = kh.table(IDOKLADY::table).rows().front()[IDOKLADY::ID];
    FormDriver correction = windows.open("FMIDOKL1", 1, id, 0);
    // Debit and credit both drop by 100 to keep the balance: 900 + 210 = 1110. The second save
    // must neither lose the VAT record nor store another.
    GridDriver(correction, "lines").click(0, "MD");
    correction.keys("900\n");
    GridDriver(correction, "lines").click(2, "DAL");
    correction.keys("1110\n");
    correction.click("Uložit");
    EXPECT_THAT(book(), ElementsAre("1 51800 900 0", "1 34312 210 0", "1 32100 0 1110"));
    EXPECT_EQ(kh.table(IDOKLADY::table).rows().front()[IDOKLADY::OBRAT], 1110);
    EXPECT_EQ(kh.table(DANE_ID::table).count(), 1);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
