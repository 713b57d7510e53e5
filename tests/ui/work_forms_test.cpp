/*
 * Exercises the manager of work windows with two small forms registered for the purpose. Card
 * turns its numeric argument into a caption and, for certain numbers, into a refusal; Editor edits
 * the firm's rows in two tables and saves them together. The tests open forms by name through the
 * window driver, then check which windows exist, which one is active, what the toolbar allows, and
 * what is stored or logged. A caption identifies a window, so opening the same one again leads
 * back to it.
 */
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "platform/base/error.h"
#include "support/forms/window_driver.h"
#include "ui/forms.h"
#include "ui/windows/tlb_hlavni.h"

#include <QAction>

namespace vorn {
namespace {

using testing::ElementsAre;

// A form whose number decides its fate: 13 throws while it is being built, 12 is refused by
// usefiles(), and 0 typed into the field does not let the user leave it.
class Card final : public FrmParent {
public:
    Card(Station& station, const FormArguments& arguments) : FrmParent(station), number_(arguments.argument.to_int()) {
        if (number_ == 13)
            throw Error("Tabulku nelze otevřít.");
        add({number("Číslo:", &number_).on_leave([this] { return number_ != 0; }), shown("Změna:", &changed_)});
    }

private:
    bool usefiles() override { return number_ != 12; }
    // Receives the identity passed to kh.row_changed and shows it, so a test can see that the news
    // has arrived.
    void aktualizuj(const QString& id) override { changed_ = id; }

    int number_;
    QString changed_;
};

// Lives at namespace scope and so outlasts the Editor forms built on it.
const SharedEditor test_editor("work_form_editor");

class Editor final : public FrmEditChild {
public:
    explicit Editor(Station& station) : FrmEditChild(station, test_editor) {
        // Two tables under one save: the tests rely on both being written or neither.
        edit(DOD::table);
        edit(DODN::table);
        add({text("Název:", DOD::DNA1), text("Obec:", DODN::DPHOBE), save_buttons()});
    }
};

FormRegister test_forms() {
    FormRegister forms;
    // The caption is worked out from the argument before a form is made. No caption means that the
    // argument is wrong, so "X" is refused without Card being built.
    forms.set_caption("KARTA", [](Kh&, const FormArguments& arguments) -> std::optional<QString> {
        return arguments.argument.is_number() ? std::optional("Karta " + arguments.argument.to_text()) : std::nullopt;
    });
    forms.add<Card>("KARTA");
    forms.set_caption("EDITOR", "Editor");
    forms.add<Editor>("EDITOR");
    return forms;
}

struct WorkForms : testing::Test, TestInstallation {
    // The name must belong to an action on the toolbar, because the found pointer is dereferenced
    // at once.
    QAction& command(const char* name) { return *windows.manager().tool().findChild<QAction*>(name); }
    QString active_caption() { return windows.manager().active_form()->windowTitle(); }

