#include "frame/login.h"

#include "dictionary/uzivatel.h"
#include "frame/stations_registry.h"
#include "frame/user_rights.h"
#include "platform/base/files.h"
#include "platform/base/saved_variables.h"
#include "platform/base/secrets.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace UZIVATEL;
using testing::ElementsAre;
using testing::IsEmpty;

struct LoggingIn : testing::Test, TestInstallation {
    LoggingIn() {
        add_user(2, "");
        users().update(add_user(3, "Účetní").set(JM_HESLO, "abc").set(CERT_PSW, station.secrets().protect("pfx")));
        users().update(add_user(4, "Bývalý").set(JM_ZRUSEN, true));
    }

    Table& users() { return kh.table(table); }
    Row user(int number) { return *users().find(JM_CISLO, number); }
    Row add_user(int number, const QString& name) {
        return users().append(users().blank().set(JM_CISLO, number).set(JM_UZIV, name));
    }

    /// The number of the user who got in, or 0.
    int log_in(const QString& name, const QString& password) {
        Login login(kh);
        EXPECT_TRUE(login.prepare());
        login.ujmeno = name;
        if (!login.kontrola_hesla() || !login.kontrola_hesla(password))
            return 0;
        login.complete();
        return kh.user().uz_cislo;
    }
};

TEST_F(LoggingIn, RecognisesUsersByNameOrNumber) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"", "", 1},  {"2", "", 2},      {" účetní", "abc", 3}, {"3x", "abc", 3}, {"Účetní", "ABC", 0},
        {"3", "", 0}, {"Bývalý", "", 0}, {"4", "", 0},          {"9", "", 0},     {"Nikdo", "", 0},
    };
    for (const auto& [name, password, expected] : cases)
        EXPECT_EQ(log_in(QString::fromStdString(name), password), expected) << name << "/" << password;
    EXPECT_EQ(user(3)[JM_HESLO], "");
    EXPECT_EQ(user(3)[JM_HASH], "");
    EXPECT_TRUE(stored_digest(user(3)).matches("abc"));
}

TEST_F(LoggingIn, AnOlderFormOfThePasswordLetsInOnceAndIsReplacedByASaltedDigest) {
    // "abc" in the clear and as the MD5 digest that older versions stored, and the same for a user who has none.
    users().update(add_user(5, "Digest").set(JM_HASH, "900150983cd24fb0d6963f7d28e17f72"));
    users().update(add_user(6, "Bez hesla"));
    const std::tuple<int, const char*> cases[] = {{3, "abc"}, {5, "abc"}, {6, ""}};
    for (const auto& [number, password] : cases) {
        const std::string name = user(number)[JM_UZIV].trimmed().toStdString();
        EXPECT_EQ(log_in(QString::fromStdString(name), "wrong"), 0) << name;
        EXPECT_EQ(log_in(QString::fromStdString(name), password), number) << name;
        EXPECT_EQ(user(number)[JM_HASH], "") << name;
        EXPECT_EQ(user(number)[JM_HESLO], "") << name;
        EXPECT_EQ(log_in(QString::fromStdString(name), password), number) << name;
        EXPECT_EQ(log_in(QString::fromStdString(name), QString(password) + " "), 0)
            << name << ": blanks are part of a password";
    }
    const Row first = user(3);
    EXPECT_EQ(first[JM_ITER], PasswordDigest::current_iterations);
    EXPECT_EQ(first[JM_DIGEST].size(), 64);
    EXPECT_NE(first[JM_SALT], user(5)[JM_SALT]);
    EXPECT_NE(first[JM_DIGEST], user(5)[JM_DIGEST]);
    EXPECT_EQ(user(6)[JM_DIGEST], "");
}

TEST_F(LoggingIn, AfterFiveFailuresNotEvenTheRightPasswordHelps) {
    Login login(kh);
    login.ujmeno = "Účetní";
    for (int attempt = 0; attempt < Login::attempts; ++attempt) {
        EXPECT_TRUE(login.has_attempts());
        EXPECT_FALSE(login.kontrola_hesla("x"));
    }
    EXPECT_FALSE(login.kontrola_hesla("abc"));
}

