/*
 * Drives the administration windows through scripted dialogs and then checks what they left in the
 * tables, folders and settings. A script is registered with windows.on_dialog before the call that
 * opens its dialog, and prompt answers are queued before the click that asks for them. The
 * fixture's kh, prompts, windows and clock are shared by a test and its scripts, so a check inside
 * a script sees the same state as the checks after it.
 */
#include "admin/forms/fmfirmy.h"
#include "admin/forms/fmzaloha.h"
#include "admin/units.h"
#include "dictionary/dod.h"
#include "dictionary/firmy.h"
#include "dictionary/prg_nast.h"
#include "frame/mail.h"
#include "frame/print_settings.h"
#include "frame/stations_registry.h"
#include "support/fake_program.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using InstallationTest = WindowTest;

TEST_F(InstallationTest, ANewUnitIsMadeAndCanBeChosenAtOnce) {
    windows.on_dialog("fmfirmy", [&](FormDriver& list) {
        // Registered from inside the list's script, because the click on "Nová" below opens this
        // second dialog and its script must be waiting by then.
        windows.on_dialog("fmfirmy1", [&](FormDriver& unit) {
            unit.fill("ppjednotka", "Druhá s.r.o.").click("Vybrat");
            // The first "Vybrat" is turned down for want of a folder and the dialog stays open, so
            // the same script can pick one and try again.
            EXPECT_EQ(prompts.last_text(), "Zvolte složku pro uložení dat.");
            prompts.will_pick(kh.paths().make_folder("FIRMY/DRUHA"));
            unit.double_click("ppcis").fill("ppOBD_AKT", "201403").click("Vybrat");
        });
        list.click("Nová").press("Return");
    });
    EXPECT_EQ(fmfirmy(kh), "FIRMY\\DRUHA");
    const Row dod = kh.session().open_file("FIRMY/DRUHA/DOD")->read(1);
    EXPECT_EQ(dod[DOD::DNA1], "Druhá s.r.o.");
    EXPECT_EQ(dod[DOD::DOBDP], 201403);
}

TEST_F(InstallationTest, RemovingAUnitKeepsItsData) {
    windows.on_dialog("fmfirmy", [&](FormDriver& list) {
        prompts.will_answer(Answer::Yes, "ze seznamu ?");
        list.click("Smazat").click("Vyber");
    });
    EXPECT_EQ(fmfirmy(kh), "");
    EXPECT_TRUE(kh.table(FIRMY::table).is_empty());
    EXPECT_TRUE(kh.session().exists(DOD::table));

    // Leaving by "Konec" gives std::nullopt. The empty string above is a different outcome: a
    // choice made when the removed unit was the last in the list.
    windows.on_dialog("fmfirmy", [](FormDriver& list) { list.click("Konec"); });
    EXPECT_EQ(fmfirmy(kh), std::nullopt);
}

TEST_F(InstallationTest, SomeFoldersCannotHoldAUnit) {
    // The third name climbs out of DATA and ends in DATA_NAST\, so it is refused with the same
    // text as data_nast: the path is resolved before it is compared, and without regard to case.
    for (const char* folder : {"prac", "data_nast", "DATA\\..\\DATA_NAST\\", "A B", "NENI"})
        EXPECT_FALSE(check_unit_folder(kh, folder));
    const QString settings = "Nelze zadat složku s názvem DATA_NAST\\.";
    EXPECT_EQ(prompts.texts(), (QStringList{"Nelze zadat složku s názvem PRAC.", settings, settings,
                                            "Název složky nesmí obsahovat mezery.", "Složka 'NENI' neexistuje."}));
}

TEST_F(InstallationTest, ABackupIsOfferedForRestoring) {
    windows.on_dialog("fmzaloha_unzip", [](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("lcsoubor"), "není žádná záloha");
        EXPECT_FALSE(dialog.is_enabled("cmb_obnovit"));
        dialog.press("Esc");
    });
    fmzaloha_unzip(kh);

    windows.on_dialog("fmzaloha_zip",
                      [](FormDriver& dialog) { dialog.type("lcsoubor", "leden").press("Ctrl+Return"); });
    fmzaloha_zip(kh);
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DNA2, "po záloze"));

    windows.on_dialog("fmzaloha_unzip", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("lcsoubor"), "leden.ZIP");
        // The first click is answered No and restores nothing; the second restores the backup,
        // which was made before DNA2 was changed, so the field is empty again.
        prompts.will_answer(Answer::No).will_answer(Answer::Yes);
        dialog.click("cmb_obnovit").click("cmb_obnovit");
    });
    fmzaloha_unzip(kh);
    EXPECT_EQ(kh.dod()[DOD::DNA2], "");
}

TEST_F(InstallationTest, GlobalSettingsNeedTheirRight) {
    prompts.will_answer(Answer::Yes);
    windows.open("FMPRG_NAST").choose("AKTUAL", "Měsíčně").click("Uložit");
    EXPECT_EQ(kh.only_row(PRG_NAST::table)[PRG_NAST::AKTUAL], 3);

    grant_only({{Right::Administration, Access::Allowed}});
    EXPECT_FALSE(windows.open("FMPRG_NAST").is_enabled("EML_PRG"));
}

TEST_F(InstallationTest, PrintSettingsDropWhatIsNoLongerValid) {
    const FakeProgram lpstat("lpstat", "echo Laser");
    // " LASER" is matched to the printer Laser despite the blank and the case, "Gone" is on no
    // list and becomes empty, and "?" falls back to "N".
    PrintSettings{.cftdd = " LASER", .cftdk = "Gone", .cftko = "?"}.save(kh.paths());
    prompts.will_answer(Answer::Yes, "Uložit nastavení ?");
    windows.open("FMNASTTISK").choose("cftvd", "Laser A5").tick("cft98").tick("nezobrazovat").click("Uložit");

    const auto saved = PrintSettings::load(kh.paths());
    EXPECT_EQ((QStringList{saved.cftdd, saved.cftdk, saved.cftko}), (QStringList{"Laser", "", "N"}));
    EXPECT_EQ(saved.cftvd, VoucherMode::WithoutCopy);
    EXPECT_TRUE(saved.cft98 && MailSettings::load(kh.paths()).nezobrazovat);
}

TEST_F(InstallationTest, OnlyStationsOlderThanADayAreCleared) {
    constexpr int hour = 3600;
    const auto old = second_station("OLD");
    // At the time of clearing OLD is 2 + 23 = 25 hours old and RECENT 23, one on each side of a
    // day.
    clock.advance(2 * hour);
    const auto recent = second_station("RECENT");
    clock.advance(23 * hour);
    windows.open("FMSTANICE").click("Vyčistit neodhlášené stanice");
    EXPECT_EQ(other_stations(kh), QStringList{"RECENT"});
}

}
}
