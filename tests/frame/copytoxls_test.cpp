/*
 * Checks, with scripted answers and picked paths, when an XLS export counts as written and how the
 * user settles on a target name.
 */
#include "dictionary/uzivatel.h"
#include "frame/copytoxls.h"
#include "platform/base/files.h"
#include "support/printers.h"
#include "support/python.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct CopyToXlsTest : testing::Test, TestInstallation {};

TEST_F(CopyToXlsTest, IsTrueOnlyWhenTheFileWasWritten) {
    const Table& users = kh.table(UZIVATEL::table);
    prompts.will_answer(Answer::No, "MS EXCEL");
    EXPECT_TRUE(copytoxls_asking(kh, users, "a"));
    EXPECT_TRUE(read_xls(path("a.XLS")).value(1).startsWith("'jm_zrusen'|'jm_cislo'"));
    EXPECT_FALSE(prompts.has_shown("Neznamý typ M"));

    EXPECT_FALSE(copytoxls(kh, users, "missing/a.xls"));
    EXPECT_TRUE(prompts.has_shown("Neznamý typ M"));
    EXPECT_TRUE(prompts.last_text().contains("missing/a.xls"));

    write_file(path("a.XLS"), "old");
    // A cancel at step 0 must leave the old file whole, which the comparison of its contents
    // confirms.
    prompts.cancel_at = 0;
    EXPECT_FALSE(copytoxls(kh, users, "a"));
    EXPECT_EQ(read_file(path("a.XLS")), "old");
}

TEST_F(CopyToXlsTest, AnExistingNameNeedsConsent) {
    write_file(path("a.xls"), "old");
    // Picking a already asks about the existing a.xls, so the extension is added before the check.
    // Cancel leads back to the picker, while No ends the choice with nullopt.
    prompts.will_pick(path("a")).will_answer(Answer::Cancel).will_pick(path("a.xls")).will_answer(Answer::No);
    EXPECT_EQ(ulozxls(kh), std::nullopt);
    prompts.will_pick(path("a.xls")).will_answer(Answer::Yes, "již existuje. Přepsat ?");
    EXPECT_EQ(ulozxls(kh), path("a.xls"));
}

}
}
