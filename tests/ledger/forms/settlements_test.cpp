#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/zapocty.h"
#include "platform/base/code_page.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "support/temp_folder.h"

#include <QTest>

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct SettlementWindows : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(SettlementWindows, AChainsFileSettlesTheInvoicesItNamesAndIsRenamed) {
    const QString named = numbered_invoice("OF", 6001, 1000);
    const QString other = numbered_invoice("OF", 6002, 2000);
    TempFolder folder;
    const QString file = folder.write("ahold.csv", encode("Odesilatel: AHOLD Czech Republic\n"
                                                          "6001;x;10.01.2014;x;1 000,00;x;20,00;980,00;x\n"
                                                          "9999;x;10.01.2014;x;50,00;x;0;50,00;x\n"));
    FormDriver form = windows.open("FMUCTFAS");

    // Cancelled in the summary, nothing is posted and the file may be read again.
    prompts.will_choose(0).will_pick(file);
    windows.on_dialog("fmuctfas_h", [](FormDriver& summary) {
        EXPECT_EQ(summary.text("poc_nalezeno"), "1");
        EXPECT_EQ(summary.text("poc_nenalezeno"), "1");
        EXPECT_EQ(GridDriver(summary, "xfa_ahold").row_count(), 2);
        summary.click("Konec");
    });
    form.click("imp");
    EXPECT_EQ(prompts.take_texts().last(), "Faktury nebyly odúčtovány.");
    EXPECT_TRUE(folder.exists("ahold.csv"));

    prompts.will_choose(0).will_pick(file);
    windows.on_dialog("fmuctfas_h",
                      [](FormDriver& summary) { summary.type("qsparzn", "ahold1").press("Ctrl+Return"); });
    form.click("imp");
    EXPECT_EQ(prompts.take_texts().last(), "Počet odúčtovaných faktur: 1");
    EXPECT_TRUE(stored(named)[ZRUFA]);
    EXPECT_EQ(stored(other)[ZBYFA], 2000);
    EXPECT_THAT(folder.files(), ElementsAre("ahold.BAK"));
    EXPECT_THAT(GridDriver(form, "xFAKT").texts("Var.symbol"), ElementsAre("6002"));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(SettlementWindows, AnOffsetIsPreparedByKeyboardAndFitsItsBalance) {
    const QString received = invoice("DF", 3000), issued = invoice("OF", 5000);
    for (const QString& id : {received, issued})
        change(FAKTURY::table, ID, id, [](Row& row) { row.set(CFMFA, 77); });
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 77).set(AFM::FNA1, "Kovo Beroun"));
    FormDriver offsets = windows.open("FMZAPOC");
    EXPECT_FALSE(offsets.is_enabled("zauctovat"));
    FormDriver editor = windows.open("FMZAPOC1", 0, QString());
    EXPECT_EQ(editor.focused(), "zcfm1");
    editor.keys("77\n");
    GridDriver list(editor, "pomzap");
    EXPECT_THAT(list.texts("Druh"), ElementsAre("DF", "OF"));
    editor.click("oznac");
    EXPECT_EQ(editor.text("rozdil"), "2 000,00");
    list.click(1, "ZAPOCFA", Qt::RightButton);
    EXPECT_EQ(editor.text("rozdil"), "0,00");
    editor.press("Ctrl+Return");
    EXPECT_FALSE(editor.is_open());

    EXPECT_EQ(GridDriver(offsets, "zapocty").text(0, "Stav"), "Návrh");
    EXPECT_TRUE(offsets.is_enabled("zauctovat"));
    windows.open("FMZAPOC1", 1, kh.table(ZAPOCTY::table).first().value()[ZAPOCTY::ID]);

    const Row offset = kh.table(ZAPOCTY::table).first().value();
    EXPECT_EQ(offset[ZAPOCTY::ZSTAV], "Návrh");
    EXPECT_EQ(stored(issued)[Z_CASTKA], 3000);
}

// The open list of proposed offsets shows one that another station proposed, and drops it once that station approved
// it, while it is the active window.
TEST_F(SettlementWindows, TheListOfOffsetsFollowsAnotherStation) {
    FormDriver offsets = windows.open("FMZAPOC");
    const GridDriver grid(offsets, "zapocty");
    ASSERT_EQ(grid.row_count(), 0);
    const auto other = second_station();
    Table& there = other->kh.table(ZAPOCTY::table);
    Row proposed =
        there.append(there.blank().set(ZAPOCTY::ID, "Z1").set(ZAPOCTY::ZCISLO, 5).set(ZAPOCTY::ZFNA1, "Kovo Beroun"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.texts("Název") == QStringList({"Kovo Beroun"}); }, 5000))
        << grid.texts("Název").join(" ").toStdString();
    there.update(proposed.set(ZAPOCTY::ZSOU, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.row_count() == 0; }, 5000));
}

}
}
