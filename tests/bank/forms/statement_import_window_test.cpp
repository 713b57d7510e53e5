/*
 * Drives the windows around the import of bank statements: the settings, the reading and saving of
 * a file, and the rules that post what was read. A setting decides how the chosen file is read,
 * the list read is held in the import window until it is saved, and saving writes the items and
 * may rename the file. Several tests let a second station change the settings while a window is
 * open. The last test takes the sample firm through the whole path, from a new setting to a posted
 * rent and a paid invoice. Files are written to a temporary folder, and picked paths and answers
 * are queued before the click or key that needs them.
 */
#include "bank/forms/statement_forms.h"
#include "bank/import_settings.h"
#include "bank/statement_fixture.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/nastimp.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "platform/base/code_page.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "support/sample_firm.h"
#include "support/temp_folder.h"

#include <QTest>

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct StatementImportWindow : PostingTest {
    StatementImportWindow() {
        // The number stands in the statement that one test below writes, which is how its items
        // find B1. Tests that read the delivery list change it to 999999.
        change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 123456789); });
    }

    WindowDriver windows{*this};
    TempFolder folder;
};

// A PPL list: the fictitious account 0/999999 is set up as the bank account B1.
constexpr auto ppl_list = "PPL;x;x;x;x;x;15.01.2014;celkem\r\n111;100;x;555;\r\n222;250,50;x;0;";

// Follows one setting from its window to the table and on to the import, which must read the file
// in the way that was chosen there.
TEST_F(StatementImportWindow, ASettingTypedInIsTheOneThatTheImportReads) {
    FormDriver settings = windows.open("FMNASTIPL");
    prompts.will_answer(Answer::Yes, "Založit nový import z banky");
    settings.click("Nový");
    settings.fill("NAZEV", "Dobírky PPL").choose("DRUHIMP", "PPL - souhrnná platba dobírek").tick("MAZAT");
    settings.click("ulozit");
    const std::vector<Row> stored = kh.table(NASTIMP::table).rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][NASTIMP::TYPIMP], 2);
    EXPECT_EQ(stored[0][NASTIMP::DRUHIMP], 13);
    EXPECT_TRUE(stored[0][NASTIMP::MAZAT]);
    settings.close();

    // The list names the account 999999, so B1 must carry that number before the file is read.
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 999999); });
    const QString path = folder.write("DOBIRKY.TXT", ppl_list);
    FormDriver import = windows.open("FMIBANK");
    prompts.will_pick(path);
    import.click("nahrat");
    GridDriver list(import, "platbyd");
    // The list ends with a balancing item: 100,00 and 250,50 make 350,50, which appears with a
    // minus.
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50", "-350,50"));
    EXPECT_FALSE(import.is_enabled("nahrat"));

    // Deleting takes two passes. The first choice has no question queued for it, and the second
    // asks whether to delete all the marked items; after both only the balancing item is gone.
    prompts.will_choose(2);
    import.click("smazat");
    prompts.will_choose(1).will_answer(Answer::Yes, "Vymazat všechny označené");
    import.click("smazat");
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50"));

    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    import.click("ulozit");
    EXPECT_EQ(kh.table(PLATBY::table).rows().size(), 2u);
    // Reading was off while an unsaved list was held, and the save releases it. As MAZAT was
    // ticked, the file read is now found under the ending bak.
    EXPECT_TRUE(import.is_enabled("nahrat"));
    EXPECT_TRUE(folder.exists("DOBIRKY.bak"));
    EXPECT_TRUE(books_are_true(kh));
}

// A setting that another station made is offered while the window is active.
TEST_F(StatementImportWindow, ASettingMadeAtAnotherStationIsOffered) {
    FormDriver import = windows.open("FMIBANK");
    ASSERT_EQ(import.text("cis_imp"), "není nastavený");
    const auto other = second_station();
    Table& there = other->kh.table(NASTIMP::table);
    // add_bank_setting returns the number of the new record. Its row must be read first, because
    // storing takes the row as it was read along with the new values.
    bank::store_bank_setting(other->kh, there.read(bank::add_bank_setting(other->kh)), {"Dobírky", 13, {}, false});
    EXPECT_TRUE(QTest::qWaitFor([&] { return import.text("cis_imp") == "Dobírky"; }, 5000))
        << import.text("cis_imp").toStdString();
}

