/*
 * Tests the check that passes judgement on a document's posting lines and the dialog in which a
 * user edits them. The fixture keeps one in-memory document, which a helper fills line by line.
 * The first test hands those lines straight to the check and compares the fault and line number
 * that come back. The second drives the dialog by a script registered before the dialog is opened,
 * because the opening call returns once the dialog has closed.
 */
#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "posting/forms/fmuct.h"
#include "posting/posting_editor.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

struct PostingEditorTest : WindowTest {
    void line(int account, int md, int dal, int centre = 0, const QString& job = {}) {
        doklad.lines.append(doklad.lines.blank()
                                .set(DOKLAD::UCET, account)
                                .set(DOKLAD::MD, Decimal(md))
                                .set(DOKLAD::DAL, Decimal(dal))
                                .set(DOKLAD::STR, centre)
                                .set(DOKLAD::ZAK, job));
    }
    Doklad doklad{kh};
};

TEST_F(PostingEditorTest, TheCheckFindsTheFirstFaultyLineAndThenTheBalance) {
    Table& jobs = kh.table(UZAKAZ::table);
    jobs.append(jobs.blank().set(UZAKAZ::ZCIS, "Z1").set(UZAKAZ::ZUZAV, true));
    Table& synthetic = kh.table(SYUCTY::table);
    Row sales = *synthetic.find(SYUCTY::SUCET, 604);
    synthetic.update(sales.set(SYUCTY::SZAKAZ, true));
    // Jobs are now required and centres are not, so a centre fault below can come from an unknown
    // number alone.
    change_firm(kh.dod().set(DOD::DVZAK, true).set(DOD::DVSTR, false));

    struct Case {
        std::vector<std::tuple<int, int, int, int, QString>> lines;
        PostingEditorCheck::Fault fault;
        RecordNumber line;
    };
    using Fault = PostingEditorCheck::Fault;
    const Case cases[] = {
        {{{21100, 100, 0, 0, ""}, {60400, 0, 100, 0, "Z1"}}, Fault::None, 0}, // a closed job passes
        {{{21100, 100, 0, 0, ""}, {99999, 0, 100, 0, ""}}, Fault::Account, 2},
        {{{21100, 100, 0, 7, ""}, {60400, 0, 100, 0, "Z1"}}, Fault::Centre, 1}, // not required, yet unknown
        {{{21100, 100, 0, 0, ""}, {60400, 0, 100, 0, "ZZ"}}, Fault::Job, 2},
        {{{21100, 100, 0, 0, ""}, {60400, 0, 90, 0, "Z1"}}, Fault::Balance, 0},
        {{{0, 0, 0, 0, ""}}, Fault::None, 0}, // lines without amounts are not checked
    };
    for (const Case& tried : cases) {
        doklad.zap();
        for (const auto& [account, md, dal, centre, job] : tried.lines)
            line(account, md, dal, centre, job);
        const PostingEditorCheck check = uctovani_kontrola(kh, doklad.lines);
        EXPECT_EQ(check.fault, tried.fault) << std::get<0>(tried.lines.back());
        EXPECT_EQ(check.line, tried.line);
    }
    EXPECT_EQ(doklad.lines.rows().front()[DOKLAD::ZAK], "") << "nothing is written into the lines";
}

TEST_F(PostingEditorTest, TheDialogSavesBalancedLinesOnlyAndClearsThemOnRequest) {
    line(21100, 500, 0);
    line(60400, 0, 400);
    windows.on_dialog("fmuct", [&](FormDriver& form) {
        form.press("Ctrl+Return");
        EXPECT_EQ(prompts.last_text(), "Rozdíl ve stranách MD / DAL.");
        ASSERT_TRUE(form.is_open());
        // The answer has to be queued before the click, since the question comes up while the
        // click is being handled.
        prompts.will_answer(Answer::Yes, "Vymazat všechny pohyby na účetním dokladu ?");
        form.click("prazdny");
    });
    // The script presses no second Ctrl+Return: clearing the lines is its last step, and the call
    // still reports a save.
    EXPECT_TRUE(fmuct(kh, doklad)) << "blank lines pass and the dialog saves";
    EXPECT_FALSE(doklad.has_amounts());

    windows.on_dialog("fmuct", [&](FormDriver& form) { form.press("Esc"); });
    EXPECT_FALSE(fmuct(kh, doklad));
}

}
}
