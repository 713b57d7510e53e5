/*
 * Tests how nastav_vykaz fills a user's own statement from a template. It first asks whether to
 * set the statement up, then whether to replace the rows, and the scripted prompts answer in that
 * order. The profit and loss statements and balance sheets take their rows from the shipped
 * templates in the interface language, whereas the cash flow has rows of its own, in Czech. A
 * refusal by the user or a table open elsewhere must leave the statement as it was.
 */
#include "statements/user_statements.h"

#include "dictionary/vykazy.h"
#include "statements/statement_tables.h"
#include "support/scripted_prompts.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace VYKAZY;

struct UserStatements : testing::Test, TestInstallation {
    std::vector<Row> stored(UserStatement statement) { return kh.table(user_statement_table(statement)).rows(); }

    // Confirms the setup and passes the choice about the rows as the second answer. The success
    // message is expected even when the rows are declined.
    void refill(UserStatement statement, TemplateForm form, bool rows = true) {
        prompts.will_answer(Answer::Yes).will_answer(rows ? Answer::Yes : Answer::No, "Nastavit TISKOPIS výkazu ?");
        EXPECT_TRUE(nastav_vykaz(kh, statement, form));
        EXPECT_EQ(prompts.last_text(), "Výkaz byl nastaven na výchozí hodnoty");
    }
};

struct TemplateCase {
    UserStatement statement;
    TemplateForm form;
    const TableDeclaration& source;
};

TEST_F(UserStatements, EachStatementTakesTheRowsOfItsTemplateWithoutPageBreaksOrOtherLanguages) {
    // Both forms are tried for each kind of statement, and the forms are crossed between variants
    // A and B, so a mix-up of variant and form would show.
    const TemplateCase cases[] = {
        {UserStatement::ProfitAndLossA, TemplateForm::Full, VR_V1.table},
        {UserStatement::ProfitAndLossB, TemplateForm::Short, VR_V2.table},
        {UserStatement::BalanceSheetA, TemplateForm::Short, VR_R2.table},
        {UserStatement::BalanceSheetB, TemplateForm::Full, VR_R1.table},
    };
    for (const TemplateCase& test : cases) {
        refill(test.statement, test.form);
        // Sorted by row number, because the loop compares the two lists position by position.
        const std::vector<Row> source = kh.table(test.source).rows({}, {VR::RADEK});
        const std::vector<Row> rows = stored(test.statement);
        // The loop indexes both lists by the same position, so a difference in length has to stop
        // the test here.
        ASSERT_EQ(rows.size(), source.size()) << test.source.alias;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            EXPECT_EQ(rows[at][RADEK], source[at][VR::RADEK]);
            EXPECT_EQ(rows[at][NAZEV], source[at][VR::NAZEV]);
            EXPECT_EQ(rows[at][OZN], source[at][VR::OZN]);
            EXPECT_EQ(rows[at][S1], source[at][VR::S1]);
            EXPECT_EQ(rows[at][Z3], source[at][VR::Z3]);
            EXPECT_EQ(rows[at][TZ], source[at][VR::TZ]);
            EXPECT_FALSE(rows[at][TS]);
            EXPECT_TRUE(rows[at][NAZEVN].isEmpty());
        }
    }
}