// Three settings are made, and the middle one is chosen. When the first disappears, the middle one
// moves up a place, so a choice kept by position would now show the third.
TEST_F(StatementImportWindow, TheChosenSettingStaysChosenWhereAnotherStationRemovesOneBeforeIt) {
    Table& here = kh.table(NASTIMP::table);
    const int first = bank::add_bank_setting(kh);
    bank::store_bank_setting(kh, here.read(first), {"ČSOB", 2, {}, false});
    bank::store_bank_setting(kh, here.read(bank::add_bank_setting(kh)), {"Dobírky", 13, {}, false});
    bank::store_bank_setting(kh, here.read(bank::add_bank_setting(kh)), {"KB", 7, {}, false});
    FormDriver import = windows.open("FMIBANK");
    import.choose("cis_imp", "Dobírky");
    const auto other = second_station();
    // The wait after this passes only by running out. Its three seconds are longer than the two
    // between looks, so at least one look falls within it.
    other->kh.table(NASTIMP::table).set_deleted(first, true);
    // The window looks again every two seconds while it is active.
    EXPECT_FALSE(QTest::qWaitFor([&] { return import.text("cis_imp") != "Dobírky"; }, 3000))
        << import.text("cis_imp").toStdString();
}

TEST_F(StatementImportWindow, ASettingChangedThroughItsButtonCountsForTheNextReading) {
    // The setting starts with the kind 13, the delivery list, so the statement below can be read
    // only if the change reaches the import window.
    bank::store_bank_setting(kh, kh.table(NASTIMP::table).read(bank::add_bank_setting(kh)), {"Dobírky", 13, {}, false});
    FormDriver import = windows.open("FMIBANK");
    import.click("nast");
    FormDriver settings = windows.open("FMNASTIPL");
    settings.fill("NAZEV", "ČSOB").choose("DRUHIMP", "ČSOB - HomeBanking (GPC)");
    settings.click("ulozit");
    settings.close();
    // The import window was open all the time and must show the new name without being opened
    // again.
    EXPECT_EQ(import.text("cis_imp"), "ČSOB");

    // Each pair gives a column, counted from 1, and the text that starts there. The amount at
    // column 49 has twelve digits in hundredths, followed by the direction at 61: 000000010000 and
    // 2 are 100,00 received. The header agrees with it, going from 10 000,00 to 10 100,00. At 106
    // it has the statement number 003 and then the date 150114.
    const QString path = folder.write(
        "VYPIS.GPC",
        bank::file_of(
            {bank::fixed(
                 {{1, "074"}, {4, "0000000123456789"}, {46, "00000001000000+00000001010000+"}, {106, "003150114"}}),
             bank::fixed({{1, "075"},
                          {4, "0000000123456789"},
                          {20, "0000000000000000"},
                          {49, "0000000100002"},
                          {62, "0000000000"},
                          {74, "01000000"},
                          {82, "0000000000"}})}) +
            "\r\n");
    prompts.will_pick(path);
    import.click("nahrat");
    EXPECT_THAT(GridDriver(import, "platbyd").texts("CASPL"), ElementsAre("100,00")) << "read as GPC";
}

