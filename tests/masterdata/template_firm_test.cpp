/*
 * Checks that the codes preset in the firm of the test installation refer to rows that exist, so
 * that posting accounts and default kinds can be resolved. Both tests pass lists of field names to
 * expect_codes(), which looks up every value in the target table.
 */
#include "dictionary/anucty.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/pokl.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

struct TemplateFirm : testing::Test, TestInstallation {
    /// In every row of `table`, each of the fields holds a code that `list` has.
    void expect_codes(const TableDeclaration& table, const QString& names, const TableDeclaration& list) {
        // An empty table would pass the loop without checking anything, hence the assertion. It
        // leaves this helper alone, so the calling test still goes on to its next table.
        ASSERT_FALSE(kh.table(table).is_empty()) << table.alias;
        for (const Row& row : kh.table(table).rows())
            for (const QString& name : names.split(u' '))
                EXPECT_TRUE(kh.table(list).find(list.tags.front(), row.value(name)))
                    << table.alias << '.' << name.toStdString();
    }
};

TEST_F(TemplateFirm, EveryPostingAccountIsInTheChart) {
    expect_codes(DOD::table, "DUCZ DEXPP DUZAPOC UCT_FAS UCETKR_N UCETKR_V AHO_UCT AHOS_UCT PLATBY_ZP PLATBY_ZV",
                 ANUCTY::table);
    expect_codes(POKL::table, "UCTPO UD1POP UD1POV UD2POP UD2POV PREPOP PREPOV STAPOP STAPOV", ANUCTY::table);
    expect_codes(UCTYB::table, "UCTUC UD1PLP UD1PLV UD2PLP UD2PLV PREPLP PREPLV STAUCM STAUCD", ANUCTY::table);
    expect_codes(DRUFAKT::table, "UCTFA PREFA UD1FA UD2FA UD1FAP UD2FAP", ANUCTY::table);
    // Integer division by cfksu cuts an account down to its synthetic account: with a divisor of
    // 100, 54800 gives 548.
    for (const Row& account : kh.table(ANUCTY::table).rows())
        EXPECT_TRUE(kh.table(SYUCTY::table).find(SYUCTY::SUCET, account[ANUCTY::AUCET] / kh.firm().cfksu));
}

// A field left blank or zero is looked up like any other value, so it fails unless the list has
// such a code.
TEST_F(TemplateFirm, EveryDefaultKindExists) {
    expect_codes(DOD::table, "DEF_DDP DEF_DDN", DANDOK::table);
    expect_codes(DOD::table, "DEF_OF DEF_DF", DRUFAKT::table);
    expect_codes(DOD::table, "DEF_PO", POKL::table);
    expect_codes(DOD::table, "DEF_BA", UCTYB::table);
    expect_codes(DOD::table, "DRUHD1 DRUHD2", DRUDOKL::table);
    expect_codes(DODF::table, "DDRF DDRP DDRZ DDRI", DRUFAKT::table);
    expect_codes(DODF::table, "DDDF DDDP DDDZ DDDI", DANDOK::table);
}

}
}
