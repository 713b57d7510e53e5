/*
 * Edits users and their rights through the list window and the editor it opens, then reads the
 * stored rows and restored rights back. The fixture opens the list once and its helpers register a
 * dialog script just before the click that needs it. Rights are checked both in the table and in
 * the running program, because a user can change his own.
 */
#include "dictionary/uzivatel.h"
#include "frame/user_rights.h"
#include "platform/base/secrets.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using namespace UZIVATEL;

struct UsersTest : WindowTest {
    // Reads the row afresh at each call; value() throws when no user has that number, so a missing
    // user fails the test at once.
    Row user(int number) { return kh.table(table).find(JM_CISLO, number).value(); }
    void add_user(const char* number) {
        windows.on_dialog("fmnew", [=](FormDriver& dialog) { dialog.keys(number).press("Ctrl+Return"); });
        list.click("Nový");
    }
    void edit(WindowDriver::Script script) {
        windows.on_dialog("fmuzivatel1", std::move(script));
        list.click("Práva");
    }

    FormDriver list = windows.open("FMUZIVATEL");
};

TEST_F(UsersTest, ANewUserGetsHisDataRightsAndAProtectedPassword) {
    add_user("7");
    edit([&](FormDriver& editor) {
        editor.type("JM_UZIV", "Eva");
        EXPECT_EQ(editor.text("header_name"), "Eva");
        editor.choose("right41", "Jen pořídit").choose("right177", "Povoleno").type("CERT_PSW", "tajné");
        windows.on_dialog("fmpovol_vycet", [](FormDriver& picker) { picker.keys(" ").click("Vybrat"); });
        editor.double_click("Povolené pokladny");
        prompts.will_pick(path("eva.pfx")).will_answer(Answer::Yes, "Uložit změny ?");
        editor.double_click("CERT").click("Uložit");
    });

    const Security rights = restore_from_memo(kh, 7);
    EXPECT_TRUE(rights.restricts(Right::CashEntry) && rights.allows(Right::SpreadsheetExports));
    EXPECT_FALSE(rights.povol_menu(Right::BankEntry));
    EXPECT_EQ(rights.list(Right::CashEntry), "P1");
    EXPECT_EQ(user(7)[JM_UZIV], "Eva");
    EXPECT_EQ(user(7)[CERT], "eva.pfx");
    EXPECT_TRUE(Secrets::is_protected(user(7)[CERT_PSW]));
    EXPECT_EQ(station.secrets().reveal(user(7)[CERT_PSW]), "tajné");
    EXPECT_EQ(prompts.last_text(), "Uložit změny ?");
}

TEST_F(UsersTest, OwnRightsApplyAtOnceButOnlyWhenSaved) {
    const auto other = second_station();
    const Row before = user(1);
    edit([&](FormDriver& editor) {
        editor.fill("JM_UZIV", "Jiný").choose("right1", "Zakázáno");
        // The open editor holds the record's lock, so the other station can't take it until the
        // dialog is left.
        EXPECT_FALSE(other->kh.table(table).lock_record(before.number()));
        // close() is answered No and the editor stays; "Konec" is answered Yes and drops the
        // changes.
        prompts.will_answer(Answer::No, "Konec bez uložení změn ?").will_answer(Answer::Yes);
        editor.close().click("Konec");
    });
    // Name and rights memo are compared joined, so one check covers both.
    EXPECT_EQ(user(1)[JM_UZIV] + user(1)[VORN], before[JM_UZIV] + before[VORN]);
    EXPECT_TRUE(other->kh.table(table).lock_record(before.number()));

    prompts.will_answer(Answer::Yes);
    edit([](FormDriver& editor) { editor.choose("right1", "Zakázáno").click("Uložit"); });
    EXPECT_FALSE(kh.rights().allows(Right::Everything));
    EXPECT_TRUE(prompts.last_text().startsWith("Zaktualizoval jsem práva"));
}

TEST_F(UsersTest, ADeletedUserComesBackAndHisPasswordCanBeCleared) {
    Table& users = kh.table(table);
    // Leaves a deleted row with number 5. The first add_user then revives it and the second finds
    // it present, which gives the two notices in that order.
    users.remove(users.append(users.blank().set(JM_CISLO, 5).set(JM_UZIV, "Petr").set(JM_HASH, "abc")));
    add_user("5");
    add_user("5");
    EXPECT_EQ(prompts.notices.mid(prompts.notices.size() - 2),
              (QStringList{"Obnovená položka", "Položka je již zavedena"}));

    prompts.will_answer(Answer::Yes, "Vymazat heslo uživateli 5 Petr ?");
    list.click("Heslo");
    EXPECT_EQ(user(5)[JM_HASH], "");
}

}
}