TEST_F(StatementImportWindow, AFolderLongerThanItsFieldIsRefusedNotCut) {
    const int record = bank::add_bank_setting(kh);
    FormDriver settings = windows.open("FMNASTIPL");
    // The two added folders alone take 54 characters, so with a temporary path of seven or more
    // the whole is over the limit of 60.
    const QString too_long = folder.path() + "/vypisy-z-banky-za-rok-2014/komercni-banka-ucet-hlavni";
    prompts.will_pick(too_long);
    settings.double_click("SOUBVF");
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("je příliš dlouhá. Může mít nejvýše 60 znaků."));
    settings.click("ulozit");
    settings.close();
    // The save after the refusal goes through with the folder left empty, so not even the first 60
    // characters were stored.
    EXPECT_EQ(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF].trimmed(), "");
    // Storing without the window refuses the same path, so the limit doesn't depend on the box.
    EXPECT_FALSE(bank::store_bank_setting(kh, kh.table(NASTIMP::table).read(record), {"Banka", 1, too_long, false}));
}

TEST_F(StatementImportWindow, ASettingChangedAtAnotherStationMeanwhileIsAskedAboutAndNeKeepsTheOtherEdits) {
    const int record = bank::add_bank_setting(kh);
    // The window must be opened before the other station stores, so that it holds the setting as
    // it was and the save can notice the difference.
    FormDriver settings = windows.open("FMNASTIPL");
    const auto other = second_station();
    Table& there = other->kh.table(NASTIMP::table);
    ASSERT_TRUE(bank::store_bank_setting(other->kh, there.read(record), {"KB", 1, {}, false}));

    settings.fill("NAZEV", "ČSOB");
    prompts.will_pick(folder.path());
    settings.double_click("SOUBVF");
    // Both stations changed the name, and this is what the question is about. The folder was
    // changed only here, so Ne replaces the typed name with the stored one and leaves the folder
    // alone.
    prompts.will_answer(Answer::No, "jiná stanice");
    settings.click("ulozit");
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("Název importu"));
    EXPECT_EQ(settings.text("NAZEV"), "KB");
    // The window shows the folder in its own form, ending in a backslash, so the text is read back
    // from the box for the comparison with the table.
    const QString picked = settings.text("SOUBVF");
    EXPECT_TRUE(picked.endsWith("\\")) << picked.toStdString();
    // Ne ends the save without writing; the folder reaches the table only with the next click.
    EXPECT_EQ(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF].trimmed(), "");

    settings.click("ulozit");
    const Row stored = kh.table(NASTIMP::table).read(record);
    EXPECT_EQ(stored[NASTIMP::NAZEV].trimmed(), "KB");
    EXPECT_EQ(stored[NASTIMP::SOUBVF].trimmed(), picked);
}

TEST_F(StatementImportWindow, ASettingDeletedAtAnotherStationMeanwhileIsToldAndTheNextOneKeepsItsValues) {
    Table& settings = kh.table(NASTIMP::table);
    const int deleted = bank::add_bank_setting(kh);
    // The following setting is there to catch a save that lands on the wrong record: once the
    // first is deleted, the typed name and tick must not be written over this one.
    const int next = bank::add_bank_setting(kh);
    ASSERT_TRUE(bank::store_bank_setting(kh, settings.read(next), {"ČSOB", 2, {}, false}));
    FormDriver window = windows.open("FMNASTIPL");
    window.fill("NAZEV", "KB").tick("MAZAT");
    const auto other = second_station();
    bank::remove_bank_setting(other->kh, other->kh.table(NASTIMP::table).read(deleted));
    window.click("ulozit");
    EXPECT_THAT(prompts.last_text().toStdString(), HasSubstr("Nastavení mezitím odstranila jiná stanice"));
    // What was typed stays in the window although its record is gone.
    EXPECT_EQ(window.text("NAZEV"), "KB");
    EXPECT_EQ(bank::setting_of(settings.read(next)).nazev.trimmed(), "ČSOB");
    EXPECT_FALSE(bank::setting_of(settings.read(next)).rename);
    // Deleting only marks the record, so it can still be read by its number.
    EXPECT_TRUE(settings.read(deleted).is_deleted());
}

TEST_F(StatementImportWindow, WithoutASettingTheImportSaysSo) {
    FormDriver import = windows.open("FMIBANK");
    EXPECT_EQ(import.text("cis_imp"), "není nastavený");
    import.click("nahrat");
    EXPECT_TRUE(prompts.has_shown("Nejprve si nastavte import z banky."));
}

