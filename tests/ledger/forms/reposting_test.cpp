#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct RepostingWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(RepostingWindow, MovesAnInvoiceToAnotherAccountByKeyboard) {
    const QString issued = invoice("OF", 1000);
    const QString received = invoice("DF", 500);
    for (const QString& id : {issued, received})
        change(FAKTURY::table, ID, id, [](Row& row) { row.set(DATFA, Date(2014, 2, 1)); });
    FormDriver form = windows.open("FMPREUCT_FA");
    const GridDriver list(form, "xFAKT");
    EXPECT_THAT(list.texts("DR"), ElementsAre("OF"));
    EXPECT_EQ(list.text(0, "Konto"), "31100");

    // Enter in the list moves the invoice, and it leaves the list.
    form.fill("ucet2", "31110");
    EXPECT_EQ(form.focused(), "xFAKT");
    form.press("Return");
    EXPECT_EQ(list.row_count(), 0);
    EXPECT_EQ(stored(issued)[ANUFA], 31110);
    EXPECT_TRUE(books_are_true(kh));

    // The selection lists both sides; an invoice already on the new account stays where it is.
    form.type("datum2", "31.12.2014").click("vybrat");
    EXPECT_THAT(list.texts("DR"), ElementsAre("OF", "DF"));
    EXPECT_EQ(list.text(0, "Konto"), "31110");
    const RecordNumber from = next_line();
    form.press("Return");
    EXPECT_EQ(prompts.take_texts().last(), "Původní účet a nový účet je stejný.");
    EXPECT_EQ(list.row_count(), 2);

    form.fill("ucet2", "32110");
    GridDriver(form, "xFAKT").double_click(1, "DR");
    EXPECT_THAT(list.texts("DR"), ElementsAre("OF"));
    EXPECT_THAT(journal(from), ElementsAre("32100 MD 500", "32110 Dal 500"));
    EXPECT_EQ(stored(received)[ANUFA], 32110);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(RepostingWindow, AnInvalidNewAccountTakesTheFocus) {
    invoice("OF", 1000);
    FormDriver form = windows.open("FMPREUCT_FA");
    form.click("přeúčtovat na účet");
    EXPECT_EQ(prompts.take_texts().last(), "Zadejte platný účet, na který bude faktura přeúčtována.");
    EXPECT_EQ(form.focused(), "ucet2");
    EXPECT_EQ(GridDriver(form, "xFAKT").row_count(), 1);
}

}
}
