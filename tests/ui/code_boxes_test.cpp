/*
 * Drives the boxes for accounts, centres, jobs, currencies, partners, cash desks and persons
 * through the keyboard and mouse, together with the lookup dialogs they open. A box writes into a
 * field of the fixture, which the test then checks, or the test reads the tables. A dialog runs
 * inside the key press or call that opens it, so its handler and the answers to prompts have to be
 * set up before that step.
 */
#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/meny.h"
#include "dictionary/pokl.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "frame/chart_of_accounts.h"
#include "platform/xbase/memory_rows.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "ui/codes/osoba.h"
#include "ui/codes/partner_editor.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using testing::ElementsAre;

constexpr int with_codes = 50100;
constexpr int without_codes = 21100;

// Stands in for the partner editor and opens no window; it only counts the calls made for a new
// partner.
struct RecordingEditor : PartnerEditor {
    void oprav_afm1(Kh&, RecordNumber, bool is_new) override { new_partners += is_new; }
    int new_partners = 0;
};

struct CodeBoxesTest : WindowTest {
    // The members below are initialised before this body runs, so the tables and the editor can be
    // used here. Centre 10 is a live one, while job "HOTOVA" is already closed.
    CodeBoxesTest() {
        change_firm(kh.dod().set(DOD::DSTR, true).set(DOD::DZAK, true).set(DOD::DVSTR, true));
        Table& syucty = kh.table(SYUCTY::table);
        syucty.update(synthetic_account_of(kh, with_codes)->set(SYUCTY::SSTRED, true).set(SYUCTY::SZAKAZ, true));
        str.append(str.blank().set(STR::SCIS, 10).set(STR::SNAZ, "Výroba"));
        uzakaz.append(uzakaz.blank().set(UZAKAZ::ZCIS, "HOTOVA").set(UZAKAZ::ZUZAV, true));
        station.plug<PartnerEditor>(editor);
    }
    // The boxes hold pointers to the fields of this class, which are destroyed before the base
    // class, so the windows are let go while the fields still exist.
    ~CodeBoxesTest() override { windows.manager().release_all(); }

    void add_partner(qint64 number, const char* name, int ico = 0, bool is_inactive = false) {
        afm.append(afm.blank()
                       .set(AFM::FCIS, number)
                       .set(AFM::FNA1, name)
                       .set(AFM::FOBE, "Brno")
                       .set(AFM::FICO, ico)
                       .set(AFM::NEAKT, is_inactive));
    }
    // The box comes first and so has the focus; "Dále" gives Enter somewhere to go, and the cancel
    // button lets Escape close the form.
    FormDriver open(Control& box) {
        auto form = std::make_unique<FrmParent>(station);
        form->add({box, button("Dále", [] {}), cancel_button()});
        return windows.open(std::move(form));
    }
    void cancel(const char* lookup) {
        windows.on_dialog(lookup, [](FormDriver& dialog) { dialog.press("Esc"); });
    }

    Table& str = kh.table(STR::table);
    Table& uzakaz = kh.table(UZAKAZ::table);
    Table& afm = kh.table(AFM::table);
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
    int ucet = 0;
    int stredisko = 0;
    qint64 cfm = 0;
    QString code;
};

TEST_F(CodeBoxesTest, CentresAndJobsFollowTheRulesOfTheAccount) {
    using enum CodeVerdict;
    // No centre passes without an account but not with one that keeps centres, and an unknown
    // centre leads to the lookup even without an account. For jobs, an empty code passes even with
    // such an account, and the closed one is stopped only when an account is given.
    EXPECT_EQ(check_centre(kh, 0, 0), Accepted);
    EXPECT_EQ(check_centre(kh, 0, with_codes), LookUp);
    EXPECT_EQ(check_centre(kh, 10, with_codes), Accepted);
    EXPECT_EQ(check_centre(kh, 11, 0), LookUp);
    EXPECT_EQ(check_job(kh, "", with_codes), Accepted);
    EXPECT_EQ(check_job(kh, "HOTOVA", 0), Accepted);
    EXPECT_EQ(check_job(kh, "HOTOVA", with_codes), LookUp);

    ucet = without_codes;
    // This account takes no centres, so the typed 10 isn't kept.
    open(centre("Stř.:", &stredisko).for_account(&ucet)).keys("10\n");
    EXPECT_EQ(stredisko, 0);
}

TEST_F(CodeBoxesTest, AnIncompleteAccountOpensTheLookupAtItsFirstAccount) {
    int settled = 0;
    FormDriver form = open(account("Účet:", &ucet).on_settled([&] { ++settled; }));
    windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.press("Return"); });
    form.fill("Účet:", "501");
    EXPECT_EQ(ucet, with_codes);
    EXPECT_TRUE(form.has_focus("Dále"));

    // Behind the last account there is nothing to pick, and the typed code stays.
    windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.click("vyber"); });
    form.fill("Účet:", "99999");
    EXPECT_EQ(ucet, 99999);
    // Settled once for each code: for the one picked in the lookup and for the one left as typed.
    EXPECT_EQ(settled, 2);
    // Escape closes the form even with an incomplete code in the box.
    form.type("Účet:", "1").press("Esc");
    EXPECT_FALSE(form.is_open());
}

