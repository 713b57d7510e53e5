/*
 * Tests what forms do with typing, focus, rules, faults, translation and layout, mostly through a
 * driver that presses keys and clicks as a user would. Controls are bound to fields of the
 * fixture, so a test checks both the text in a box and the value stored once the box is left.
 * Rules and buttons add a word to `log`, whose contents show what ran and in which order.
 * PeriodBounds is tested by itself, without a form.
 */
#include "dictionary/dod.h"
#include "frame/preklad.h"
#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "support/forms/window_driver.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct FormTest : WindowTest {
    FormDriver show(const Controls& controls) {
        auto form = std::make_unique<FrmParent>(station);
        form->add(controls);
        return windows.open(std::move(form));
    }

    // Makes an action that notes its own run; it serves for buttons as well as for leave and
    // change rules.
    Action note(const char* what) {
        return [this, what] { log << what; };
    }

    QStringList log;
    QString name;
    QString other;
    Decimal sum;
    Date day;
    int whole = 0;
    bool flag = false;
};

TEST_F(FormTest, MasksShapeWhatIsTyped) {
    // Surplus input is dropped, not rounded: "12.345" keeps 12,34, and "1234" in "99.9" keeps 12.
    // A minus may come last, as in "1x2-", yet the mask "999" drops both sign and comma, so "-1,5"
    // gives 15. A slash splits the number by the width of its right part: "1/2" in "999/999" is 1
    // * 1000 + 2 = 1002.
    const struct {
        const char* picture;
        const char* typed;
        const char* while_typing;
        Decimal stored;
    } cases[] = {
        {"999 999 999.99", "1234567,5", "1 234 567,5", 1234567.5_d},
        {"999 999 999.99", "12.345", "12,34", 12.34_d},
        {"999 999 999.99", "1x2-", "-12", -12},
        {"99.9", "1234", "12", 12},
        {"999", "-1,5", "15", 15},
        {"9999/99", "20143", "2014/3", 201403},
        {"999/999", "1/2", "001/2", 1002},
    };
    for (const auto& [picture, typed, while_typing, stored] : cases) {
        FormDriver form = show({number("Číslo:", &sum, picture), text("Text:", &name)});
        EXPECT_EQ(form.keys(typed).text("Číslo"), while_typing);
        form.press("Return");
        EXPECT_EQ(sum, stored) << picture << " " << typed;
    }

    FormDriver form = show({text("Kód:", &name, "!!"), password("Heslo:", &other), amount("Částka:", &sum)});
    // The mask "!!" takes two characters and makes them capitals. The password box drops the
    // space, the "ž" and the hyphen and stops after ten characters.
    form.keys("ačb\na ž-1234567890\n1500\n");
    EXPECT_EQ(name, "AČ");
    EXPECT_EQ(other, "a123456789");
    EXPECT_EQ(form.text("Částka"), "1 500,00");
}

TEST_F(FormTest, DatesAreTypedOverInPlace) {
    // Typing replaces only the parts it reaches and the rest stays from 15.12.2013: "20" changes
    // the day alone, and "1,2," the day and month. A comma serves as a dot, and digits without
    // dots flow from part to part.
    const std::pair<const char*, Date> cases[] = {
        {"20", Date(2013, 12, 20)},   {"1.2.14", Date(2014, 2, 1)},     {"1,2,", Date(2013, 2, 1)},
        {"010214", Date(2014, 2, 1)}, {"01.02.2014", Date(2014, 2, 1)}, {"010220", Date(2020, 2, 1)},
    };
    for (const auto& [typed, expected] : cases) {
        day = Date(2013, 12, 15);
        show({date("Dne:", &day), text("Text:", &name)}).keys(typed).press("Return");
        EXPECT_EQ(day, expected) << typed;
    }

    FormDriver form = show({date("Dne:", &day), text("Text:", &name)});
    // An impossible date holds the focus and isn't stored, so the day is still that of the last
    // case above.
    EXPECT_EQ(form.fill("Dne", "31.02.2014").focused(), "Dne");
    EXPECT_EQ(day, Date(2020, 2, 1));
    form.fill("Dne", "");
    EXPECT_TRUE(day.is_empty());
}

