/*
 * Gives the user table an older, 20-character password column and checks that save_user then
 * refuses a new password, asks for a structure repair and keeps the stored one.
 */
#include "admin/users.h"
#include "dictionary/uzivatel.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(SavingAUser, RefusesAProtectedPasswordThatAnUnrepairedTableWouldCut) {
    TestInstallation installation;
    Kh& kh = installation.kh;
    std::vector<Column> older = Schema::make(UZIVATEL::columns)->columns();
    for (Column& column : older)
        if (column.name == UZIVATEL::CERT_PSW.name)
            column.width = 20; // Wide enough for a password in the clear, as it was kept before.
    // Both the session and the station let go of their tables before the file is replaced, so that
    // kh.table below opens the new one.
    kh.session().close_all();
    installation.station.database().close_all();
    create_table(installation.path("DATA_NAST/UZIVATEL.DBF"), Schema::make(older));
    Table& users = kh.table(UZIVATEL::table);
    const Row user = users.append(users.blank().set(UZIVATEL::JM_CISLO, 7).set(UZIVATEL::CERT_PSW, "staré"));

    EXPECT_FALSE(save_user(kh, user, kh.rights(), "tajné"));
    EXPECT_EQ(installation.prompts.last_text(), "Proveďte OPRAVU STRUKTUR NASTAVENÍ PROGRAMU\nv nabídce SPRÁVA.");
    // Read again from the table, because the row in hand would not show a partial save.
    EXPECT_EQ(users.read(user.number())[UZIVATEL::CERT_PSW], "staré");
}

}
}