TEST_F(CodeBoxesTest, TheLookupAddsAndNamesAnAccountForAGridCell) {
    constexpr auto UCET = fields::number("UCET", 8);
    MemoryRows rows(Schema::make({UCET}));
    rows.append(rows.blank());
    Cursor lines(rows);
    FormDriver form = open(grid(lines, {column(account("Účet", UCET))}));
    prompts.will_answer(Answer::Yes, "Vložit účet číslo 01177");
    // The handlers are nested because the name dialog opens from within the lookup, once the
    // prompt to add the account is answered with Yes.
    windows.on_dialog("hledau", [&](FormDriver& lookup) {
        windows.on_dialog("fm_nazev", [](FormDriver& name) { name.type("ANAZEV", "Nový").tick("SSTRED").click("ok"); });
        lookup.fill("ncislou", "1177").click("nazev").press("Return");
    });
    form.keys("0\n");
    // The cell shows the number padded to five digits: 1177 as "01177".
    EXPECT_EQ(GridDriver(form).text(0, "UCET"), "01177");
    EXPECT_EQ(account_name(kh, 1177), "Nový");
    // SSTRED was ticked in the name dialog, so the new account takes centres.
    EXPECT_NE(check_centre(kh, 10, 1177), CodeVerdict::NotTaken);
    form.close();
}

TEST_F(CodeBoxesTest, LookupsRestoreDeletedAndClosedCodes) {
    str.remove(str.read(1));
    prompts.will_answer(Answer::Yes, "Středisko je zrušené. Obnovit ?");
    windows.on_dialog("hledstr", [](FormDriver& lookup) { lookup.fill("ncislo", "10").press("Return"); });
    EXPECT_EQ(hledstr(kh).value()[STR::SNAZ], "Výroba");

    // The answers are used up in order: after No the job stays out of the list, so the grid is
    // empty, and the same search is made again for the Yes.
    prompts.will_answer(Answer::No, "Zakázka je zrušena nebo uzavřena. Obnovit ?").will_answer(Answer::Yes);
    windows.on_dialog("hledzak", [](FormDriver& lookup) {
        lookup.fill("ncislo", "hotova");
        EXPECT_EQ(GridDriver(lookup).row_count(), 0);
        lookup.fill("ncislo", "hotova").press("Return");
    });
    EXPECT_FALSE(hledzak(kh).value()[UZAKAZ::ZUZAV]);
    // The job was restored in its own record, not added as a second one.
    EXPECT_EQ(uzakaz.record_count(), 1);
}

TEST_F(CodeBoxesTest, TheCurrencyLookupAddsACurrency) {
    windows.on_dialog("hledmen", [](FormDriver& lookup) {
        // The code is typed in small letters and stored as "CHF". No quantity is typed, yet the
        // saved currency has 1.
        lookup.fill("tx_mena", "chf").type("tx_zeme", "Švýcarsko").click("uloz").press("Return");
    });
    open(currency("Měna:", &code)).keys("xx\n");
    EXPECT_EQ(code, "CHF");
    EXPECT_EQ(kh.table(MENY::table).find(MENY::MENA, "CHF").value()[MENY::MNOZST], 1);
}

TEST_F(CodeBoxesTest, ThePartnerBoxTakesCompanyNumbersAndAddsPartners) {
    add_partner(1, "Žába", 555);
    add_partner(2, "Osa", 777);
    add_partner(777, "Alfa");
    FormDriver form = open(partner("Partner:", &cfm));
    // No partner has the number 555, so it is taken as a company number and gives partner 1.
    form.fill("Partner:", "555");
    EXPECT_EQ(cfm, 1);

    // 777 is the number of "Alfa" and the company number of "Osa", so the box can't decide and the
    // lookup offers both, sorted by name. Down moves to "Osa", partner 2.
    windows.on_dialog("hledafm", [](FormDriver& lookup) {
        EXPECT_THAT(GridDriver(lookup).texts("FNA1"), ElementsAre("Alfa", "Osa"));
        lookup.press("Down").press("Return");
    });
    form.fill("Partner:", "777");
    EXPECT_EQ(cfm, 2);

    prompts.will_answer(Answer::Yes, "Zavést nového partnera pod číslem 12345 do adresáře ?").will_answer(Answer::Yes);
    form.fill("Partner:", "12345").fill("Partner:", "99999999");
    // The typed number also becomes the company number of partner 12345, but that of partner
    // 99999999 stays 0.
    EXPECT_EQ(afm.find(AFM::FCIS, 12345).value()[AFM::FICO], 12345);
    EXPECT_EQ(afm.find(AFM::FCIS, 99999999).value()[AFM::FICO], 0);
    EXPECT_EQ(editor->new_partners, 2);

    cancel("hledafm");
    form.click("Partner:").press("Ctrl+Return");
}

