#include "ledger/forms/fa_saldo.h"

#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct InvoicePicker : PostingTest {
    InvoicePicker() {
        add("OF", 1, "Novák");
        add("DF", 2, "O'Brien $ syn");
        add("OF", 3, "Kříž");
        add("OF", 3, "Křížek");
        pair(cash(100), add("OF", 4, "Zaplatil"));
    }
    QString add(const QString& kind, qint64 symbol, const QString& name) {
        const QString id = numbered_invoice(kind, symbol, 100);
        change(FAKTURY::table, ID, id, [&](Row& row) { row.set(AD1FA, name); });
        return id;
    }

    WindowDriver windows{*this};
};

TEST_F(InvoicePicker, StartsOnTheSymbolWithinTheSide) {
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    EXPECT_EQ(fa_saldo(kh, invoice_side::issued, 3).value()[AD1FA], "Kříž");

    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.press("Esc"); });
    EXPECT_FALSE(fa_saldo(kh, invoice_side::issued, 2));
    EXPECT_EQ(prompts.notices.last(), "Hledaný variabilní symbol 2 nebyl nalezen !");
}

TEST_F(InvoicePicker, FiltersByNameSideAndState) {
    change_firm(kh.dod().set(DOD::DZAPLFAS, true));
    windows.on_dialog("fa_saldo", [](FormDriver& picker) {
        const GridDriver list(picker);
        picker.press("F3").keys("n $\n");
        EXPECT_THAT(list.texts("CISFA"), ElementsAre("2"));
        picker.tick("filtrovat", false).choose("smer", "OF");
        EXPECT_THAT(list.texts("CISFA"), ElementsAre("1", "3", "3"));
        picker.tick("zobrazit i uhrazené").keys("\n");
    });
    EXPECT_EQ(fa_saldo(kh, {}, 4).value()[AD1FA], "Zaplatil");
}

}
}
