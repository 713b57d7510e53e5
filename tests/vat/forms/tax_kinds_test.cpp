/*
 * Checks the windows for kinds of tax documents and kinds of supply: which fields a choice opens
 * or closes, what is then stored, and what a user with restricted access can still do. The fields
 * follow the direction in SMEDD, N for a purchase and P for a sale, together with the ticks
 * VYP_DPH and NEPRIZNAT.
 */
#include "dictionary/dandok.h"
#include "dictionary/pdp_cis.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

struct TaxKinds : WindowTest {
    // Reads the table at each call, so the checks see what was stored and not what the window
    // shows.
    Row kind(const QString& code) { return kh.table(DANDOK::table).find(DANDOK::DRUDD, code).value(); }
    void add_code(FormDriver& form, const QString& code) {
        // The handler keeps its own copy of the code and is registered before the click, since the
        // dialogue opens during it.
        windows.on_dialog("fmnew", [code](FormDriver& dialog) { dialog.fill("cisX", code).click("Založit"); });
        form.click("cmb_novy");
    }
};

TEST_F(TaxKinds, ANewKindIsAPurchaseAndItsDirectionGovernsTheRows) {
    // Set before the window opens, as the column headers show the rate. A fractional rate gets two
    // decimals, 15,50%, and a whole one none, 21%.
    station.firm.cfsd1 = 15.5_d;
    FormDriver form = windows.open("FMDD");
    EXPECT_THAT(GridDriver(form).headers(), testing::Contains("Př.(15,50%)"));
    EXPECT_THAT(GridDriver(form).headers(), testing::Contains("Odp.(21%)"));
    // Typed in lower case, the code is found below as ZZ.
    add_code(form, "zz");
    EXPECT_EQ(form.text("SMEDD"), "N");
    EXPECT_FALSE(form.is_enabled("R9_PR1"));
    EXPECT_FALSE(form.is_enabled("SHLASENI"));
    form.tick("VYP_DPH");
    EXPECT_TRUE(form.is_enabled("R9_PR1"));

    // A sale never computes the tax on top of the price.
    form.choose("SMEDD", "P");
    EXPECT_FALSE(form.is_ticked("VYP_DPH"));
    EXPECT_TRUE(form.is_enabled("SHLASENI"));
    EXPECT_FALSE(form.is_enabled("KRATIT"));
    form.tick("NEPRIZNAT");
    for (const char* name : {"R9_PR1", "R9_OD1", "SHLASENI", "R9_PR51NAR"})
        EXPECT_FALSE(form.is_enabled(name)) << name;
    form.click("ulozit");
    EXPECT_EQ(kind("ZZ")[DANDOK::SMEDD], "P");
    EXPECT_FALSE(kind("ZZ")[DANDOK::VYP_DPH]);
    EXPECT_TRUE(kind("ZZ")[DANDOK::NEPRIZNAT]);
}

TEST_F(TaxKinds, ASaleShownWithTaxOnTopLosesItWhenStored) {
    Table& kinds = kh.table(DANDOK::table);
    // A row that the window itself would not produce, a sale with tax on top, is put straight into
    // the table.
    kinds.append(kinds.blank().set(DANDOK::DRUDD, "00").set(DANDOK::SMEDD, "P").set(DANDOK::VYP_DPH, true));
    FormDriver form = windows.open("FMDD");
    form.press("Return");
    EXPECT_FALSE(form.is_ticked("VYP_DPH"));
    // Showing the row corrects the tick in the window, and moving to the next record stores the
    // correction.
    form.click("dalsi");
    EXPECT_FALSE(kind("00")[DANDOK::VYP_DPH]);
}

TEST_F(TaxKinds, AReaderOfSupplyKindsOnlyLooksAndPrints) {
    Table& kinds = kh.table(PDP_CIS::table);
    kinds.append(
        kinds.blank().set(PDP_CIS::ID_PLN, 4).set(PDP_CIS::KOD_PLN, "4").set(PDP_CIS::NAZEV, "Stavební práce"));
    grant_only({{Right::TaxDocumentKinds, Access::Restricted}});
    const auto prints = capture_prints(station);
    FormDriver form = windows.open("FMPDP_CIS");
    // The key must have no effect; the record count at the end proves that the row is still there.
    form.press("Del");
    EXPECT_FALSE(form.is_enabled("cmb_novy"));
    form.click("opis");
    EXPECT_TRUE(prints->last_text().contains("Stavební práce"));
    form.press("Return");
    EXPECT_FALSE(form.is_enabled("NAZEV"));
    EXPECT_EQ(kinds.record_count(), 1);
}

}
}
