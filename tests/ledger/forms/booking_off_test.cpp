#include "dictionary/plafa.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct BookingOffWindow : PostingTest {
    BookingOffWindow() {
        issued_ = invoice("OF", 1000);
        received_ = invoice("DF", 500);
        change(FAKTURY::table, ID, issued_, [](Row& row) { row.set(AD1FA, "Labe [Dvořák] $").set(ZAKFA, "AB"); });
        change(FAKTURY::table, ID, received_, [](Row& row) { row.set(AD1FA, "Pila Abeles").set(ZAKFA, "ABC"); });
    }

    WindowDriver windows{*this};
    QString issued_;
    QString received_;
};

TEST_F(BookingOffWindow, BooksOffInPartAndInWholeByKeyboard) {
    FormDriver form = windows.open("FMUCTFAS");
    const GridDriver list(form, "xFAKT");
    EXPECT_THAT(list.texts("DR"), ElementsAre("OF", "DF"));

    // A part: the row stays with less to pay.
    windows.on_dialog("fmccastka", [](FormDriver& part) { part.fill("ccastka", "400").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    const RecordNumber from = next_line();
    form.click("castecne");
    EXPECT_EQ(prompts.take_texts().last(), "Odúčtováno.");
    EXPECT_THAT(journal(from), ElementsAre("31100 Dal 400", "39500 MD 400"));
    EXPECT_EQ(list.text(0, "K úhradě"), "600,00");
    EXPECT_EQ(stored(issued_)[ZBYFA], 600);
    const auto pairing = kh.table(PLAFA::table).find(PLAFA::ZIDFA, issued_);
    ASSERT_TRUE(pairing);
    EXPECT_EQ((*pairing)[PLAFA::ZPLATBA], "U");
    EXPECT_TRUE(books_are_true(kh));

    // " Účtovat" books off the whole rest of the next row, which leaves the list.
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.press("Down").click("uctovat");
    EXPECT_THAT(list.texts("DR"), ElementsAre("OF"));
    EXPECT_TRUE(stored(received_)[ZRUFA]);
    EXPECT_TRUE(books_are_true(kh));

    // What was booked off returns to the ledger.
    windows.on_dialog("fmsaldoo", [](FormDriver& back) { back.fill("qucet", "39500").click("Zaúčtovat"); });
    ASSERT_TRUE(vratit_do_salda(kh, issued_));
    EXPECT_EQ(stored(issued_)[ZBYFA], 1000);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BookingOffWindow, FiltersByNameJobAndSideAsPlainText) {
    FormDriver form = windows.open("FMUCTFAS");
    const GridDriver list(form, "xFAKT");
    const std::tuple<QString, QString, QString, QStringList> cases[] = {
        {"Název:", "ab", "Vše", {"OF", "DF"}}, {"Název:", "[dvořák] $", "Vše", {"OF"}},
        {"Zakázka:", "ab", "Vše", {"OF"}},     {"Zakázka:", "a", "Vše", {}},
        {"Název:", "", "D", {"DF"}},           {"Název:", "", "O", {"OF"}},
    };
    for (const auto& [kind, text, side, kinds] : cases) {
        form.choose("druh_filtru", kind).choose("smer", side).fill("text_filtru", text).press("Tab");
        EXPECT_EQ(list.texts("DR"), kinds) << kind.toStdString() << text.toStdString() << side.toStdString();
    }
}

TEST_F(BookingOffWindow, KeepsThePresetAccountAndReportsAVanishedInvoice) {
    FormDriver form = windows.open("FMUCTFAS");
    form.fill("aucet", "39510").press("Tab");
    EXPECT_EQ(kh.dod()[DOD::UCT_FAS], 39510);

    Table& invoices = kh.table(FAKTURY::table);
    invoices.set_deleted(invoices.find(ID, issued_)->number(), true);
    const RecordNumber from = next_line();
    form.click("uctovat");
    EXPECT_EQ(prompts.take_texts().last(), "Faktura nebyla nalezena v souboru faktury.");
    EXPECT_EQ(next_line(), from);
    form.click("detail");
    EXPECT_EQ(prompts.take_texts().last(), "Faktura nebyla v seznamu faktur nalezena.");
    EXPECT_EQ(GridDriver(form, "xFAKT").row_count(), 2);
}

}
}