TEST_F(StatementImportWindow, ARuleIsSavedOnlyWithAnAccountThatExists) {
    FormDriver rules = windows.open("FMPREDK_BA");
    // Both saves happen in one opening of the editor. The first has no account and is refused with
    // the editor left open; the second, with 66800, closes it. The handler must be registered
    // before the button is clicked, since the dialog runs within that click.
    windows.on_dialog("fmpredk_ba1", [](FormDriver& editor) {
        editor.fill("UCETPK", "19-1234/0100").fill("NAZEVPK", "Nájem");
        editor.click("ulozit");
        editor.fill("AUCETPK", "66800").click("ulozit");
    });
    prompts.will_answer(Answer::Yes, "Zavést nový záznam");
    rules.click("novy");
    EXPECT_TRUE(prompts.has_shown("Neexistující účet"));
    const std::vector<Row> stored = kh.table(PREDKB::table).rows();
    // A single row shows that the refused save stored nothing.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][PREDKB::AUCETPK], 66800);
    EXPECT_EQ(stored[0][PREDKB::TYPPL], "U");
}

TEST_F(StatementImportWindow, ATaxDocumentRuleIsBrokenDownInTheVatPanelAndItsRestTakesAnAccount) {
    // The row is handed to the editor directly and not added to the table; the editor returns its
    // values in it.
    Row rule = kh.table(PREDKB::table).blank().set(PREDKB::TYPPL, "U");
    windows.on_dialog("fmpredk_ba1", [](FormDriver& editor) {
        editor.fill("NAZEVPK", "Nájem").fill("CASPL", "-1250").choose("TYPPL", "Daňový doklad");
        EXPECT_TRUE(editor.is_enabled("fmdane"));
        // The account of the rest is closed while there is no rest to post.
        EXPECT_FALSE(editor.is_enabled("UCT_ZAL"));
        // The amount is negative, yet its parts are typed without a sign: 1250 less the base of
        // 1000 and the tax of 210 leaves 40, and this rest opens the box of its account.
        editor.fill("CASPL2", "1000").fill("DANPL2", "210").fill("AUCETPK", "66800");
        EXPECT_EQ(editor.text("ZALPL"), "40,00");
        EXPECT_TRUE(editor.is_enabled("UCT_ZAL"));
        editor.fill("UCT_ZAL", "31400").click("ulozit");
    });
    ASSERT_TRUE(bank::fmpredk_ba1(kh, rule));
    // No kind was chosen in the editor; the negative amount leads to one of those that start with
    // A.
    EXPECT_EQ(rule[PREDKB::DDDPL], "A1");
    EXPECT_EQ(rule[PREDKB::CASPL2], 1'000);
    EXPECT_EQ(rule[PREDKB::ZALPL], 40);
    EXPECT_EQ(rule[PREDKB::UCT_ZAL], 31400);
}

TEST_F(StatementImportWindow, AfterItsDialogsAndItsEndTheKeyboardReachesABoxAgain) {
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 999999); });
    bank::store_bank_setting(kh, kh.table(NASTIMP::table).read(bank::add_bank_setting(kh)), {"Dobírky", 13, {}, false});
    const QString path = folder.write("DOBIRKY.TXT", ppl_list);
    // Another window lies under the import, so that the keyboard has somewhere to go when the
    // import closes.
    FormDriver beneath = windows.open("FMAFM");
    FormDriver import = windows.open("FMIBANK");
    // Everything here is done by keys. After a dialog, a save or a close the focus must be in a
    // box again, or the next key would reach nothing.
    prompts.will_pick(path);
    import.press("Ctrl+O");
    windows.on_dialog("fm_tiskw", [](FormDriver& dialog) { dialog.press("Escape"); });
    import.press("Ctrl+P");
    EXPECT_TRUE(import.holds_keyboard()) << "after the print dialog";
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    import.press("Ctrl+Return");
    EXPECT_TRUE(import.holds_keyboard()) << "after the save";
    import.press("Escape");
    ASSERT_FALSE(import.is_open());
    EXPECT_TRUE(beneath.holds_keyboard()) << "after the window closed";
}

