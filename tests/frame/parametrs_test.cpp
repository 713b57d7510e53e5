#include "dictionary/uzivatel.h"
#include "frame/parametrs.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using ParametrsTest = struct ParametrsFixture : testing::Test, TestInstallation {};

TEST_F(ParametrsTest, KeepsAUsersArrayInTheNamedMemo) {
    Parametrs saved;
    saved.cApplication = "P_VORN";
    saved.logged_user = 1;
    saved.aParametrs[0] = {Value(QString("šířka")), Value(Decimal(120))};
    saved.aParametrs[99] = {Value(Date(2014, 3, 5)), Value(true)};
    saved.save_to_mem(kh);

    Parametrs restored;
    restored.cApplication = "P_VORN";
    restored.logged_user = 1;
    restored.aParametrs[5] = {Value(QString("zbytek")), Value()};
    restored.restore_from_memo(kh);
    EXPECT_EQ(restored.aParametrs, saved.aParametrs);

    Parametrs wrong;
    wrong.save_to_mem(kh);
    wrong.cApplication = "P_VORN";
    wrong.restore_from_memo(kh);
    wrong.logged_user = 77;
    wrong.restore_from_memo(kh);
    EXPECT_EQ(prompts.notices,
              (QStringList{"Parametrs : není uveden název pole pro uložení", "Parametrs : není nastaven uživatel",
                           "Parametrs : specifikovaný uživatel nenalezen v tabulce uživatelů"}));
}

TEST_F(ParametrsTest, CompletesAnEan13CodeWithItsCheckDigit) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "", false},
        {"0", "", false},
        {"400638133393", "4006381333931", true},   // twelve digits gain the check digit
        {"4006381333931", "4006381333931", false}, // a right one stays
        {"4006381333932", "4006381333931", true},  // a wrong one is corrected
        {"40063813339319", "4006381333931", true}, // cut to twelve first
        {"123", "1230000000000", true},            // padded on the right
    };
    for (const auto& [code, completed, told] : cases) {
        prompts.notices.clear();
        EXPECT_EQ(k_ean13(kh, code), completed) << code;
        EXPECT_EQ(prompts.notices.contains("Opravil jsem kontrolní číslici"), told) << code;
    }
}

}
}
