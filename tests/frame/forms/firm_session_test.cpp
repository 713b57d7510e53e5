/*
 * Runs a firm session over a main window on a test installation and works it as a user would, by
 * menu commands and desktop buttons. The work forms are replaced by an empty one, so opening a
 * form counts as a window without needing its real contents. Rights, firm data, clock and prompts
 * belong to the installation that fixture and session share. A test changes them first, calls
 * kh.aktualizuj() where the desktop has to follow a stored row or the clock, and then reads
 * labels, enabled states and the window count.
 */
#include "frame/forms/firm_session.h"

#include "dictionary/dod.h"
#include "frame/due_dates.h"
#include "frame/forms/form_captions.h"
#include "frame/structure_repair.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "ui/windows/main_window.h"
#include "ui/windows/tlb_hlavni.h"

#include <QLabel>
#include <QMenuBar>

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Stands in for every work form.
struct EmptyForm : FrmParent {
    using FrmParent::FrmParent;
    // A form that refuses stays open and so stops the end of the session; the test switches this
    // while the window is already open.
    bool may_close() override { return !refuses; }
    bool refuses = false;
};

// Starts from the real captions, so names and titles are those of the program. FMGRAFY is left
// without a form, and opening it yields the notice that the menu test expects.
FormRegister empty_forms() {
    FormRegister forms = form_captions();
    for (const QString& name : forms.names())
        if (name != "FMGRAFY")
            forms.add<EmptyForm>(name);
    return forms;
}

struct Working : testing::Test, TestInstallation {
    /// All commands of the menu, as they are when their menus open.
    QList<QAction*> commands() const {
        QList<QAction*> found;
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
            // No menu is really shown here, so the signal that Qt sends before showing one is
            // emitted by hand. Handlers that set the state of the commands at that moment run
            // before the actions are read.
            Q_EMIT menu->aboutToShow();
            found << menu->actions();
        }
        // An action that leads to a submenu is dropped, but the commands below it are not lost:
        // findChildren also descends to nested menus, and each adds its own actions.
        found.removeIf([](QAction* action) { return action->isSeparator() || action->menu(); });
        return found;
    }

    QStringList prompts_of_commands(bool enabled) const {
        QStringList texts;
        for (const QAction* command : commands())
            if (command->isEnabled() == enabled)
                texts << command->text();
        return texts;
    }

    // Triggers the first command with exactly this text. An unknown prompt is a fatal failure,
    // which ends this function but not the calling test.
    void choose(const QString& prompt) const {
        for (QAction* command : commands())
            if (command->text() == prompt)
                return command->trigger();
        FAIL() << prompt.toStdString();
    }

    template <class Widget = QAbstractButton>
    Widget& desktop(const char* name) const {
        return *window.findChild<Widget*>(name);
    }

    // Declared before the session, which takes it by reference; members are destroyed in reverse
    // order, so the window outlives the session.
    MainWindow window;
    FirmSession session{kh, window, empty_forms(), {}};
};

TEST_F(Working, TheMenuFollowsTheRightsOfTheMoment) {
    EXPECT_EQ(commands().size(), 153);
    EXPECT_THAT(prompts_of_commands(false), testing::UnorderedElementsAre("Další výkazy", "Operace PAP"));

    // With the administrator's flag off, the grants below decide what is enabled.
    station.user.pr_admin = false;
    station.firm.utyp_org = OrganisationType::StateFunded;
    grant_only({});
    EXPECT_EQ(prompts_of_commands(true).size(), 8);

    // "Operace PAP" was disabled at the start. It is enabled now that the firm is StateFunded and
    // the accounts right is granted, though the session was not made anew.
    grant_only({{Right::Accounts, Access::Restricted}});
    EXPECT_THAT(prompts_of_commands(true), testing::IsSupersetOf({"Syntetické účty", "Operace PAP"}));
}

TEST_F(Working, EveryBarAndButtonThatOpensAFormNamesARegisteredOne) {
    // Commands that begin with one of these words are left out of the round. Comparing the
    // beginning covers several prompts with one entry: "Změna" also stands for "Změna uživatele".
    const QStringList others{"Změna",     "Konec",  "Oprava",   "Reindexace", "Konverze",
                             "Prostředí", "Záloha", "Obnovení", "Spustit",    "Kontrola nové"};
    for (QAction* command : commands())
        if (std::ranges::none_of(others, [&](const QString& start) { return command->text().startsWith(start); }))
            command->trigger();
    // The mark for the buttons: if a click opened a form that the menu had not, the number would
    // grow past this one.
    const int opened_by_menu = frm_app(kh).posledni();
    const auto buttons = window.findChildren<QAbstractButton*>(QRegularExpression("^cmb_"));
    for (QAbstractButton* button : buttons)
        if (button->objectName() != "cmb_of_fa")
            button->click();

    EXPECT_EQ(form_captions().names().size(), 129);
    EXPECT_EQ(buttons.size(), 28);
    EXPECT_EQ(frm_app(kh).posledni(), opened_by_menu);
    EXPECT_THAT(prompts.texts(),
                ElementsAre("Okno „Grafické zobrazení některých ukazatelů“ není v této verzi programu k dispozici."));
}