TEST_F(FormTest, LeaveRuleKeepsTheFocusAgainstKeysClicksButtonsAndPagesButNotEscape) {
    std::vector<Key> keys;
    // Notes the key the form reports for each attempt to leave, then refuses as long as the name
    // is empty.
    const auto refuse_empty = [&](Key key) { return keys.push_back(key), !name.isEmpty(); };
    FormDriver form = show({
        pages({page("První", {text("Název:", &name).on_leave(refuse_empty), check_box("Ano", &flag)}),
               page("Druhá", {text("Jiný:", &other)})}),
        buttons({button("uložit", note("saved")).key("Ctrl+Return"), button("konec", note("ended")).cancels()}),
    });
    form.press("Return").press("Shift+Tab").click("Ano").click("uložit").press("Ctrl+Enter").press("Ctrl+PgDown");
    EXPECT_EQ(form.press("Esc").focused(), "Název");
    // Seven actions but six keys: Escape went straight to the button that cancels, without asking
    // the rule. Both clicks count as Mouse, and the shortcuts for saving and for turning the page
    // as Command.
    EXPECT_THAT(keys, ElementsAre(Key::Enter, Key::BackTab, Key::Mouse, Key::Mouse, Key::Command, Key::Command));
    EXPECT_FALSE(flag);
    EXPECT_THAT(log, ElementsAre("ended"));

    // The shortcut stores the typed text before the button's action runs, though the focus never
    // left the box.
    form.keys("abc").press("Ctrl+Return");
    EXPECT_EQ(name, "abc");
    EXPECT_THAT(log, ElementsAre("ended", "saved"));
    EXPECT_EQ(form.click("Druhá").focused(), "Jiný");
}

TEST_F(FormTest, AnotherWindowRunsNoRuleAndLosesNoTyping) {
    FormDriver first = show({text("Název:", &name).on_leave(note("left")), text("Jiný:", &other)});
    first.keys("ab");
    FormDriver second = show({number("Číslo:", &whole)});
    // The refresh must neither put the stored, still empty name over the typed "ab" nor bring the
    // first window to the front.
    first.form().refresh();
    EXPECT_EQ(&windows.active().form(), &second.form());

    windows.on_dialog("dotaz", [](FormDriver& dialog) { dialog.press("Esc"); });
    FrmModal dialog(kh, "dotaz", "Dotaz");
    dialog.add({buttons({ok_button()})});
    EXPECT_FALSE(dialog.run());
    EXPECT_TRUE(log.isEmpty());

    // Typing goes on where it stopped, and the rule runs only now, when the focus really leaves
    // the box.
    first.keys("c\n");
    EXPECT_EQ(name, "abc");
    EXPECT_THAT(log, ElementsAre("left"));
}

TEST_F(FormTest, TheFocusFollowsConditionsAndRules) {
    // Made ahead of the form so that the rule of another box can refer to it.
    Control& last = date("Dne:", &day);
    const auto jump_when_paid = [&] {
        if (sum != 0)
            last.focus();
    };
    FormDriver form = show({
        amount("Částka:", &sum).on_leave(jump_when_paid).on_change(note("changed")),
        check_box("Ano", &flag),
        group("Skupina", {text("Název:", &name).enabled_when([&] { return flag; }), text("Jiný:", &other)})
            .on_leave(note("group left")),
        number("Číslo:", &whole).on_enter([&] { return flag; }),
        last,
    });
    // "Název" is disabled while the flag is off, so entering the group leads to "Jiný". From there
    // "Číslo" refuses entry, and the focus goes on to "Dne".
    EXPECT_EQ(form.press("Return").focused(), "Jiný");
    EXPECT_EQ(form.press("Return").focused(), "Dne");
    EXPECT_EQ(form.press("Return").press("Down").focused(), "Ano");
    EXPECT_EQ(form.press("Space").press("Return").focused(), "Název");
    EXPECT_EQ(form.keys("\n\n").focused(), "Číslo");
    // The sum is stored before the leave rule runs, so the rule already sees 5 and sends the focus
    // to the last box.
    EXPECT_EQ(form.fill("Částka", "5").focused(), "Dne");
    // The group's rule ran for the two moves out of it, not for the step from "Název" to "Jiný"
    // within it.
    EXPECT_THAT(log, ElementsAre("group left", "group left", "changed"));

    flag = false;
    // Asking for a disabled box leaves the focus where it was.
    form.control("Název").focus();
    EXPECT_EQ(form.focused(), "Dne");
}

