/*
 * Drives the code-list editor, the filter builder and the yes/no question form through their
 * windows, against one code table opened from the test installation. Answers to prompts and
 * scripts for dialogs are queued before the call that opens them, because that call returns only
 * when the dialog is done. The results are then checked both in the returned value and in the
 * table itself.
 */
#include "dictionary/str.h"
#include "support/forms/window_driver.h"
#include "ui/dialogs/framework_dialogs.h"
#include "ui/lists/filtr.h"
#include "ui/lists/kh_cis.h"

namespace vorn {
namespace {

using FrameworkClasses = WindowTest;

TEST_F(FrameworkClasses, TheCodeListEditorFindsRecallsOrAddsAKey) {
    Table& centres = kh.table(STR::table);
    const Row kept = centres.append(centres.blank().set(STR::SCIS, 5).set(STR::SNAZ, "Sklad"));
    // The removed row keeps its record number, so taking key 5 must bring this very record back.
    centres.remove(kept);
    Cursor list(centres);
    KhCis editor(kh, list);
    editor.pridejsl("SCIS", "Číslo", "999");
    editor.pridejsl("SNAZ", "Název");

    editor.take_key(Value(5));
    EXPECT_EQ(prompts.notices.last(), "Našel jsem.");
    EXPECT_FALSE(centres.read(kept.number()).is_deleted()) << "recalled, not added twice";
    prompts.will_answer(Answer::Yes, "Vložit položku s označením   6");
    editor.take_key(Value(6));
    EXPECT_TRUE(centres.find(STR::SCIS, 6));
    prompts.will_answer(Answer::Yes, "Vymazat aktuální položku ?");
    editor.vymaz();
    EXPECT_FALSE(centres.find(STR::SCIS, 6));
}

TEST_F(FrameworkClasses, TheFilterBuilderSavesAndRunsItsRows) {
    Table& centres = kh.table(STR::table);
    for (const auto& [number, name] : {std::pair{1, "Výroba"}, {2, "Sklad"}, {3, "Správa"}})
        centres.append(centres.blank().set(STR::SCIS, number).set(STR::SNAZ, name));
    Cursor list(centres);
    const FiltrRequest request{{}, "STR", &list, "Střediska ", {{"Číslo", "SCIS", "999"}, {"Název", "SNAZ", {}}}};

    prompts.will_answer(Answer::Yes, "Databáze filtr neexistuje, chcete vytvořit novou ?");
    // The condition "contains s" must ignore case: it finds Sklad and Správa through their capital
    // S, while Výroba has none.
    windows.on_dialog("filtr", [&](FormDriver& form) {
        form.choose("sloupec", "Název").choose("podminka", "obsahuje").fill("hodnota1", "s");
        prompts.will_type("Jen sklady");
        form.click("Uložit jako");
        EXPECT_EQ(prompts.notices.last(), "Filtr Jen sklady byl uložen!");
        form.click("Spustit");
    });
    const auto result = filtr(kh, request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->nazev_f, "Jen sklady");
    QStringList found;
    for (const Row& row : centres.rows(result->condition))
        found << row[STR::SNAZ].trimmed();
    EXPECT_TRUE(found.contains("Sklad") && found.contains("Správa") && !found.contains("Výroba"));

    // The table for filters exists by now, so no question about creating it is expected. Leaving
    // by Esc and answering Yes still gives a result, but one with an empty condition; callers must
    // test the two separately.
    prompts.will_answer(Answer::Yes, "Spustit beze změny filtru ?");
    windows.on_dialog("filtr", [&](FormDriver& form) { form.press("Esc"); });
    const auto unchanged = filtr(kh, request);
    ASSERT_TRUE(unchanged);
    EXPECT_FALSE(unchanged->condition);
}

TEST_F(FrameworkClasses, TheQuestionFormAnswersByItsButtons) {
    windows.on_dialog("fm_jistota", [](FormDriver& form) { form.click("ok"); });
    EXPECT_TRUE(fm_jistota(kh, "Opravdu?", "Druhý řádek"));
    windows.on_dialog("fm_jistota", [](FormDriver& form) { form.click("zrusit"); });
    EXPECT_FALSE(fm_jistota(kh, "Opravdu?", ""));
}

}
}
