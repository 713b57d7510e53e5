#include "ledger/unpaid_agreement.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "support/sample_firm.h"

namespace vorn {
namespace {

using namespace FAKTURY;

struct UnpaidInvoicesDialog : PostingTest {
    WindowDriver windows{*this};
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(UnpaidInvoicesDialog, OffersWhatEachShapeAllowsAndPrintsIt) {
    invoice("OF", 1000);
    FormDriver form = windows.open("FMNEPL", "O");
    EXPECT_TRUE(form.is_enabled("na_sirku"));
    EXPECT_FALSE(form.is_enabled("ke_dni"));

    // Addresses are listed by partner: the sort by due date gives way to the partner number.
    form.choose("tvar", "Přehled s adresami").click("tisk");
    EXPECT_EQ(prints->last().layout, "r1neplc");
    EXPECT_FALSE(form.is_enabled("na_sirku"));

    form.choose("tvar", "Rekapitulace 2 (1-5 dnů)");
    EXPECT_TRUE(form.is_enabled("ke_dni"));
    form.tick("qobd");
    EXPECT_FALSE(form.is_enabled("ke_dni"));
    form.fill("obdobi_stavu", "2014/02");
    EXPECT_EQ(form.text("ke_dni"), "28.02.2014") << "the day that the state is computed at";
    form.click("tisk");
    EXPECT_EQ(prints->last().layout, "r4nepl2");

    // The staged invoices are of the present state only.
    form.tick("poriz");
    EXPECT_EQ(prompts.take_texts().last(), "Lze pouze s aktuálním stavem.");
    EXPECT_FALSE(form.is_ticked("qobd"));
    EXPECT_FALSE(form.is_enabled("obdobi_stavu"));

    // The basis of the tax correction wants one customer.
    form.choose("tvar", "Podklad pro DD - §44").click("tisk");
    EXPECT_EQ(prompts.take_texts().last(), "Vyberte odběratele podle čísla nebo IČO.");
    EXPECT_EQ(prints->jobs.size(), 2u);
}

TEST_F(UnpaidInvoicesDialog, SuppliersHaveNoTaxBasisNorCourtOption) {
    invoice("DF", 500);
    FormDriver form = windows.open("FMNEPL", "D");
    EXPECT_FALSE(form.is_visible("soudni"));
    form.tick("v_kc", false).tick("v_cm", false).click("tisk");
    EXPECT_EQ(prompts.take_texts().last(), "Vyberte alespoň jednu z voleb v Kč nebo v cizích měnách.");
    form.tick("v_kc").choose("tvar", "Seznam (součty)").click("tisk");
    EXPECT_EQ(prints->last().layout, "r3nepld");
}

TEST(UnpaidInvoicesOfTheSampleFirm, AgreeWithTheOpenBalances) {
    TestInstallation firm;
    fill_sample_firm(firm);
    EXPECT_TRUE(books_are_true(firm.kh));
    for (const QString side : {"O", "D"})
        for (const int period : {0, 201401}) {
            EXPECT_FALSE(open_balances(firm.kh, side, period).empty());
            expect_reports_agree(firm.kh, side, period, 23);
        }
}

}
}