TEST_F(FormTest, LeaveAndEnterRulesTakeTurns) {
    // "Název" has the leave rule; "Před" and "Číslo", its neighbours, share the enter rule.
    enum class Leaving { goes, refuses, redirects, refuses_and_redirects };
    enum class Entering { accepts, refuses, redirects };
    // The leave rule is asked first, and if it refuses, the enter rule of the next box no longer
    // matters. When a key meets a refusing box, the focus goes on in the same direction: Return
    // passes "Číslo" to "Jiný", and Shift+Tab passes "Před" round to "Cíl". A click on a refusing
    // box goes nowhere. A click on an accepting box beats a redirect by the leave rule, unless
    // that rule also refuses.
    const struct {
        Leaving leaving;
        Entering entering;
        const char* action; ///< A key, or "→name" for a click.
        const char* focused;
    } cases[] = {
        {Leaving::goes, Entering::accepts, "Return", "Číslo"},
        {Leaving::goes, Entering::accepts, "Tab", "Číslo"},
        {Leaving::goes, Entering::accepts, "Down", "Číslo"},
        {Leaving::goes, Entering::accepts, "Shift+Tab", "Před"},
        {Leaving::goes, Entering::accepts, "Up", "Před"},
        {Leaving::goes, Entering::accepts, "→Jiný", "Jiný"},
        {Leaving::goes, Entering::refuses, "Return", "Jiný"},
        {Leaving::goes, Entering::refuses, "Shift+Tab", "Cíl"},
        {Leaving::goes, Entering::refuses, "→Číslo", "Název"},
        {Leaving::goes, Entering::redirects, "Return", "Jiný"},
        {Leaving::goes, Entering::redirects, "→Číslo", "Jiný"},
        {Leaving::refuses, Entering::accepts, "Return", "Název"},
        {Leaving::refuses, Entering::accepts, "Tab", "Název"},
        {Leaving::refuses, Entering::accepts, "Shift+Tab", "Název"},
        {Leaving::refuses, Entering::accepts, "Up", "Název"},
        {Leaving::refuses, Entering::refuses, "→Jiný", "Název"},
        {Leaving::redirects, Entering::accepts, "Return", "Cíl"},
        {Leaving::redirects, Entering::refuses, "Up", "Cíl"},
        {Leaving::redirects, Entering::accepts, "→Jiný", "Jiný"},
        {Leaving::refuses_and_redirects, Entering::accepts, "Tab", "Cíl"},
        {Leaving::refuses_and_redirects, Entering::refuses, "→Jiný", "Cíl"},
    };
    for (const auto& [leaving, entering, action, focused] : cases) {
        Control& target = text("Cíl:", &other);
        Control& elsewhere = text("Jiný:", &name);
        // Redirecting and refusing are independent: the rule may move the focus itself and still
        // return either answer.
        const auto leave = [&, leaving] {
            if (leaving == Leaving::redirects || leaving == Leaving::refuses_and_redirects)
                target.focus();
            return leaving == Leaving::goes || leaving == Leaving::redirects;
        };
        const auto enter = [&, entering] {
            if (entering == Entering::redirects)
                elsewhere.focus();
            return entering != Entering::refuses;
        };
        FormDriver form = show({
            number("Před:", &whole).on_enter(enter),
            text("Název:", &name).on_leave(leave),
            amount("Číslo:", &sum).on_enter(enter),
            elsewhere,
            target,
        });
        form.control("Název").focus();
        const QString step = action;
        // The arrow marks a click, and the rest of the string is the name to click on.
        if (step.startsWith(u'→'))
            form.click(step.mid(1));
        else
            form.press(action);
        EXPECT_EQ(form.focused(), focused) << int(leaving) << " " << int(entering) << " " << action;
    }
}

TEST_F(FormTest, EnterRulesThatSendTheFocusToEachOtherEndInALoggedFault) {
    auto& first = text("Název:", &name);
    auto& second = text("Jiný:", &other);
    // Each rule hands the focus to the other box, so without a stop in the form the chain would
    // never end.
    first.on_enter([&] { second.focus(); });
    second.on_enter([&] { first.focus(); });
    FormDriver form = show({number("Číslo:", &whole), first, second});
    form.press("Return");
    EXPECT_TRUE(error_log().contains("posílají kurzor")) << qPrintable(error_log());
    // Where the chain is cut is left open: either box will do.
    EXPECT_THAT(form.focused(), testing::AnyOf("Název", "Jiný"));
    // The form still answers.
    form.control("Číslo").focus();
    form.keys("12");
    EXPECT_EQ(form.focused(), "Číslo");
}

TEST_F(FormTest, ABugIsLoggedWithWhereItArose) {
    // Announced before the click, as the fault raised there is expected by this test.
    windows.expect_faults();
    FormDriver form = show({button("chyba", [] { invariant(false, "Doklad nemá číslo."); }), text("Název:", &name)});
    form.click("chyba");
    EXPECT_THAT(windows.faults, ElementsAre("Doklad nemá číslo."));
    // Either the name of this source file or the word for a line in the log is enough.
    EXPECT_TRUE(error_log().contains("form_test.cpp") || error_log().contains("řádek:")) << qPrintable(error_log());
}