TEST_F(StatementImportWindow, EveryButtonAnswersItsKeyAndAReadListIsNotDroppedUnasked) {
    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 999999); });
    bank::store_bank_setting(kh, kh.table(NASTIMP::table).read(bank::add_bank_setting(kh)), {"Dobírky", 13, {}, false});
    const QString path = folder.write("DOBIRKY.TXT", ppl_list);
    // Nothing has been read yet, so there is nothing to lose and Escape closes the window at once.
    FormDriver import = windows.open("FMIBANK");
    import.press("Escape");
    EXPECT_FALSE(import.is_open()) << "an empty list closes unasked";
    import = windows.open("FMIBANK");
    prompts.will_pick(path);
    import.press("Ctrl+O");
    GridDriver list(import, "platbyd");
    ASSERT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50", "-350,50"));
    ASSERT_TRUE(import.has_focus("platbyd"));

    // From within the list, where Tab only goes from cell to cell.
    prompts.will_choose(2);
    import.press("Ctrl+Del");
    prompts.will_choose(1).will_answer(Answer::Yes, "Vymazat všechny označené");
    import.press("Ctrl+Del");
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50"));
    windows.on_dialog("fm_tiskw", [](FormDriver& dialog) { dialog.press("Escape"); });
    import.press("Ctrl+P");
    import.press("Ctrl+N");
    // Ctrl+N opened the settings window over the import; it is found by its title and closed, so
    // that the next Escape goes to the import.
    windows.window("Nastavení importu z banky").close();

    // The list now holds unsaved items, so the same key asks first, and Ne must leave both the
    // window and the list as they were.
    prompts.will_answer(Answer::No, "Zavřít okno bez uložení nahraných plateb ?");
    import.press("Escape");
    ASSERT_TRUE(import.is_open());
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50"));

    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    import.press("Ctrl+Return");
    EXPECT_EQ(kh.table(PLATBY::table).rows().size(), 2u);
    import.press("Escape");
    EXPECT_FALSE(import.is_open()) << "a saved list closes unasked";
}

// A line of a KB statement file; the accounts are in the bank's internal order of digits.
QByteArray gpc_line(std::initializer_list<std::pair<int, const char*>> fields) {
    QByteArray line;
    for (const auto& [position, utf8] : fields) {
        // Pads with spaces up to the column, which counts from 1. After 38 bytes a field at 46
        // gets 45 - 38 = 7 spaces. The fields must come in rising order and not overlap, as a line
        // already too long can't be shortened here.
        line.append(QByteArray(position - 1 - line.size(), ' '));
        // The text is encoded before its length is counted, because the columns are bytes of the
        // file's code page, where UTF-8 would take more for an accented letter.
        line.append(encode(QString::fromUtf8(utf8)));
    }
    return line;
}

/// The sample firm at its bank, with the invoices it keeps open.
struct SampleFirmStatement : testing::Test, TestInstallation {
    // The sample data is filled in for each test. This fixture has no TearDown of its own, so the
    // test checks the books itself at its end.
    SampleFirmStatement() { fill_sample_firm(*this); }

    WindowDriver windows{*this};
    TempFolder folder;
};