TEST_F(UserStatements, TheCashFlowHasItsOwnRowsAndSums) {
    refill(UserStatement::CashFlowB, TemplateForm::Full);
    const std::vector<Row> rows = stored(UserStatement::CashFlowB);
    // The checks below index up to rows[35], so the test stops here if the count differs.
    ASSERT_EQ(rows.size(), 36U);
    EXPECT_EQ(rows[0][OZN], "P");
    EXPECT_EQ(rows[35][NAZEV], "Rozdíl (kontrola)");
    // Positions start at 0 and row numbers at 1: this is row 12, and the next check is row 6.
    EXPECT_TRUE(rows[11][TZ]);
    EXPECT_FALSE(rows[12 - 7][TZ]);

    // One link of the summing: the row adds to or subtracts from the target row at the given
    // level. A target of 0 with an empty sign means that the level is unused.
    struct Sum {
        int row;
        const Field<int>& level;
        const Field<QString>& sign;
        int target;
        const char* signed_as;
    };
    // A row can feed several sums, as row 6 is subtracted from row 2 and added to row 3. Row 36 is
    // row 35 less rows 1 and 34, the difference that serves as a check, and leads nowhere itself.
    const Sum sums[] = {
        {4, S1, Z1, 2, "-"},   {6, S1, Z1, 2, "-"},   {6, S2, Z2, 3, "+"},   {11, S1, Z1, 10, "+"},
        {16, S1, Z1, 8, "-"},  {2, S3, Z3, 9, "+"},   {14, S5, Z5, 19, "+"}, {1, S6, Z6, 36, "-"},
        {34, S6, Z6, 36, "-"}, {35, S6, Z6, 36, "+"}, {36, S6, Z6, 0, ""},   {36, S7, Z7, 0, ""},
    };
    for (const Sum& sum : sums) {
        EXPECT_EQ(rows[sum.row - 1][sum.level], sum.target) << sum.row << " " << sum.level.name;
        EXPECT_EQ(rows[sum.row - 1][sum.sign], sum.signed_as) << sum.row << " " << sum.sign.name;
    }
}

TEST_F(UserStatements, DecliningChangesNothingAndTheRowsAreRefilledOnlyWhenAsked) {
    refill(UserStatement::ProfitAndLossA, TemplateForm::Full);
    const std::size_t filled = stored(UserStatement::ProfitAndLossA).size();
    // Earlier success messages are removed, otherwise the check that none was shown would find
    // them.
    prompts.take_texts();

    prompts.will_answer(Answer::No, "Provést základní nastavení CASH FLOW ?");
    EXPECT_FALSE(nastav_vykaz(kh, UserStatement::CashFlowA));
    EXPECT_FALSE(prompts.has_shown("Výkaz byl nastaven"));
    EXPECT_TRUE(stored(UserStatement::CashFlowA).empty());

    // The short form is requested but its rows are declined, so the row count of the full form
    // must remain.
    refill(UserStatement::ProfitAndLossA, TemplateForm::Short, false);
    EXPECT_EQ(stored(UserStatement::ProfitAndLossA).size(), filled);
}

TEST_F(UserStatements, AStatementThatAnotherWindowHasOpenIsLeftAlone) {
    Kh other(station);
    // Reading the rows opens the table in the second instance, which stays alive until the end of
    // the test.
    other.table(ROZV1::table).rows();
    prompts.will_answer(Answer::Yes, "Provést základní nastavení rozvahy ?");
    EXPECT_FALSE(nastav_vykaz(kh, UserStatement::BalanceSheetA, TemplateForm::Full));
    EXPECT_FALSE(prompts.has_shown("Výkaz byl nastaven"));
    // One message is the question and the other the refusal.
    EXPECT_EQ(prompts.messages.size(), 2U) << "the refused table is named";
    EXPECT_TRUE(other.table(ROZV1::table).rows().empty());
}

TEST_F(UserStatements, TheRowsTakeTheTextsOfTheInterfaceLanguageButTheCashFlowStaysCzech) {
    // The language must be set before the refill, since the texts are chosen when the rows are
    // written.
    station.translator = Translator(Language::German);
    refill(UserStatement::ProfitAndLossA, TemplateForm::Full);
    const Row german = kh.table(VR_V1.table).rows({}, {VR::RADEK}).front();
    EXPECT_EQ(stored(UserStatement::ProfitAndLossA).front()[NAZEV], german[VR::NAZEVN]);
    refill(UserStatement::CashFlowA, TemplateForm::Full);
    EXPECT_EQ(stored(UserStatement::CashFlowA).front()[NAZEV], "Stav peněžních prostředků na začátku úč.období");
}

}
}