TEST_F(FormTest, ChoicesAndMemosKeepTheirValues) {
    // Options without a value of their own take their position, counted from 1, so "Součty" in
    // third place gives Sums, which is 3.
    enum class Shape { Short = 1, Long, Sums } shape = Shape::Short;
    FormDriver form = show({
        choice("Druh:", &name, {{"A - první", "A"}, {"B - druhý", "B"}}).on_change(note("kind")),
        options("Tvar:", &shape, {"Krátký", {"Dlouhý", Shape::Long, {}, [] { return false; }}, "Součty"}),
        memo("Text:", &other),
        check_box("Ano", &whole),
    });
    EXPECT_EQ(form.text("Druh"), "");
    // Down skips "Dlouhý", whose condition is false, and lands on "Součty". In the memo Enter
    // doesn't move on but breaks the line, which is stored as "\r\n".
    form.choose("Druh", "B").press("Return").press("Down").press("Return").keys("a\nb").tick("Ano");
    EXPECT_EQ(name, "B");
    EXPECT_EQ(shape, Shape::Sums);
    EXPECT_EQ(other, "a\r\nb");
    // A check box bound to an int stores 1 for a tick.
    EXPECT_EQ(whole, 1);
    EXPECT_THAT(log, ElementsAre("kind"));
    form.choose("Tvar", "Krátký");
    EXPECT_EQ(shape, Shape::Short);
}