TEST_F(Working, CaptionsFollowTheArguments) {
    station.firm.utyp_org = OrganisationType::NonProfit;
    // A name is found despite a leading blank and small letters, as in " fmau1", and account 2100
    // is shown padded to five digits, 02100. The last argument can decide the caption: FMIFAKT0
    // with "12" is an existing invoice for "DF" but a new entry for "D".
    const std::tuple<const char*, Value, Value, const char*> cases[] = {
        {" fmau1", 2100, {}, "Oprava analytického účtu č: 02100"},
        {"FMPOKL1", "", {}, "Nový pokladní doklad"},
        {"FMFAKT", "O", true, "Nezaúčtované odběratelské faktury"},
        {"FMIFAKT0", "12", "DF", "Dodavatelská faktura 12"},
        {"FMIFAKT0", "12", "D", "Zadání dodavatelské faktury"},
        {"FMZAPOC1", 7, "Z1", "Zápočet pohledávek a závazků číslo 7 (Z1)"},
        {"FMIDOKL1", 0, {}, "Oprava počáteční rozvahy"},
        {"T0DENIK", " ", {}, "Účetní deník"},
        {"FMVYKAZY", {}, {}, "Tisk výkazů - nezisková organizace"},
    };
    for (const auto& [name, argument, par1, caption] : cases) {
        frm_reg(kh, name, argument, par1);
        EXPECT_TRUE(frm_app(kh).find(caption)) << caption;
    }
    EXPECT_FALSE(frm_reg(kh, "FMFAKT1", "12", "D"));
    EXPECT_EQ(prompts.last_text(), "Chybný parametr při volání formuláře FMFAKT1 ");
}

TEST_F(Working, TheDesktopFollowsTheFirmAndTheRightsAndKeepsNoTableOpen) {
    // The period is the year times 100 plus the month, so 201403 is shown as 2014/03.
    kh.save_only_row(DOD::table,
                     kh.dod().set(DOD::DOBDD, 201403).set(DOD::FMTEXT, "Pekárna").set(DOD::DNA1, "Pekárna Klas"));
    kh.aktualizuj();
    grant_only({{Right::CashEntry, Access::Restricted}, {Right::CashBrowse, Access::Restricted}});

    EXPECT_EQ(desktop<QLabel>("o_dod").text(), "2014/03");
    EXPECT_EQ(window.windowTitle(), "Pekárna");
    EXPECT_EQ(desktop<QLabel>("firma").text(), "Pekárna Klas");
    EXPECT_EQ(desktop<QLabel>("tx_firma").text(), "Pekárna Klas");
    EXPECT_FALSE(desktop("cmb_po_por").isEnabled());
    EXPECT_TRUE(desktop("cmb_po").isEnabled());

    // Closes what this test's own session opened, so that a table still held by the desktop would
    // be what hinders the second station's reindexing.
    kh.session().close_all();
    EXPECT_THAT(repair_firm(second_station()->kh, "DATA", RepairPass::Reindex), IsEmpty());
}

TEST_F(Working, TheDesktopTellsTheDayAfterMidnight) {
    clock.set(DateTime(Date(2014, 1, 14), 23));
    kh.aktualizuj();
    EXPECT_EQ(desktop<QLabel>("tx_datum").text(), "Dnes je úterý 14.01.2014");
    const QString logged_in = desktop<QLabel>("lab_uz_datum").text();

    // Two hours after 23:00 on the 14th it is 1:00 on the 15th. The label of today's date moves
    // on, while the date of the login stays.
    clock.advance(2 * 60 * 60);
    kh.aktualizuj();
    EXPECT_EQ(desktop<QLabel>("tx_datum").text(), "Dnes je středa 15.01.2014");
    EXPECT_EQ(desktop<QLabel>("lab_uz_datum").text(), logged_in);
}

TEST(Desktop, TheHighlightOfNearDueDatesIsShownWithItsBlanks) {
    TestInstallation installation;
    MemoryRows rows(TERMINY::columns);
    rows.append(rows.blank().set(TERMINY::TERMIN, installation.kh.datum()).set(TERMINY::POPIS, "DPH"));
    // The table must exist before the session is made, because nothing refreshes the desktop
    // afterwards in this test.
    create_table(installation.path("DATA/TERMINY.DBF"), rows);
    MainWindow window;
    const FirmSession session{installation.kh, window, empty_forms(), {}};
    EXPECT_EQ(window.findChild<QLabel*>("zaplat1")->text(), " 15. 1. DPH ");
}

TEST_F(Working, AnOpenWindowStopsTheRepairAndMayRefuseTheEnd) {
    auto& stubborn = dynamic_cast<EmptyForm&>(*frm_reg(kh, "FMSU"));
    frm_reg(kh, "FMAU");
    choose("Oprava struktur");
    EXPECT_EQ(prompts.last_text(), "Nejprve uzavřete všechny okna aplikace !");

    // Answers are queued before the questions come. After the No, both windows are still open,
    // hence the count of 2.
    prompts.will_answer(Answer::No).will_answer(Answer::Yes).will_answer(Answer::Yes);
    EXPECT_FALSE(session.konec(Ending::ChangeFirm));
    EXPECT_EQ(frm_app(kh).posledni(), 2);

    // Now the end is agreed to, but one form refuses: the other window is closed, which leaves 1,
    // and the session goes on.
    stubborn.refuses = true;
    EXPECT_FALSE(session.konec(Ending::ChangeFirm));
    EXPECT_EQ(frm_app(kh).posledni(), 1);
    EXPECT_TRUE(frm_app(kh).tool().isEnabled());

    stubborn.refuses = false;
    // The close box is disabled, and a close sent all the same ends nothing: the way out is the menu.
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Queued before run(), whose event loop then carries it out; choosing the command from inside
    // is what lets run() return.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(window.close());
        EXPECT_EQ(frm_app(kh).posledni(), 1);
        choose("Změna uživatele");
    });
    EXPECT_EQ(session.run(), Ending::ChangeUser);
}

}
}
