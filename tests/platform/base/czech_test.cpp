/*
 * Checks the Czech text basics: encoding into three code pages, collation, removal of diacritics
 * and translation. Collation is tested through one sorted list in which every pair is compared
 * both directly and by sort key, so the two ways cannot drift apart.
 */
#include "platform/base/code_page.h"
#include "platform/base/collation.h"
#include "platform/base/text.h"
#include "platform/base/translator.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(CodePage, EncodesCzechAndKeepsEveryByte) {
    EXPECT_EQ(encode("Žšřů").toHex(), "8e9af8f9");
    EXPECT_EQ(encode("Žšřů", CodePage::Dos852).toHex(), "a6e7fd85");
    EXPECT_EQ(encode("Žšřů", CodePage::Kamenicky895).toHex(), "92a8a996");
    // A letter the page lacks falls back to its base letter, and to "?" where there is none.
    EXPECT_EQ(encode("ñЖ"), "n?");

    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // Every byte must survive decoding and encoding, including those to which a page assigns no
    // character.
    for (const auto page : {CodePage::Windows1250, CodePage::Dos852, CodePage::Kamenicky895})
        EXPECT_EQ(encode(decode(all, page), page), all);
}

TEST(Collation, ComparisonAndKeysGiveTheCzechOrder) {
    // The position in this list is the expected rank, so a new entry must go exactly where it
    // sorts.
    const QStringList sorted{"",   " z", "-",  "10", "9",  "a",  "A",     "á", "a b", "ab", "áb", "ac", "c",
                             "cz", "ča", "hz", "ch", "Ch", "CH", "chata", "i", "rz",  "řa", "Zz", "ža"};
    for (int a = 0; a < sorted.size(); ++a)
        for (int b = 0; b < sorted.size(); ++b) {
            SCOPED_TRACE((sorted[a] + " : " + sorted[b]).toStdString());
            // Trailing blanks are added on one side only, to show that they do not count.
            EXPECT_EQ(collation::compare(sorted[a] + "  ", sorted[b]) <=> 0, a <=> b);
            EXPECT_EQ(collation::sort_key(sorted[a] + "  ") <=> collation::sort_key(sorted[b]), a <=> b);
            if (a < b) {
                // Holds only if no key is a prefix of a later one.
                EXPECT_LT(collation::sort_key(sorted[a]) + "\xff", collation::sort_key(sorted[b]));
            }
        }
}

TEST(Text, WinnicDropsOnlyCzechDiacritics) {
    EXPECT_EQ(winnic("Žluťoučký kůň úpěl ďábelské ódy, Müller"), "Zlutoucky kun upel dabelske ody, Müller");
}

TEST(Translator, FollowsTheLanguageAndTheReportSwitch) {
    const Translator czech;
    const Translator german(Language::German);
    Translator english(Language::English);
    QStringList unknown;
    // Just the unknown text is reported, trimmed and without its colon.
    english.on_unknown_text([&](const QString& text) { unknown << text; });

    EXPECT_EQ(czech.tx(" Účet: "), " Účet: ");
    EXPECT_EQ(czech.for_report(true).tx("Účet"), "Acco.");
    EXPECT_EQ(english.tx(" účet: "), "Acco.:");
    EXPECT_EQ(english.tx("Příjm."), "Receiv.");
    EXPECT_EQ(english.tx(" Nic takového: "), "Nic takového:");
    EXPECT_EQ(english.tx("  "), "");
    EXPECT_EQ(unknown, QStringList{"Nic takového"});
    EXPECT_EQ(german.jaz("Pokladna", " ", "Cash"), "Pokladna");
    EXPECT_EQ(german.tx("Účet", std::nullopt, "Own"), "Konto");
    EXPECT_EQ(german.for_report(true).tx("Účet"), "Konto");
    // The third argument replaces the translation in reports only.
    EXPECT_EQ(german.for_report(true).tx("Účet", std::nullopt, "Own"), "Own");
}

}
}
