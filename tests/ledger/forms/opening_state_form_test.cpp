#include "dictionary/fa_poc.h"
#include "dictionary/faktury.h"
#include "support/books_check.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using OpeningStateForm = WindowTest;

TEST_F(OpeningStateForm, TypesTwoInvoicesAndStoresThem) {
    windows.on_dialog("fmpocstav_fa1", [](FormDriver& editor) {
        editor.fill("CISFA", "2013118").fill("AD1FA", "Alfa").click("nemazat1").fill("CASFA", "500").press("Tab");
        editor.click("OK a další");
    });
    windows.on_dialog("fmpocstav_fa1", [](FormDriver& editor) {
        // Nothing to pay is refused; the next invoice keeps the partner.
        editor.click("OK a další");
        editor.fill("ZBYFA", "70").click("OK a další");
    });
    windows.on_dialog("fmpocstav_fa1", [](FormDriver& editor) { editor.click("konec"); });
    FormDriver form = windows.open("FMPOCSTAV_FA");
    form.click("nová OF");

    const RecordNumber before = kh.table(FAKTURY::table).record_count();
    kh.session().close_all(); // storing needs the invoice book to itself
    prompts.will_answer(Answer::Yes, "Uložit faktury do sborníku ?\nFaktury se založí");
    form.click("Uložit do sborníku");
    kh.session().close_all();
    const std::vector<Row> stored = kh.table(FAKTURY::table).rows();
    ASSERT_EQ(stored.size(), before + 2);
    EXPECT_EQ(stored[0][FAKTURY::AD1FA], "Alfa");
    EXPECT_EQ(stored[0][FAKTURY::ZBYFA], 500_d);
    EXPECT_EQ(stored[1][FAKTURY::AD1FA], "Alfa");
    EXPECT_EQ(stored[1][FAKTURY::ZBYFA], 70_d);
    EXPECT_EQ(stored[1][FAKTURY::CISFA], 0);
    EXPECT_LT(stored[1][FAKTURY::OBDFA], kh.firm().urok1);
    EXPECT_EQ(kh.table(FA_POC::table).record_count(), 0);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
