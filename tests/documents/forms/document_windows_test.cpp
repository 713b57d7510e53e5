#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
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
        form.keys("51800\n" + amount + "\n\n\n32100\n0\n\n");
        windows.on_dialog("fmidoklp", [description](FormDriver& header) {
            header.fill("Specifikace dokladu:", description).click("uložit");
        });
        prompts.will_answer(Answer::No, "vytisknout");
        form.click("Uložit");
    }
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
    prompts.will_choose(2);
    list.press("F4");
    prompts.will_answer(Answer::Yes, "Přejete si vymazat doklad číslo 2");
    list.click(" Smazat");
    EXPECT_THAT(numbers(), ElementsAre("první1", "třetí2"));
    EXPECT_EQ(kh.dod()[DOD::DCDOK], 3);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DocumentWindows, TheKindsAndTheClosingOpen) {
    windows.open("FMNDR_ID").close();
    windows.open("FMUZAV_ROK", 2).close();
}

}
}