    WindowDriver windows{*this, test_forms()};
};

TEST_F(WorkForms, OneCaptionIsOneWindow) {
    FormDriver first = windows.open("KARTA", 1);
    windows.open("KARTA", 2);
    // The name is matched without regard to case or outer spaces, and the existing window comes to
    // the front with a notice.
    EXPECT_EQ(&windows.open(" karta ", 1).form(), &first.form());
    EXPECT_EQ(windows.manager().posledni(), 2);
    EXPECT_EQ(active_caption(), "Karta 1");
    EXPECT_THAT(prompts.notices, ElementsAre("Formulář existuje."));

    kh.row_changed("P123");
    // Karta 2 is not the active window here, so the news of a changed row reaches the windows
    // behind as well.
    EXPECT_EQ(windows.window("Karta 2").text("Změna"), "P123");
}

TEST_F(WorkForms, RefusalsOpenNothing) {
    windows.expect_faults();
    windows.open("karta1");
    windows.open("KARTA", "X");
    windows.open("KARTA", 12);
    windows.open("KARTA", 13);
    EXPECT_EQ(windows.manager().posledni(), 0);
    // Just two of the four refusals speak to the user: the unknown name and the wrong argument.
    // Number 12 is refused silently, and the error thrown for 13 arrives among the faults.
    EXPECT_THAT(prompts.texts(), ElementsAre("Neznámý název registrovaného formuláře: KARTA1",
                                             "Chybný parametr při volání formuláře KARTA "));
    EXPECT_THAT(windows.faults, ElementsAre("Tabulku nelze otevřít."));
}

TEST_F(WorkForms, TheToolbarFollowsTheWindows) {
    EXPECT_FALSE(command("cmdCloseActive").isEnabled());
    for (const int number : {1, 2, 3})
        windows.open("KARTA", number);
    command("cmdPreForm").trigger();
    EXPECT_EQ(active_caption(), "Karta 2");
    command("cmdCloseActive").trigger();
    // After Karta 2 is closed the next window takes over, not the first one.
    EXPECT_EQ(active_caption(), "Karta 3");

    auto& list = *windows.manager().tool().findChild<QComboBox*>();
    EXPECT_EQ(list.count(), 2);
    command("CmdMinAll").trigger();
    // Qt emits activated for a choice made by the user and not for an index set by code, so the
    // signal is sent directly. The chosen window has to be restored too, as all were minimised
    // just before.
    Q_EMIT list.activated(0);
    EXPECT_EQ(active_caption(), "Karta 1");
    EXPECT_TRUE(windows.active().form().isVisible());

    windows.on_dialog("dotaz", [&](FormDriver& dialog) {
        // The toolbar is blocked while a modal dialog runs, and comes back when it ends.
        EXPECT_FALSE(windows.manager().tool().isEnabled());
        dialog.click("OK");
    });
    FrmModal dialog(kh, "dotaz", "Dotaz");
    dialog.add({buttons({ok_button()})});
    EXPECT_TRUE(dialog.run());
    EXPECT_TRUE(windows.manager().tool().isEnabled());
}

TEST_F(WorkForms, ClosingAllStopsAtAFormThatRefuses) {
    windows.open("KARTA", 1);
    // The typed 0 makes the field refuse to be left, which stops release_all: it has closed one
    // window and two remain.
    FormDriver refusing = windows.open("KARTA", 2).keys("0");
    windows.open("KARTA", 3);
    EXPECT_FALSE(windows.manager().release_all());
    EXPECT_EQ(windows.manager().posledni(), 2);
    EXPECT_FALSE(refusing.close().is_open());
    EXPECT_TRUE(windows.manager().release_all());
}

TEST_F(WorkForms, TheSaveDialogWritesDiscardsOrStays) {
    const struct {
        const char* action;
        Answer answer;
        bool stays;
        bool stored;
    } cases[] = {
        {"Uložit", Answer::No, true, false},   {"Zrušit", Answer::No, true, false},
        {"Zrušit", Answer::Yes, false, false}, {"", Answer::Cancel, true, false},
        {"", Answer::No, false, false},        {"", Answer::Yes, false, true},
        {"Uložit", Answer::Yes, false, true},
    };
    for (int run = 0; const auto& [action, answer, stays, stored] : cases) {
        // A new text in each run keeps a value stored earlier from passing for this one. A window
        // that stayed open is found again by the next open, as its caption is the same, and its
        // fields are overwritten.
        const QString typed = "Změna " + QString::number(++run);
        FormDriver editor = windows.open("EDITOR").fill("Název", typed).type("Obec", typed);
        prompts.will_answer(answer);
        EXPECT_EQ((*action ? editor.click(action) : editor.close()).is_open(), stays) << run;
        EXPECT_EQ(kh.dod()[DOD::DNA1] == typed, stored) << run;
        EXPECT_EQ(kh.dodn()[DODN::DPHOBE] == typed, stored) << run;
    }
    EXPECT_FALSE(windows.open("EDITOR").press("Esc").is_open()) << "without changes nothing is asked";
}

TEST_F(WorkForms, EscClosesAWorkWindowWithoutACancelButton) {
    FormDriver card = windows.open("KARTA", 1);
    EXPECT_FALSE(card.press("Esc").is_open());
}

TEST_F(WorkForms, AFailedSaveStoresNothingAndKeepsAllChanges) {
    FormDriver editor = windows.open("EDITOR").fill("Název", "Nový").fill("Obec", "Písek");
    prompts.standing_answer = Answer::Yes;
    {
        // One record of DODN is locked while DOD is free. The save must still leave DOD untouched,
        // or half of the form would be stored.
        const Lock held = kh.table(DODN::table).lock_record(1);
        EXPECT_TRUE(editor.click("Uložit").is_open());
        EXPECT_EQ(prompts.messages.back().icon, Icon::Stop);
        EXPECT_FALSE(editor.form<Editor>().bylo_ulozeno());
        EXPECT_NE(kh.dod()[DOD::DNA1], "Nový");
    }
    // A foreign change made between the two attempts. The second save overwrites DNA1, which the
    // user edited, but keeps the 77 in DSFAO, so just the edited fields are written.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DNA1, "Cizí").set(DOD::DSFAO, 77));
    EXPECT_FALSE(editor.click("Uložit").is_open());
    EXPECT_EQ(kh.dod()[DOD::DNA1], "Nový");
    EXPECT_EQ(kh.dod()[DOD::DSFAO], 77);
    EXPECT_EQ(kh.dodn()[DODN::DPHOBE], "Písek");
}
TEST_F(WorkForms, TheDetailOfAnErrorListsTheWindowsByTheirDataSessions) {
    Form& first = windows.open("KARTA", 1).form();
    // Opened in reverse order on purpose of the check below, which expects the tables sorted as
    // DOD, DODN.
    first.kh.table(DODN::table);
    first.kh.table(DOD::table);
    Form& second = windows.open("KARTA", 2).form();
    windows.expect_faults();
    station.chyba_detail = true;

    kh.chyba(12, "Proměnná nebyla nalezena", "FMPOKL.Tisk::print, řádek: 57, ALIAS: ", true);

    // Session numbers are read from the forms rather than written into the expected text.
    const auto session = [](const Form& form) { return QString::number(form.kh.session().number()); };
    EXPECT_TRUE(error_log().endsWith("PROGRAM: FMPOKL.Tisk::print, řádek: 57, ALIAS: :FMPOKL:Tisk::print"
                                     "\r\nDatasession = " +
                                     session(first) +
                                     ": DOD, DODN, Formuláře: KARTA, \r\nDatasession = " + session(second) +
                                     ": Formuláře: KARTA - aktivní, \r\n15.01.2014-10:00:00 POKRAČOVÁNÍ V PROGRAMU"))
        << error_log().toStdString();

    // Without the detail the entry is a single line with the program's name and no list of
    // sessions.
    station.chyba_detail = false;
    kh.chyba(0, "Přihlášení", "RUZIz", true);
    EXPECT_TRUE(error_log().endsWith("Přihlášení PROGRAM: RUZIz\r\n15.01.2014-10:00:00 POKRAČOVÁNÍ V PROGRAMU"));
}

}
}
