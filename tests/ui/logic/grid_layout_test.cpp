/*
 * Checks that a grid's column order, widths and visibility survive being written as text and read
 * back, and that this text is kept separately for each user, in a table or else in an INI file.
 */
#include "dictionary/cfg_form.h"
#include "platform/base/paths.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "ui/logic/grid_layout.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

TEST(GridLayoutTest, RestoresEveryArrangementAndSkipsWhatMakesNoSense) {
    const GridLayout designed{{1, 10, true}, {2, 20, true}, {3, 30, true}, {4, 40, true}};
    std::array positions{1, 2, 3, 4};
    // Goes through all 24 orders of four columns, with the second one hidden; the loop ends when
    // the permutation wraps round to the sorted order.
    do {
        GridLayout arranged = designed;
        for (int index = 0; index < 4; ++index)
            arranged[index] = {positions[index], 75, index != 1};
        GridLayout restored = designed;
        apply_layout_text(layout_text(arranged), restored);
        EXPECT_EQ(restored, arranged) << layout_text(arranged).toStdString();
    } while (std::ranges::next_permutation(positions).found);

    GridLayout layout = designed;
    // The unknown column 9 and the width "x" are skipped. Column 3 moves to place 1 whatever the
    // case of its name, which shifts columns 1 and 2 to places 2 and 3.
    apply_layout_text("this.Column9.Width;5#QUIT## THIS.column3.ColumnOrder;1 #this.Column1.Width;x#", layout);
    EXPECT_EQ(layout, (GridLayout{{2, 10, true}, {3, 20, true}, {1, 30, true}, {4, 40, true}}));
}

TEST(GridLayoutTest, IsKeptPerUserInTheTableOrElseInAnIniFile) {
    TestInstallation installation;
    Kh& kh = installation.kh;
    const LayoutStore store{"fmvelmidlouhyformular", "", "grid"};
    const QString text = layout_text({{1, 10, false}});
    // The pass with the table must come first, as its end deletes the table file and so sends the
    // second pass to the INI file.
    for (const bool has_table : {true, false}) {
        installation.station.user.uz_cislo = 1;
        store.save(kh, "old");
        store.save(kh, text);
        EXPECT_EQ(store.load(kh), text);
        EXPECT_EQ(kh.paths().file_exists("DATA\\1.INI"), !has_table);
        installation.station.user.uz_cislo = 2;
        EXPECT_EQ(store.load(kh), "");
        kh.session().close_all();
        QFile::remove(kh.paths().resolve("DATA\\CFG_FORM.DBF"));
    }
}

}
}
