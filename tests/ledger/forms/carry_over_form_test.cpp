#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/table.h"
#include "support/books_check.h"
#include "support/forms/window_driver.h"

#include <QDir>

namespace vorn {
namespace {

using namespace FAKTURY;

struct CarryOverForm : WindowTest {
    CarryOverForm() {
        QDir().mkpath(path("LONI"));
        Table& book = kh.table(FAKTURY::table);
        MemoryRows previous(book.schema());
        Row row = book.blank();
        previous.append(row.set(ID, QString("D0000000042"))
                            .set(OBDFA, 201312)
                            .set(SMEFA, QString("D"))
                            .set(DRUFA, QString("DF"))
                            .set(SBOFA, 42)
                            .set(CASFA, 300)
                            .set(ZBYFA, 300)
                            .set(AD1FA, QString("Dodavatel")));
        create_table(path("LONI/FAKTURY.DBF"), previous);
        change_firm(kh.dod().set(DOD::DCKNIHAS, QString("LONI\\")));
        kh.session().close_all();
    }
};

TEST_F(CarryOverForm, ListsTheChangesAndMakesThemOnlyOnYes) {
    windows.on_dialog("fmaktual_fa1", [](FormDriver& dialog) { dialog.click("Ne"); });
    windows.on_dialog("fmaktual_fa1", [](FormDriver& dialog) { dialog.click("Ano"); });
    FormDriver form = windows.open("FMAKTUAL_FA");
    form.click("provest");
    EXPECT_EQ(prompts.last_text(), "Aktualizace faktur nebyla provedena.");
    form.click("provest");
    EXPECT_EQ(prompts.last_text(), "Faktury v novém účetnictví byly zaktualizovány.");
    form.close();
    kh.session().close_all();
    const auto added = kh.table(FAKTURY::table).find(ID, QString("D0000000042"));
    ASSERT_TRUE(added);
    EXPECT_EQ((*added)[ZBYFAR], 300);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CarryOverForm, TheOtherSideIsLeftUncompared) {
    FormDriver form = windows.open("FMAKTUAL_FA");
    form.choose("volba", "Jen odběratele").click("provest");
    EXPECT_EQ(prompts.last_text(), "V saldokontu nebyly nalezeny žádné změny proti minulému roku.");
}

}
}
