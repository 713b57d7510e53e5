/*
 * Tests the firm settings window, which edits two tables of one row each, DOD and DODN, and the
 * effects it has elsewhere. Some values act on the running station as soon as they are entered,
 * others only after saving, so the tests look at both kh.firm() and the stored rows. The larger
 * tests follow a change through other tables: document numbers into the journal, and accounts
 * through a currency revaluation into the statements. Saving and discarding go through two fixture
 * helpers that answer the question and expect the window to close.
 */
#include "cash/revaluation.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/meny.h"
#include "dictionary/pokl.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "masterdata/st_forms.h"
#include "platform/base/secrets.h"
#include "statements/nonprofit_statements.h"
#include "support/forms/window_driver.h"
#include "support/row_lines.h"

namespace vorn {
namespace {

using namespace DOD;
using testing::ElementsAre;

struct FirmSettings : WindowTest {
    FormDriver open() { return windows.open("FMINFO"); }
    QStringList lines(std::initializer_list<AnyField> fields) { return row_lines(kh.table(DOD::table), fields); }

    // Takes the driver by reference so that a chain can be passed directly, as in
    // save(open().fill(...)). The temporary driver lives until the end of that statement, which is
    // long enough for the click here. The window is closed afterwards, so a test opens it again to
    // go on.
    void save(FormDriver& form) {
        prompts.will_answer(Answer::Yes, "uložit provedené změny");
        EXPECT_FALSE(form.click("Uložit").is_open());
    }

