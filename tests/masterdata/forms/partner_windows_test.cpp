/*
 * Tests the address book: the partner list, the editor window, the partner dialog opened from
 * lookups, and the company register query. Most tests concern two stations on the same partner. A
 * save compares what the window loaded with what is stored now, asks about fields changed on both
 * sides and leaves the rest of the other station's changes alone. Hooks on the prompts store
 * further changes while a question is open, to show that an answer covers only what the question
 * listed. A local HTTP server stands in for the register.
 */
#include "dictionary/afm.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/loopback_server.h"
#include "support/register_answers.h"
#include "ui/codes/lookups.h"
#include "ui/codes/partner_editor.h"

namespace vorn {
namespace {

using namespace AFM;
using testing::ElementsAre;

struct AddressBook : WindowTest {
    // The three orders differ on purpose: the records are stored as 7, 3, 12, by number they run
    // 3, 7, 12, and by name 12, 3, 7. Partner 3 has company number 0, meaning none.
    AddressBook() {
        for (const auto& [number, name, company_number] :
             {std::tuple(7, "Zámečnictví Kos", 12345), {3, "Ing. Eva Čermáková", 0}, {12, "Alfa a.s.", 46504907}})
            afm.append(afm.blank().set(FCIS, number).set(FNA1, name).set(FICO, company_number).set(FTEL, "111"));
    }
    // Searches the table on each call and throws when the partner is deleted, so a test that
    // deletes one reads it by record number instead.
    Row partner(qint64 number) { return afm.find(FCIS, number).value(); }

    Table& afm = kh.table(AFM::table);
};

TEST_F(AddressBook, ANewNumberIsTakenOnceAndADeletedOneComesBackWhole) {
    FormDriver list = windows.open("FMAFM");
    prompts.will_answer(Answer::Yes, "Vymazat z adresáře partnera č. 12 ?");
    // Sorted by name, row 0 is partner 12. The double click opens its editor and leaves it as the
    // current row, which is the one that Del then removes.
    GridDriver(list).click_header("FNA1").double_click(0, "FNA1");
    windows.window("Oprava partnera č: 12").close();
    list.press("Del");
    EXPECT_THAT(GridDriver(list).texts("FCIS"), ElementsAre("3", "7"));

    windows.on_dialog("fmnew", [](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("cisX"), "8"); // the deleted 12 is not counted
        dialog.fill("cisX", "7").click("Založit");
    });
    list.click("cmb_novy");
    EXPECT_EQ(prompts.last_text(), "Položka je již zavedena.");
    windows.on_dialog("fmnew", [](FormDriver& dialog) { dialog.fill("cisX", "12").click("Založit"); });
    list.click("cmb_novy");
    EXPECT_EQ(prompts.last_text(), "Byla obnovena zrušená položka.");
    // The name returns although only the number was typed, so the old record was revived and not
    // replaced by an empty one.
    EXPECT_EQ(partner(12)[FNA1], "Alfa a.s.");