// A typed digit has to replace the proposed number however the box was reached: 2 typed over 4
// must give 2, not 42 or 24. The boxes on both sides let the focus come in from either direction.
TEST_F(CodeBoxesTest, ANumberTypedOverTheProposedOneReplacesIt) {
    for (const int number : {1, 2, 3, 4})
        add_partner(number, QString("Partner %1").arg(number).toUtf8().constData(), 25'000'000 + number);
    struct Case {
        const char* reached_by;
        qint64 proposed;
        const char* typed;
        qint64 taken;
    };
    const Case cases[] = {{"Enter", 0, "1", 1}, {"Tab", 0, "3", 3},   {"BackTab", 0, "1", 1}, {"click", 0, "3", 3},
                          {"Enter", 4, "2", 2}, {"click", 2, "1", 1}, {"Enter", 0, "0", 0},   {"BackTab", 3, "4", 4}};
    for (const Case& given : cases) {
        cfm = given.proposed;
        QString before;
        auto form = std::make_unique<FrmParent>(station);
        form->add({text("Před:", &before), partner("Partner:", &cfm), number("Za:", &ucet), cancel_button()});
        FormDriver driver = windows.open(std::move(form));
        const QString way = given.reached_by;
        if (way == "Enter" || way == "Tab")
            driver.press(way == "Enter" ? "Return" : "Tab");
        else if (way == "BackTab")
            driver.click("Za:").press("BackTab");
        else
            driver.click("Partner:");
        ASSERT_TRUE(driver.has_focus("Partner:")) << given.reached_by;
        driver.keys(QString(given.typed) + "\n");
        EXPECT_EQ(cfm, given.taken) << given.reached_by << " over " << given.proposed;
        // The form points to `before`, which ends with this pass of the loop.
        driver.close();
    }
}

TEST_F(CodeBoxesTest, ThePartnerLookupHidesInactivePartnersOnlyUntilASearch) {
    add_partner(1, "Čáp", 0, true);
    add_partner(2, "Dub");
    prompts.will_answer(Answer::Yes, "Vložit partnera číslo         30");
    windows.on_dialog("hledafm", [](FormDriver& lookup) {
        const GridDriver table(lookup);
        EXPECT_THAT(table.texts("FNA1"), ElementsAre("Dub"));
        // The letter button C also finds names with "Č" and, unlike the first list, shows inactive
        // partners.
        lookup.click("pismeno_C");
        EXPECT_THAT(table.texts("FNA1"), ElementsAre("Čáp"));
        // The search ignores case and runs across the name and the town: "ubbr" is found in "Dub"
        // followed by "Brno", but not in "Čáp" followed by "Brno".
        lookup.fill("ncislo", "ubbr");
        EXPECT_THAT(table.texts("FNA1"), ElementsAre("Dub"));
        // No partner matches 30, so the prompt offers to add one, and the lookup returns it.
        lookup.fill("ncislo", "30");
    });
    EXPECT_EQ(hledafm(kh).value()[AFM::FCIS], 30);
}

TEST_F(CodeBoxesTest, AListOfCashDesksIsTickedInItsPicker) {
    Table& desks = kh.table(POKL::table);
    desks.append(desks.blank().set(POKL::DRUPO, "A"));
    code = "P1,XX";
    // Space ticks the first desk, "A". "P1" keeps its tick, while "XX" drops out of the result.
    // Codes are joined at a width of two, hence "A " with a space.
    windows.on_dialog("fmpovol_vycet", [](FormDriver& picker) { picker.keys(" ").click("Vybrat"); });
    open(tx_vycet("Pokladny:", &code, CodeSet::CashDesks)).double_click("Pokladny:");
    EXPECT_EQ(code, "A ,P1");
}

TEST_F(CodeBoxesTest, APersonIsConfirmedOnlyByThePassword) {
    Osoba& person = osoba("Schválil:");
    FormDriver form = open(person);
    form.keys("nikdo\n");
    EXPECT_EQ(prompts.last_text(), "Chybný uživatel !");
    // A known user with a wrong password leaves cislo() at 0; it becomes 1 only when the password
    // is accepted.
    form.fill("jmeno", "1").keys("abc\n");
    EXPECT_EQ(prompts.last_text(), "Chybné heslo !");
    EXPECT_EQ(person.cislo(), 0);
    form.press("Ctrl+A").press("Del").press("Return");
    EXPECT_EQ(person.cislo(), 1);
}

}
}