TEST_F(LoggingIn, BeginsTheSessionOfThatUserAndEndsItInTheLogAndTheRegistry) {
    const auto other = second_station();
    remove_file(path("chyby.!!!"));

    ASSERT_EQ(log_in("3", "abc"), 3);
    EXPECT_FALSE(kh.user().pr_admin);
    EXPECT_FALSE(kh.rights().povol_menu(Right::CashEntry));
    EXPECT_EQ(kh.user().uz_cert_psw, "pfx");
    EXPECT_THAT(other_stations(other->kh), ElementsAre(station.name()));
    Login next(kh);
    next.prepare();
    EXPECT_EQ(next.ujmeno, "Účetní");

    end_user_session(kh);
    EXPECT_THAT(other_stations(other->kh), IsEmpty());
    EXPECT_EQ(error_log(),
              "\r\n15.01.2014-10:00:00 Chyba:    0 - Přihlášení uživatele 3 Účetní               PROGRAM: RUZIz"
              "\r\n15.01.2014-10:00:00 Chyba:    0 - Odhlášen uživatel: 3 Účetní PROGRAM: Hlášení nepředáno");
}

TEST_F(LoggingIn, WithoutAUsersTableNobodyGetsIn) {
    kh.session().close_all();
    remove_file(path("DATA_NAST/UZIVATEL.DBF"));
    EXPECT_FALSE(Login(kh).prepare());
    EXPECT_EQ(prompts.last_text(), "Pravděpodobně nejste správně připojeni na síť (1)\nSoubor: DATA_NAST\\UZIVATEL");
}

TEST_F(LoggingIn, AUsersTableOfThePreviousVersionIsUpgraded) {
    kh.session().close_all();
    MemoryRows old(Schema::make({JM_CISLO, JM_UZIV, JM_HESLO, P_VORN}));
    old.append(old.blank()
                   .set(JM_CISLO, 7)
                   .set(JM_UZIV, "Eva")
                   .set(JM_HESLO, "x")
                   .set(P_VORN, SavedVariables().set("pr_vse", true).to_text()));
    create_table(path("DATA_NAST/UZIVATEL.DBF"), old);

    EXPECT_EQ(log_in("eva", "x"), 7);
    EXPECT_TRUE(users().has_field(VERZE9));
    EXPECT_TRUE(stored_digest(user(7)).matches("x"));
    EXPECT_TRUE(kh.rights().allows(Right::Backup));
    EXPECT_EQ(log_in("eva", "x"), 7);
}

TEST_F(LoggingIn, ChangesThePasswordOnlyForTheOldOneAndTwoEqualNewOnes) {
    log_in("3", "abc");
    EXPECT_EQ(ulozeni_hesla(kh, "", "n", "n"), PasswordChange::WrongPassword);
    EXPECT_EQ(ulozeni_hesla(kh, "abc", "n", "m"), PasswordChange::NotRepeated);
    EXPECT_EQ(ulozeni_hesla(kh, "abc", "n", "n "), PasswordChange::NotRepeated);
    EXPECT_EQ(ulozeni_hesla(kh, "abc", " n ", " n "), PasswordChange::Saved);
    EXPECT_TRUE(stored_digest(user(3)).matches(" n "));
    EXPECT_FALSE(stored_digest(user(3)).matches("n"));
    EXPECT_EQ(ulozeni_hesla(kh, " n ", "", ""), PasswordChange::Saved);
    EXPECT_EQ(user(3)[JM_DIGEST], "");
    EXPECT_EQ(log_in("3", ""), 3);
    users().update(user(3).set(JM_UZIV, "Jiná"));
    EXPECT_EQ(ulozeni_hesla(kh, "", "n", "n"), PasswordChange::UserNotFound);
}

TEST_F(LoggingIn, RightsSurviveTheMemoAndADamagedOneForbidsEverything) {
    Security edited(Security::editing_size);
    edited.set(Right::CashEntry, Access::Restricted);
    edited.set_list(Right::CashEntry, "P1,P3");
    users().update(user(2).set(VORN, rights_memo(edited)));

    Security rights = restore_from_memo(kh, 2);
    EXPECT_TRUE(rights.povol_menu(Right::CashEntry));
    EXPECT_FALSE(rights.allows(Right::CashEntry));
    EXPECT_TRUE(rights.permits(Right::CashEntry, "P3"));
    EXPECT_FALSE(rights.permits(Right::CashEntry, "P2"));
    rights.set(Right::Everything, Access::Allowed);
    EXPECT_TRUE(rights.allows(Right::CashEntry));

    users().update(user(2).set(VORN, rights_memo(edited).replace("P3", "P2")));
    EXPECT_FALSE(restore_from_memo(kh, 2).povol_menu(Right::CashEntry));
    EXPECT_TRUE(prompts.has_shown("ilegálně změněno"));
    EXPECT_EQ(user(2)[VORN], rights_memo(Security()));
}

}
}