TEST_F(SampleFirmStatement, IsReadSavedPairedPostedByARuleAndRenamed) {
    // 19-2000145399/0100, the firm's account; the rent goes to 19-123456/0100.
    constexpr auto own = "9394200015000019";
    // The amounts are in hundredths and add up: 50 000,00 plus the 18 150,00 received less the 12
    // 100,00 paid gives the closing 56 050,00. At column 61 of an item, 2 marks money received and
    // 1 money paid. The symbol 0002014002 of the first item is the number of an open invoice, and
    // the second item names the account that the rule below is made for.
    const QByteArray statement = gpc_line({{1, "074"},
                                           {4, own},
                                           {20, "Železářství Šťastný"},
                                           {46, "00000005000000"},
                                           {60, "+"},
                                           {61, "00000005605000"},
                                           {75, "+"},
                                           {106, "002"},
                                           {109, "200114"}}) +
                                 "\r\n" +
                                 gpc_line({{1, "075"},
                                           {4, own},
                                           {20, "0000000000000000"},
                                           {49, "000001815000"},
                                           {61, "2"},
                                           {62, "0002014002"},
                                           {74, "0000"},
                                           {78, "0308"},
                                           {82, "0000000000"},
                                           {98, "Zámečnictví Kříž"}}) +
                                 "\r\n" +
                                 gpc_line({{1, "075"},
                                           {4, own},
                                           {20, "6452000013000019"},
                                           {49, "000001210000"},
                                           {61, "1"},
                                           {62, "0000000000"},
                                           {74, "0100"},
                                           {78, "0308"},
                                           {82, "0000000000"},
                                           {98, "Nájem kanceláře"}}) +
                                 "\r\n";
    const QString path = folder.write("VYPIS02.GPC", statement);

    FormDriver settings = windows.open("FMNASTIPL");
    prompts.will_answer(Answer::Yes, "Založit nový import z banky");
    settings.click("Nový");
    prompts.will_pick(folder.path());
    settings.fill("NAZEV", "Komerční banka")
        .choose("DRUHIMP", "KB - kompatibilní médium (GPC)")
        .double_click("SOUBVF")
        .tick("MAZAT")
        .press("Ctrl+Return");
    settings.close();

    FormDriver rules = windows.open("FMPREDK_BA");
    // The rule must be stored before the statement is saved, as the rent is posted by it.
    windows.on_dialog("fmpredk_ba1", [](FormDriver& editor) {
        editor.fill("UCETPK", "19-123456/0100").fill("NAZEVPK", "Nájem").fill("AUCETPK", "51810").click("ulozit");
    });
    prompts.will_answer(Answer::Yes, "Zavést nový záznam");
    rules.click("novy");
    rules.close();

    // Kept for its record number, by which the same invoice is read again after the import.
    const Row invoice = *kh.table(FAKTURY::table).find(FAKTURY::CISFA, 2014002);
    FormDriver import = windows.open("FMIBANK");
    EXPECT_EQ(import.text("cis_imp"), "Komerční banka");
    prompts.will_pick(path);
    import.press("Ctrl+O");
    GridDriver list(import, "platbyd");
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("18 150,00", "-12 100,00"));
    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    import.press("Ctrl+Return");
    EXPECT_EQ(list.texts("CASPL").size(), 0);

    EXPECT_TRUE(kh.table(FAKTURY::table).read(invoice.number())[FAKTURY::ZRUFA]);
    // An item's number is the statement's number times a thousand plus its order, so the division
    // picks 2001 and 2002 out of the firm's other payments.
    const std::vector<Row> items =
        kh.table(PLATBY::table).rows([](const Row& item) { return item[PLATBY::CVUPL] / 1000 == 2; });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][PLATBY::TYPPL], "F");
    EXPECT_EQ(items[0][PLATBY::ZBYPL], 0);
    EXPECT_EQ(items[1][PLATBY::TYPPL], "U");
    EXPECT_TRUE(items[1][PLATBY::ZRUPL]);
    std::vector<int> accounts;
    // The lines of the rent are found by the item's ID. The accounts are compared in any order,
    // since only the pair matters: the bank's own and the 51810 of the rule.
    for (const Row& line : kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, items[1][PLATBY::ID]))
        accounts.push_back(line[HLAKNIF::UCET]);
    EXPECT_THAT(accounts, testing::UnorderedElementsAre(22100, 51810));
    EXPECT_TRUE(folder.exists("VYPIS02.bak"));
    EXPECT_FALSE(folder.exists("VYPIS02.GPC"));
    EXPECT_TRUE(books_are_true(kh));
}

}
}