    void discard(FormDriver& form) {
        prompts.will_answer(Answer::Yes, "zrušit změny");
        EXPECT_FALSE(form.press("Esc").is_open());
    }
};

TEST_F(FirmSettings, SavingLeavesACounterThatAnotherStationAdvanced) {
    int desktop_refreshes = 0;
    // Counts the notifications to show that one save, however many fields it changed, announces
    // the firm once.
    const Subscription listening = station.firm_changed.listen([&] { ++desktop_refreshes; });
    FormDriver form = open();
    // DSFAO is filled with the value it already has, so it was touched but not changed. Saving
    // must not write that old value over the 501 which the other station stores next.
    form.fill("DNA1", "Nová firma").fill("DSFAO", QString::number(kh.dod()[DSFAO])).tick("DZAK");

    const auto other = second_station();
    other->kh.save_only_row(DOD::table, other->kh.dod().set(DSFAO, 501));
    save(form);
    EXPECT_EQ(kh.dod()[DNA1], "Nová firma");
    EXPECT_EQ(kh.firm().qqnazevfm, "Nová firma") << "the desktop and the prints take the new name at once";
    EXPECT_EQ(kh.dod()[DSFAO], 501);
    EXPECT_TRUE(kh.firm().cfzak);
    EXPECT_EQ(desktop_refreshes, 1);
}

TEST_F(FirmSettings, VatValuesActAtOnceAndReturnToTheStoredOnes) {
    FormDriver form = open();
    // The first answer refuses 10 for DSD1, which falls back to 15,00; the second accepts 23 for
    // DSD2. No further answer is prepared for the 9,5 in DSD3.
    prompts.will_answer(Answer::No, "změnit sazbu DPH").will_answer(Answer::Yes, "změnit sazbu DPH");
    EXPECT_EQ(form.fill("DSD1", "10").text("DSD1"), "15,00");
    form.fill("DSD2", "23").fill("DSD3", "9,5").tick("DDPH", false);
    // Nothing has been saved yet, but calculations on this station already see the new rates.
    EXPECT_EQ(kh.firm().cfsd1, 15);
    EXPECT_EQ(kh.firm().cfsd2, 23);
    EXPECT_EQ(kh.firm().cfsd3, 9.5_d);
    EXPECT_FALSE(kh.firm().cfdph);

    // Leaving with Esc has to undo the values already in effect: the rates return to 21 and 14,
    // and the VAT switch is on again.
    discard(form);
    EXPECT_EQ(kh.firm().cfsd2, 21);
    EXPECT_EQ(kh.firm().cfsd3, 14);
    EXPECT_TRUE(kh.firm().cfdph);

    form = open();
    prompts.will_answer(Answer::Yes, "změnit sazbu DPH");
    save(form.type("DSD2", "23"));
    EXPECT_EQ(kh.firm().cfsd2, 23);
}

TEST_F(FirmSettings, AViewerChangesNothingYetAnEmptyTableGetsItsRow) {
    // The only DODN row is removed first; opening the window must create it again even though this
    // user may not change any setting.
    kh.table(DODN::table).remove(kh.dodn());
    grant_only({{Right::FirmSettings, Access::Restricted}});
    FormDriver form = open();
    for (const char* name : {"DNA1", "DDPH", "TYP_ORG", "DUCZ", "OF_CIS", "Dohoda", "Přečíslovat", "Uložit"})
        EXPECT_FALSE(form.is_enabled(name)) << name;
    // The double click would open a path picker, but no pick is prepared for it, as the field must
    // not react for a viewer.
    EXPECT_FALSE(form.double_click("DCKNIHAS").press("Esc").is_open());
    EXPECT_EQ(kh.table(DODN::table).count(), 1);
}

TEST_F(FirmSettings, OwnPeriodsAndTheBanOnPairingExcludeEachOther) {
    FormDriver form = open();
    // DOBDP_POR is available while DPOKL_POR is ticked and DOBDJP is not, so each of the next two
    // ticks changes its state.
    EXPECT_FALSE(form.is_enabled("DOBDP_POR"));
    EXPECT_TRUE(form.tick("DPOKL_POR").is_enabled("DOBDP_POR"));
    EXPECT_FALSE(form.tick("DOBDJP").is_enabled("DOBDP_POR"));
    // The exclusion works in both directions. With DOBDJP ticked, DNEPAROVAT is refused with the
    // first message; once that is reversed, DOBDJD is refused with the second.
    EXPECT_FALSE(form.click("DNEPAROVAT").is_ticked("DNEPAROVAT"));
    EXPECT_FALSE(form.tick("DOBDJP", false).tick("DNEPAROVAT").click("DOBDJD").is_ticked("DOBDJD"));
    EXPECT_THAT(prompts.texts(), ElementsAre("Nelze nastavit při zvoleném období podle jednotlivých pokladen ...",
                                             "Nelze nastavit při zakázaném párování při různém období."));
}

TEST_F(FirmSettings, WithoutCentresTheirSwitchesAreClearedWhenTried) {
    // The stored row says that centres are in use while the station says they are not. One click
    // on DSTR followed by a save clears both switches and takes DREZ from 7 to 0.
    change_firm(kh.dod().set(DSTR, true).set(DVSTR, true).set(DREZ, 7));
    station.settings.icfstr = false;
    station.firm.cfstr = false;
    FormDriver form = open();
    save(form.click("DSTR"));
    EXPECT_FALSE(kh.dod()[DSTR] || kh.dod()[DVSTR]);
    EXPECT_EQ(kh.dod()[DREZ], 0);
}

TEST_F(FirmSettings, RenumberingTakesTheLinesAlongAndStoresTheNextNumber) {
    const auto numbers = [&](const TableDeclaration& table) {
        // A reader of its own, limited to the call, sees what is stored and leaves no table open.
        // An open table would block the renumbering, as the first attempt below shows.
        Kh reader(station);
        std::vector<int> found;
        reader.table(table).scan([&](const Row& row) { found.push_back(row.value("DOKLAD").to_int()); });
        return found;
    };
    // Starting from 5, KA goes from 40 to 5, KB keeps its 0 and KC goes from 12 to 6. The old
    // numbers do not decide the order, or KC would come before KA. The next free number is then 7.
    for (const auto& [id, number] : {std::pair{"KA", 40}, {"KB", 0}, {"KC", 12}}) {
        kh.table(IDOKLADY::table)
            .append(kh.table(IDOKLADY::table).blank().set(IDOKLADY::ID, id).set(IDOKLADY::DOKLAD, number));
        // The journal line carries the same identifier as its document, which lets the test
        // compare the two tables after renumbering.
        kh.table(KNIHA::table).append(kh.table(KNIHA::table).blank().set(KNIHA::DID, id).set(KNIHA::DOKLAD, number));
    }
    FormDriver form = open();
    prompts.standing_answer = Answer::Yes;
    form.fill("Od prvního čísla řady", "5").click("Přečíslovat");
    // The fixture's own session has the tables open from the appends above, so the first attempt
    // is refused and changes no number.
    EXPECT_TRUE(prompts.has_shown("IDOKLADY")) << "someone has the documents open";
    EXPECT_THAT(numbers(IDOKLADY::table), ElementsAre(40, 0, 12));

    kh.session().close_all();
    EXPECT_EQ(form.click("Přečíslovat").text("DCDOK"), "7");
    form.press("Esc");
    EXPECT_THAT(numbers(IDOKLADY::table), ElementsAre(5, 0, 6));
    EXPECT_THAT(numbers(KNIHA::table), ElementsAre(5, 0, 6));
    // The next number is stored by the renumbering itself, so leaving with Esc does not take it
    // back.
    EXPECT_EQ(kh.dod()[DCDOK], 7);
}

TEST_F(FirmSettings, ListsAndDialogsFillTheirFields) {
    // Emptied so that the heading found at the end must have been filled in by the dialog.
    kh.save_only_row(DODN::table, kh.dodn().set(DODN::ZAP2_NADP, ""));
    FormDriver form = open();
    form.choose("DPHFU", "Specializovaný").choose("DPHZ_KOD", "4b").choose("OF_CIS", "Měsíčně Mnn");
    EXPECT_EQ(prompts.notices.value(0), "Číslo územního pracoviště: 400x");
    EXPECT_FALSE(form.is_enabled("DSFAO"));
    // An entry outside the allowed ones keeps the focus in the field; the next fill replaces it
    // with one that is accepted.
    EXPECT_EQ(form.fill("DPLFA", "x").focused(), "DPLFA");
    form.fill("DPLFA", "a");
    // Two handlers for the same dialog serve its two openings in turn. The first confirms the
    // proposed texts; the second types a heading and leaves with konec, so that heading must not
    // reach DTZAPOCN.
    windows.on_dialog("edit_zap", [](FormDriver& dialog) { dialog.click("ok"); });
    windows.on_dialog("edit_zap", [](FormDriver& dialog) { dialog.fill("Nadpis", "Jiný").click("konec"); });
    save(form.click("Jednostranný").click("Dohoda"));

    const Row dodn = kh.dodn();
    EXPECT_EQ(dodn[DODN::DPHCFU], "13");
    EXPECT_EQ(dodn[DODN::DPHZ_KOD], "4b");
    EXPECT_EQ(dodn[DODN::ZAP2_NADP], "Oznámení o započtení vzájemných pohledávek a závazků");
    EXPECT_NE(dodn[DODN::DTZAPOCN], "Jiný");
    EXPECT_EQ(kh.dod()[OF_CIS], 2);
}

TEST_F(FirmSettings, PickedPathsAreRelativeAndNeverCut) {
    change_firm(kh.dod().set(DCKNIHAS, "LONI\\"));
    FormDriver form = open();
    prompts.will_pick(std::nullopt).will_pick(path("DATA")).will_pick(path("DATA")).will_pick("/" + QString(30, u'x'));
    form.double_click("DCKNIHAS").double_click("DZALDATA").double_click("CESTA_XML").double_click("IMP_FLD");
    EXPECT_TRUE(prompts.has_shown("příliš dlouhá"));
    save(form);
    EXPECT_EQ(kh.dod()[DCKNIHAS], "");
    EXPECT_EQ(kh.dod()[DZALDATA], "DATA\\");
    EXPECT_EQ(kh.dodn()[DODN::CESTA_XML], path("DATA"));
    EXPECT_EQ(kh.dodn()[DODN::IMP_FLD], "");
}

TEST_F(FirmSettings, TheFtpPasswordIsStoredProtected) {
    const auto stored = [&] { return kh.dodn()[DODN::FTP_PSW]; };
    // Starts from a value stored as readable text. Saving a change to a different field must
    // convert it, and reveal must still give back the same text.
    kh.save_only_row(DODN::table, kh.dodn().set(DODN::FTP_PSW, "stare heslo"));
    save(open().fill("DNA2", "pobočka"));
    EXPECT_TRUE(Secrets::is_protected(stored()));
    EXPECT_EQ(station.secrets().reveal(stored()), "stare heslo");

    // Accented letters check that the text survives the round trip through protection unchanged.
    save(open().fill("FTP-heslo", "žluťoučký kůň úpěl ď"));
    EXPECT_EQ(station.secrets().reveal(stored()), "žluťoučký kůň úpěl ď");
}

// Follows one choice from the settings to the results: the new organisation type replaces the
// accounts, a cash desk is revalued twice using them, and both statements must show the outcome on
// the proper rows.
TEST_F(FirmSettings, ATemplateFirmMadeANonProfitRevaluesADeskIntoItsStatements) {
    FormDriver form = open();
    form.choose("TYP_ORG", "Neziskovka - 504/2002Sb.");
    EXPECT_TRUE(prompts.has_shown("Účet kurzových rozdílů - do nákladů: 56300 -> 54510"))
        << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(prompts.has_shown("Bankovní účet B1 (Běžný účet), protiúčet výdajů: 56810 -> 54920"));
    EXPECT_TRUE(prompts.has_shown("64510 Kurzové zisky"));
    EXPECT_EQ(form.text("UCETKR_V"), "64510") << "the page shows the new accounts before they are saved";
    save(form);
    // The exchange loss account was 56300 and is now 54510. It is stored only by this save; until
    // then the new numbers were just shown.
    EXPECT_THAT(lines({UCETKR_N, UCETKR_V, AHOS_UCT, DUCZ}), ElementsAre("54510 64510 54910 54930"));
    const Row bank = *kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1");
    EXPECT_EQ(bank[UCTYB::PREPLV], 54920);
    EXPECT_EQ(bank[UCTYB::PREPLP], 64910);
    EXPECT_EQ(kh.table(SYUCTY::table).find(SYUCTY::SUCET, 645).value()[SYUCTY::SNAZEV], "Kurzové zisky");

    // A euro desk of 1 000 EUR booked at 25 000 Kč: revalued at 26, then at 24,50.
    Table& desks = kh.table(POKL::table);
    Row desk = *desks.first();
    // Copies the first desk and gives it a new code and currency, so fields the test does not care
    // about hold usable values. The rate applies to one unit, since MNOZST is 1.
    desks.append(desk.set(POKL::DRUPO, "PE").set(POKL::CIZMPO, true).set(POKL::MENAPO, "EUR"));
    kh.table(MENY::table).append(kh.table(MENY::table).blank().set(MENY::MENA, "EUR").set(MENY::MNOZST, 1));
    Table& journal = kh.table(KNIHA::table);
    // The 25 000 is entered as debit on 21100 and as credit on 90100, so the journal balances and
    // the statements have something to start from.
    for (const auto& [account, md, dal] : {std::tuple{21100, 25'000, 0}, {90100, 0, 25'000}})
        journal.append(journal.blank()
                           .set(KNIHA::ZUST, true)
                           .set(KNIHA::OBDOBI, 201400)
                           .set(KNIHA::UCET, account)
                           .set(KNIHA::MD, Decimal(md))
                           .set(KNIHA::DAL, Decimal(dal)));
    desks.update(desks.find(POKL::DRUPO, "PE")->set(POKL::ZUSTPO, 25'000).set(POKL::ZUSTMPO, 1'000));
    Revaluation revaluation(kh, cash_revaluation);
    // At 26 the 1 000 EUR are worth 26 000, a gain of 1 000 over the booked 25 000. At 24,50 they
    // are worth 24 500, a loss of 1 500 against the 26 000 left by the first round.
    for (const Decimal rate : {26_d, 24.5_d}) {
        // Each round takes the row afresh, since the previous one changed the desk. The new rate
        // and the PREPOC mark must be stored before prepocti_kurz, and prepocet runs only if
        // zkontroluj succeeds.
        revaluation.list().move_to(0);
        Row row = revaluation.list().row();
        revaluation.list().rows().update(row.set(PKURSY::NKURS, rate).set(PKURSY::PREPOC, true));
        revaluation.prepocti_kurz();
        ASSERT_TRUE(revaluation.zkontroluj() && revaluation.prepocet()) << prompts.last_text().toStdString();
    }

    NonprofitChoice choice = NonprofitChoice::proposed(kh);
    // Switches the shared choice between the two statements and returns the amounts by row number.
    // The amount is in the column ZUSTATEK when rozvaha is set and in CELKEM otherwise.
    const auto statement = [&](bool rozvaha) {
        choice.rozvaha = rozvaha;
        std::map<int, Decimal> rows;
        for (const Row& row : compute_nonprofit_statement(kh, nonprofit_definitions, choice).value().rows.rows())
            rows[row.value("RADEK").to_int()] = row.value(rozvaha ? "ZUSTATEK" : "CELKEM").to_decimal();
        return rows;
    };
    auto income = statement(false);
    auto balance = statement(true);
    EXPECT_FALSE(prompts.has_shown("nebyl v popisu"));
    EXPECT_EQ(income[1505], 1'500) << "exchange losses";
    EXPECT_EQ(income[2405], 1'000) << "exchange gains";
    // Gains of 1 000 less losses of 1 500 give -500, and the balance sheet must carry the same
    // result in its own row.
    EXPECT_EQ(income[3200], -500);
    EXPECT_EQ(balance[3201], income[3200]);
}

TEST_F(FirmSettings, FormSizesKeepTheirNumbersAndRegainTheirDescriptions) {
    // The test changes the width and the description of the same record. Opening the settings
    // keeps the width of 80, which belongs to the user, but writes the standard description back.
    const auto sizes = open_st_forms(kh);
    sizes->update(sizes->read(1).set(ST_FORMS::SIRKA, 80).set(ST_FORMS::POPIS, "přepsáno"));
    EXPECT_TRUE(open().is_open());
    EXPECT_EQ(sizes->count(), 3);
    EXPECT_EQ(sizes->read(1)[ST_FORMS::SIRKA], 80);
    EXPECT_EQ(sizes->read(1)[ST_FORMS::POPIS], "Zadání pokladny");
}

}
}