TEST_F(FormTest, AViewerChangesNothing) {
    FormDriver form =
        show({text("Název:", &name), check_box("Ano", &flag), period("Období:", &whole),
              buttons({button("smazat", note("deleted")), button("tisk", note("printed")).for_viewers()})});
    form.form().set_read_only();
    form.form().refresh();
    // Typing, ticking, stepping the period and the ordinary button all have no effect; only the
    // button marked for viewers runs.
    form.click("Název").keys("x").click("Ano").click("Období").press("Up").click("smazat").click("tisk");
    EXPECT_EQ(name, "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(whole, 0);
    EXPECT_THAT(log, ElementsAre("printed"));
}

TEST_F(FormTest, AFaultEndsOneActionAndIsLogged) {
    windows.expect_faults();
    FormDriver form = show({button("chyba", [] { throw Error("Disk je plný."); }), text("Název:", &name)});
    // The error ends the action of the button alone: the form goes on, and the next box still
    // takes and stores its text.
    form.click("chyba").fill("Název", "dál");
    EXPECT_THAT(windows.faults, ElementsAre("Disk je plný."));
    EXPECT_TRUE(error_log().contains("Disk je plný."));
    EXPECT_EQ(name, "dál");
}

TEST_F(FormTest, ASaveThatWaitsForAnotherStationsShowsTheWaitNamesItAndMayBeTriedAgainWithTheWorkKept) {
    // Keeps the wait for the other station short.
    station.database().set_patience(std::chrono::milliseconds(300));
    const auto other = second_station();
    // Kept in an optional so that it can be ended in the middle of the test by reset().
    std::optional<Transaction> theirs(std::in_place, other->kh.session());
    other->kh.table(DOD::table).read(1);
    int saved = 0;
    FormDriver form = show({text("Název:", &name), button("uložit", [&] {
                                Transaction mine(kh.session());
                                Table& firm = kh.table(DOD::table);
                                firm.update(firm.read(1).set(DOD::DNA1, name));
                                mine.commit();
                                ++saved;
                            })});
    form.fill("Název", "Nová firma");
    // Cancel gives up this save: the action never reaches its counter, but the typed text stays in
    // the form.
    prompts.will_answer(Answer::Cancel, "právě ukládá jiný uživatel (stanice PC2 # eva). Zkuste to za chvíli.");
    form.click("uložit");
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(form.text("Název"), "Nová firma");
    ASSERT_EQ(prompts.progress_texts.size(), 1);
    EXPECT_TRUE(prompts.progress_texts[0].contains("právě ukládá jiný uživatel (stanice PC2 # eva)"));

    prompts.will_answer(Answer::Retry, "stanice PC2 # eva");
    // The other station's transaction ends while the message is on the screen, so the Retry that
    // follows finds the way free. The button's action runs again from its start and is counted
    // once.
    prompts.while_shown = [&](const Message&) { theirs.reset(); };
    form.click("uložit");
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(kh.table(DOD::table).read(1)[DOD::DNA1], "Nová firma");
    EXPECT_TRUE(windows.faults.isEmpty());
}

TEST_F(FormTest, CaptionsAreTranslatedOrLogged) {
    // The table for untranslated texts has to exist before the form shows its captions.
    create_table(path("preklad.dbf"), Schema::make({fields::text("TEXT", 40)}));
    station.translator = Translator(Language::English);
    log_untranslated_texts(station);
    FormDriver form =
        show({text(" Účet :", &name), button(" tisk", [] {}), label("Bez překladu:"), hint("Bez překladu")});
    // The label ends in a colon and the hint doesn't, yet both come down to the same text and make
    // one record.
    const auto is_logged = [](const Row& row) { return row.value("TEXT") == "Bez překladu"; };
    EXPECT_EQ(kh.session().open_file("preklad")->count(is_logged), 1);
    // The spaces around the caption and its colon don't hinder the translation: " Účet :" is found
    // as "Účet".
    EXPECT_EQ(form.control("Účet").label_widget()->text(), "Acco.:");
    EXPECT_EQ(form.text("tisk"), "Print");
}

TEST_F(FormTest, AHiddenListLeavesItsHeightToTheShownOne) {
    FormDriver form = show({memo("První:", &name).visible_when([this] { return flag; }), memo("Druhá:", &other)});
    QWidget& window = *form.form().parentWidget();
    // Gives the layout spare height to hand out; the sizes can be measured only after the events
    // have settled.
    window.resize(window.width(), window.height() + 300);
    settle_events();
    const QWidget& second = *form.control("Druhá").widget();
    const int panel = second.parentWidget()->height();
    EXPECT_GE(second.height(), panel - 1) << "The shown list takes all the spare height.";

    flag = true;
    form.form().refresh();
    settle_events();
    const QWidget& first = *form.control("První").widget();
    EXPECT_NEAR(first.height(), second.height(), 2) << "Two shown lists share it.";
    // The two lists together may fall short of the panel by no more than two lines of text.
    EXPECT_GE(first.height() + second.height(), panel - 2 * first.fontMetrics().height());
}

TEST(PeriodBounds, StepAndClamp) {
    // A period is year * 100 + month, so the step after 201312 is 201401. Small bounds such as 0
    // and 14 limit the month in any year: 201414 is followed by 201500. Six-digit bounds limit the
    // period itself: nothing follows 201412 when it is the upper one, and 201305 is raised to
    // 201401. A month out of range is brought back by clamping, as 201413 to 201412.
    const struct {
        PeriodBounds bounds;
        int period, next, previous, clamped;
    } cases[] = {
        {{}, 201312, 201401, 201311, 201312},
        {{}, 201401, 201402, 201312, 201401},
        {{}, 201413, 201501, 201412, 201412},
        {{}, 201400, 201401, 201312, 201401},
        {{0, 14}, 201414, 201500, 201413, 201414},
        {{0, 14}, 201500, 201501, 201414, 201500},
        {{201401, 201412}, 201412, 201412, 201411, 201412},
        {{201401, 201412}, 201305, 201401, 201401, 201401},
        {{201400, 201412}, 201401, 201402, 201400, 201401},
        {{201407, 201506}, 201412, 201501, 201411, 201412},
    };
    for (const auto& [bounds, period, next, previous, clamped] : cases) {
        EXPECT_EQ(bounds.next(period), next) << period;
        EXPECT_EQ(bounds.previous(period), previous) << period;
        EXPECT_EQ(bounds.clamped(period), clamped) << period;
    }
}

TEST_F(FormTest, ARangeKeepsItsOrder) {
    int from = 201401;
    int to = 201403;
    FormDriver form = show({periods("Období:", &from, &to)});
    form.keys("201405\n");
    // The start moved past the end, so the end is pulled along to 201405.
    EXPECT_EQ(to, 201405);
    form.press("Down");
    // Down lowers the end to 201404, and the start follows it.
    EXPECT_EQ(from, 201404);
}

TEST_F(FormTest, AFolderBoxOffersToCreateTheFolder) {
    FormDriver form = show({vorn::folder("Složka:", &name), text("Jiný:", &other)});
    // Answers are taken in order: No for the first attempt, Yes for the second, and the picked
    // folder for the double click.
    prompts.will_answer(Answer::No, "neexistuje").will_answer(Answer::Yes).will_pick(path("DATA"));
    form.fill("Složka", "nova");
    // After No the name stays as typed. After Yes the folder exists, and its name is stored in
    // capitals with a closing backslash.
    EXPECT_EQ(name, "nova");
    form.fill("Složka", "nova");
    EXPECT_EQ(name, "NOVA\\");
    EXPECT_TRUE(kh.paths().folder_exists(name));
    form.double_click("Složka");
    EXPECT_EQ(name, "DATA\\");
}

}
}
