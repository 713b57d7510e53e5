/*
 * Drives the graph window as a user would and checks the prompts, the saved picture and the
 * buttons that keep pictures for printing. Answers to a dialog are queued on prompts before the
 * click that raises it. Reading messages with take_texts also empties the list, so a later check
 * sees just what came after it.
 */
#include "support/forms/window_driver.h"

#include <QFileInfo>
#include <QImage>

namespace vorn {
namespace {

using LedgerGraphsWindow = WindowTest;

TEST_F(LedgerGraphsWindow, AGraphIsDrawnFromTheKeyboardAndSavedAsAPicture) {
    FormDriver form = windows.open("FMGRAFY");
    form.click("ulozit");
    EXPECT_EQ(prompts.take_texts(), QStringList{"Vytvořte nejdříve graf."});

    form.press("Ctrl+Return");
    EXPECT_EQ(prompts.take_texts(), QStringList{"Zadejte účet."}) << "the synthetic account is the first indicator";
    EXPECT_TRUE(form.has_focus("c_ucet"));

    form.type("c_ucet", "211").press("Ctrl+Return");
    prompts.will_pick(path("graf.bmp"));
    form.tick("monochrom").click("ulozit");
    const QImage saved(path("graf.bmp"), "BMP");
    EXPECT_FALSE(saved.isNull());
    EXPECT_TRUE(saved.isGrayscale());

    // Switching the indicator converts the account already typed: 211 gains two zeros to become
    // 21100, and going back cuts them off again.
    form.choose("ukazatel", "Analytický účet");
    EXPECT_EQ(form.text("c_aucet"), "21100") << "the synthetic account becomes its first analytic one";
    form.choose("ukazatel", "Syntetický účet");
    EXPECT_EQ(form.text("c_ucet"), "211");
}

TEST_F(LedgerGraphsWindow, KeptPicturesPrintByRowsAndAreClearedOnRequest) {
    FormDriver form = windows.open("FMGRAFY");
    form.click("tisk2");
    EXPECT_EQ(prompts.take_texts(), QStringList{"Nejdříve vytvořte a uložte si grafy."});
    form.choose("ukazatel", "NÁKLADY CELKEM").click("vytvor").click("2_2");
    EXPECT_EQ(form.text("2_2"), "2 ✓");
    prompts.will_answer(Answer::No, "Vymazat uložené obrázky ?");
    form.click("smazat");
    EXPECT_EQ(form.text("2_2"), "2 ✓");
    prompts.will_answer(Answer::Yes, "Vymazat uložené obrázky ?");
    form.click("smazat");
    EXPECT_EQ(form.text("2_2"), "2");
}

}
}