    windows.on_dialog("fmnew", [](FormDriver& dialog) { dialog.fill("cisX", "40").click("Založit"); });
    list.click("cmb_novy");
    EXPECT_TRUE(windows.window("Oprava partnera č: 40").is_open());
    // Three original records and number 40. Restoring 12 added none, and neither did the refused
    // 7.
    EXPECT_EQ(afm.record_count(), 4);
}

TEST_F(AddressBook, ANumberThatAnotherStationTookMeanwhileIsNotTakenTwice) {
    FormDriver list = windows.open("FMAFM");
    const auto other = second_station();
    // The dialog proposes 13, one above the highest number, and the other station takes it before
    // the confirmation. The number must therefore be checked again on confirming, not just when
    // the dialog opens.
    windows.on_dialog("fmnew", [&](FormDriver& dialog) {
        Table& elsewhere = other->kh.table(AFM::table);
        elsewhere.append(elsewhere.blank().set(FCIS, 13).set(FNA1, "Beta"));
        dialog.click("Založit");
    });
    list.click("cmb_novy");
    EXPECT_EQ(prompts.last_text(), "Položka je již zavedena.");
    EXPECT_EQ(afm.rows([](const Row& row) { return row[FCIS] == 13; }).size(), 1u);
    EXPECT_EQ(partner(13)[FNA1], "Beta");
}

TEST_F(AddressBook, TheEditorMakesAPaddedVatIdAndWritesOnlyWhatChanged) {
    FormDriver editor = windows.open("FMAFM1", 7);
    // The company number 12345 is filled up to eight digits and prefixed, giving CZ00012345, and
    // the VAT tick is set along with it.
    editor.click("cmb_dic").fill("FNA1", "Zámečnictví Kos s.r.o.");
    EXPECT_EQ(editor.text("FDIC"), "CZ00012345");
    EXPECT_TRUE(editor.is_ticked("FDPH"));

    const auto other = second_station();
    Table& elsewhere = other->kh.table(AFM::table);
    // Stored after the editor loaded the partner. The telephone was not touched here, so the save
    // has to leave 222; writing the whole loaded row would bring 111 back.
    elsewhere.update(elsewhere.find(FCIS, 7).value().set(FTEL, "222"));
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
    editor.click("Uložit");
    EXPECT_EQ(partner(7)[FDIC], "CZ00012345");
    EXPECT_EQ(partner(7)[FNA1], "Zámečnictví Kos s.r.o.");
    EXPECT_EQ(partner(7)[FTEL], "222");

    // Without a company number there is nothing to build the VAT number from, so both fields stay
    // as they were.
    FormDriver without = windows.open("FMAFM1", 3);
    without.click("cmb_dic");
    EXPECT_EQ(without.text("FDIC"), "");
    EXPECT_FALSE(without.is_ticked("FDPH"));
}

TEST_F(AddressBook, AChangeThatAnotherStationSavedMeanwhileIsKeptUnlessTheUserWritesOverIt) {
    // Two complete sets of windows, each with its own prompts, so an answer for the other station
    // has to be prepared on other->prompts.
    const auto other = second_station();
    WindowDriver elsewhere(*other);
    FormDriver here = windows.open("FMAFM1", 7);
    FormDriver there = elsewhere.open("FMAFM1", 7);
    here.fill("FNA1", "Kos a syn").fill("FTEL", "444");
    there.fill("FNA1", "Kos s.r.o.");
    other->prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
    there.click("Uložit");
    ASSERT_EQ(partner(7)[FNA1], "Kos s.r.o.");

    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?")
        .will_answer(Answer::No,
                     "Záznam mezitím změnila jiná stanice:\n\nNázev: uloženo „Kos s.r.o.“, zde „Kos a syn“");
    here.click("Uložit");
    ASSERT_TRUE(here.is_open());
    EXPECT_EQ(here.text("FNA1"), "Kos s.r.o.");
    EXPECT_EQ(partner(7)[FNA1], "Kos s.r.o.");
    // No stores nothing at all: even the telephone, about which there was no conflict, waits in
    // the window.
    EXPECT_EQ(partner(7)[FTEL], "111");

    // Typed over what the window showed, the name is the user's choice; over a change saved since, it is asked for.
    here.fill("FNA1", "Kos a syn");
    there = elsewhere.open("FMAFM1", 7);
    there.fill("FNA1", "Kos 2");
    other->prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
    there.click("Uložit");
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?")
        .will_answer(Answer::Yes, "Název: uloženo „Kos 2“, zde „Kos a syn“");
    here.click("Uložit");
    EXPECT_FALSE(here.is_open());
    EXPECT_EQ(partner(7)[FNA1], "Kos a syn");
    // The 444 typed before the first question is still pending in the window and is stored by this
    // save without being typed again.
    EXPECT_EQ(partner(7)[FTEL], "444");
}

TEST_F(AddressBook, AChangeSavedWhileTheQuestionIsOpenIsAskedAboutBeforeItIsWrittenOver) {
    const auto other = second_station();
    Table& elsewhere = other->kh.table(AFM::table);
    const auto store_there = [&](const QString& field, const QString& value) {
        elsewhere.update(elsewhere.find(FCIS, 7).value().set_value(field, value));
    };
    FormDriver here = windows.open("FMAFM1", 7);
    here.fill("FNA1", "Kos a syn").fill("FTEL", "444");
    store_there("FNA1", "Kos s.r.o.");

    // The question names only the name; meanwhile the other station stores a telephone number too.
    prompts.while_shown = [&](const Message& message) {
        // True just for the question that does not yet mention the telephone, so 999 is stored
        // during the first one and the hook stays quiet when the second lists both fields.
        if (message.text.contains("Název: uloženo") && !message.text.contains("Telefon"))
            store_there("FTEL", "999");
    };
    // The blank line at the end of the first expected text shows that the name was the last
    // difference listed. The second text must name both fields, as the earlier Yes did not cover
    // the telephone.
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?")
        .will_answer(Answer::Yes,
                     "Záznam mezitím změnila jiná stanice:\n\nNázev: uloženo „Kos s.r.o.“, zde „Kos a syn“\n\n")
        .will_answer(Answer::No, "Název: uloženo „Kos s.r.o.“, zde „Kos a syn“\nTelefon: uloženo „999“, zde „444“");
    here.click("Uložit");
    prompts.while_shown = {};
    ASSERT_TRUE(here.is_open());
    // The final No also takes back the earlier Yes about the name; nothing typed here has been
    // written.
    EXPECT_EQ(partner(7)[FTEL], "999");
    EXPECT_EQ(partner(7)[FNA1], "Kos s.r.o.");
    EXPECT_EQ(here.text("FTEL"), "999");
}

TEST_F(AddressBook, APartnerDeletedWhileTheQuestionStandsIsToldAndNotWrittenInto) {
    const auto other = second_station();
    Table& elsewhere = other->kh.table(AFM::table);
    // Taken while the partner still exists. After the deletion a search by number would find
    // nothing, but the record itself can still be read.
    const RecordNumber number = partner(7).number();
    FormDriver here = windows.open("FMAFM1", 7);
    here.fill("FNA1", "Kos a syn");
    elsewhere.update(elsewhere.find(FCIS, 7).value().set(FNA1, "Kos s.r.o."));
    prompts.while_shown = [&](const Message& message) {
        if (message.text.contains("mezitím změnila"))
            elsewhere.remove(elsewhere.find(FCIS, 7).value());
    };
    prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?")
        .will_answer(Answer::Yes, "Název: uloženo „Kos s.r.o.“, zde „Kos a syn“");
    here.click("Uložit");
    prompts.while_shown = {};
    EXPECT_EQ(prompts.last_text(),
              "Partnera mezitím odstranila jiná stanice.\nNic nebylo uloženo; vaše úpravy zůstaly v okně.");
    ASSERT_TRUE(here.is_open());
    EXPECT_EQ(here.text("FNA1"), "Kos a syn");
    const Row deleted = afm.read(number);
    // The record stays deleted with the other station's name in it: the Yes given just before
    // neither revived it nor wrote into it.
    EXPECT_TRUE(deleted.is_deleted());
    EXPECT_EQ(deleted[FNA1], "Kos s.r.o.");
    prompts.will_answer(Answer::Yes, "Uzavírám formulář. Chcete zrušit změny?");
    here.click("Zrušit");
}

TEST_F(AddressBook, ThePartnerDialogKeepsAChangeSavedMeanwhileAndTheUsersOtherChanges) {
    const auto other = second_station();
    // The handler runs inside edit_partner below, which is why the other station's change and the
    // prompt answers are placed in it and not after the call.
    windows.on_dialog("oprav_afm1", [&](FormDriver& dialog) {
        dialog.fill("FNA1", "Kos a syn").fill("FJME", "Petr");
        Table& elsewhere = other->kh.table(AFM::table);
        elsewhere.update(elsewhere.find(FCIS, 7).value().set(FNA1, "Kos s.r.o."));
        prompts.will_answer(Answer::No, "Název: uloženo „Kos s.r.o.“, zde „Kos a syn“");
        dialog.click("uloz");
        ASSERT_TRUE(dialog.is_open());
        EXPECT_EQ(dialog.text("FNA1"), "Kos s.r.o.");
        // After No the dialog shows the stored name and keeps the contact, so this second save
        // writes just the contact and asks nothing.
        dialog.click("uloz");
    });
    edit_partner(kh, partner(7).number(), false);
    EXPECT_EQ(partner(7)[FNA1], "Kos s.r.o.");
    EXPECT_EQ(partner(7)[FJME], "Petr");
}

TEST_F(AddressBook, ThePartnerDialogAsksAgainAboutAChangeSavedWhileItsQuestionIsOpen) {
    const auto other = second_station();
    Table& elsewhere = other->kh.table(AFM::table);
    windows.on_dialog("oprav_afm1", [&](FormDriver& dialog) {
        dialog.fill("FNA1", "Kos a syn").fill("FJME", "Petr");
        elsewhere.update(elsewhere.find(FCIS, 7).value().set(FNA1, "Kos s.r.o."));
        // The exchange lets the hook act on the first message alone. The contact is thus changed
        // after the first question was put together, and a second question has to ask about it.
        prompts.while_shown = [&, once = true](const Message&) mutable {
            if (std::exchange(once, false))
                elsewhere.update(elsewhere.find(FCIS, 7).value().set(FJME, "Jana"));
        };
        prompts.will_answer(Answer::Yes, "Název: uloženo „Kos s.r.o.“, zde „Kos a syn“\n\n")
            .will_answer(Answer::No, "Kontakt: uloženo „Jana“, zde „Petr“");
        dialog.click("uloz");
        prompts.while_shown = {};
        ASSERT_TRUE(dialog.is_open());
        EXPECT_EQ(dialog.text("FJME"), "Jana");
        // The dialog is still open with the stored values, so the test leaves it without saving;
        // both changes of the other station remain.
        prompts.will_answer(Answer::Yes, "Konec bez uložení případných změn ?");
        dialog.click("konec");
    });
    edit_partner(kh, partner(7).number(), false);
    EXPECT_EQ(partner(7)[FNA1], "Kos s.r.o.");
    EXPECT_EQ(partner(7)[FJME], "Jana");
}

TEST_F(AddressBook, AViewerOnlyLooksAndPrints) {
    grant_only({{Right::Partners, Access::Restricted}});
    const auto prints = capture_prints(station);
    FormDriver list = windows.open("FMAFM");
    list.press("Del");
    for (const char* name : {"cmb_novy", "cmb_smazat", "cmb_zatridit", "CMB_ARES", "ziv_r"})
        EXPECT_FALSE(list.is_enabled(name)) << name;
    EXPECT_TRUE(list.is_enabled("dph"));
    windows.on_dialog("t0afm", [](FormDriver& dialog) {
        // Printing from number 5 leaves out partner 3, and sorting by name puts partner 12 before
        // partner 7.
        dialog.fill("od", "5").choose("Třídit:", "Podle názvů").click("tisk").click("konec");
    });
    list.click("opis");
    EXPECT_EQ(prints->last().layout, "r_afm0");
    const QString printed = prints->last_text();
    EXPECT_LT(printed.indexOf("Alfa a.s."), printed.indexOf("Zámečnictví Kos"));
    EXPECT_FALSE(printed.contains("Čermáková"));

    FormDriver editor = windows.open("FMAFM1", 7);
    for (const char* name : {"FNA1", "cmb_dic", "Uložit", "dph", "CMB_ARES"})
        EXPECT_FALSE(editor.is_enabled(name)) << name;
    editor.close();
    EXPECT_FALSE(editor.is_open());

    // The partner dialog of a lookup is as read-only, unless its caller has just created the partner.
    windows.on_dialog("oprav_afm1", [](FormDriver& dialog) {
        EXPECT_FALSE(dialog.is_enabled("FUCT"));
        dialog.click("konec");
    });
    edit_partner(kh, partner(7).number(), false);
    // With true as the last argument, the partner counts as just created by the caller, and the
    // same restricted user can fill in and save the account.
    windows.on_dialog("oprav_afm1", [](FormDriver& dialog) { dialog.fill("FUCT", "123/0100").click("uloz"); });
    edit_partner(kh, partner(3).number(), true);
    EXPECT_EQ(partner(3)[FUCT], "123/0100");
    EXPECT_EQ(afm.record_count(), 3);
}

TEST_F(AddressBook, TheDialogAsksOnLeavingAndWritesOnlyWhenTold) {
    const RecordNumber number = partner(7).number();
    // Closing asks even though nothing was typed. The three dialogs in a row cover closing without
    // saving, leaving by konec and closing with a save; the contact is stored by the last one
    // only.
    windows.on_dialog("oprav_afm1", [](FormDriver& dialog) { dialog.close(); });
    prompts.will_answer(Answer::No, "Uložit případné změny ?");
    edit_partner(kh, number, false);

    windows.on_dialog("oprav_afm1", [](FormDriver& dialog) { dialog.fill("FJME", "Petr").click("konec"); });
    prompts.will_answer(Answer::Yes, "Konec bez uložení případných změn ?");
    edit_partner(kh, number, false);
    EXPECT_EQ(partner(7)[FJME], "");

    windows.on_dialog("oprav_afm1", [](FormDriver& dialog) { dialog.fill("FJME", "Petr").close(); });
    prompts.will_answer(Answer::Yes, "Uložit případné změny ?");
    edit_partner(kh, number, false);
    EXPECT_EQ(partner(7)[FJME], "Petr");

    // A write that fails keeps the dialog open with what was typed, until the row is free again.
    const auto other = second_station();
    // Locks the partner's record from the other station, so the first save in the dialog fails.
    Lock elsewhere = other->kh.table(AFM::table).lock_record(number);
    windows.on_dialog("oprav_afm1", [&](FormDriver& dialog) {
        dialog.fill("FJME", "Jana").click("uloz");
        EXPECT_TRUE(prompts.has_shown("Uložení změn skončilo s chybou !"));
        ASSERT_TRUE(dialog.is_open());
        EXPECT_EQ(dialog.text("FJME"), "Jana");
        EXPECT_EQ(partner(7)[FJME], "Petr");
        // Assigning an empty lock releases the one held, after which the same click succeeds with
        // the text kept in the dialog.
        elsewhere = {};
        dialog.click("uloz");
        EXPECT_FALSE(dialog.is_open());
    });
    edit_partner(kh, number, false);
    EXPECT_EQ(partner(7)[FJME], "Jana");
}

TEST_F(AddressBook, TheRegisterFillsInANameAndAnAddressOnlyFromAGoodAnswer) {
    HttpServer server;
    station.settings.ares_host = server.url();
    FormDriver list = windows.open("FMAFM");
    // Row 1 counts from zero and the list starts in number order, so this is partner 7.
    GridDriver(list).click(1, "FNA1");
    // The answer contains an escaped ampersand, which must be decoded before the name is stored as
    // A & B s.r.o.
    server.answer(register_answers::business_record("A &amp; B s.r.o."));
    prompts.will_answer(Answer::Yes, "Ověřit adresu v obchodním rejstříku?")
        .will_answer(Answer::Yes, "Nastavit jméno a adresu podle ARES?");
    list.click("CMB_ARES");
    EXPECT_EQ(partner(7)[FNA1], "A & B s.r.o.");
    EXPECT_EQ(partner(7)[FULI], "Dlouhá 12/5");
    EXPECT_EQ(partner(7)[FOBE], "Praha 6 - Dejvice");
    EXPECT_EQ(partner(7)[FPSC], 16000);
    // The telephone shows that filling in from the register leaves the other fields of the partner
    // alone.
    EXPECT_EQ(partner(7)[FTEL], "111");

    // A partner without a company number is looked up in the editor under its own number, when the user agrees.
    FormDriver editor = windows.open("FMAFM1", 3);
    // Sends one bad answer with status 503 and expects the name to stay and an error to be shown.
    // The offer to use the partner's own number comes just the first time; after it is accepted,
    // the window holds 00000003 and there is a company number to ask with.
    const auto look_up = [&](const QByteArray& garbled, bool offers_own_number) {
        server.answer(garbled, 503);
        prompts.will_answer(Answer::Yes, "Ověřit adresu v obchodním rejstříku?");
        if (offers_own_number)
            prompts.will_answer(Answer::Yes, "Použít jako IČO číslo partnera?");
        editor.click("CMB_ARES");
        EXPECT_EQ(editor.text("FNA1"), "Ing. Eva Čermáková");
        EXPECT_TRUE(prompts.has_shown("Chyba ve volání ARES serveru."));
    };
    look_up("<html>503</html>", true);
    // A business record that lacks its last 40 bytes must be refused as well, although it begins
    // like a good one.
    look_up(register_answers::business_record("X").chopped(40), false);
    EXPECT_EQ(editor.text("FICO"), "00000003");
    // The accepted number was entered in the window only, so closing without saving leaves 0 in
    // the table.
    prompts.will_answer(Answer::No, "Došlo ke změně dat. Přejete si uložit změny ?");
    editor.close();
    EXPECT_EQ(partner(3)[FICO], 0);
}

TEST_F(AddressBook, TheLookupShowsWhatItsDialogStored) {
    windows.on_dialog("hledafm", [this](FormDriver& lookup) {
        // Registered inside the outer handler, before the click on oprav that opens this second
        // dialog over the lookup.
        windows.on_dialog("oprav_afm1", [](FormDriver& dialog) { dialog.fill("FNA1", "Kos a syn").click("uloz"); });
        // The lookup is in name order, so row 2 is partner 7. The new name also sorts last, which
        // is why the same row is read again afterwards.
        GridDriver(lookup).click(2, "FNA1");
        lookup.click("oprav");
        EXPECT_EQ(GridDriver(lookup).text(2, "FNA1"), "Kos a syn");
        lookup.click("vyber");
    });
    // The lookup returns the picked row with the name stored a moment ago, not the one it had when
    // the lookup opened.
    EXPECT_EQ(hledafm(kh).value()[FNA1], "Kos a syn");
}

}
}
