/*
 * Tests the tax document issued for an advance payment, from the dialog that tisk_ddpl opens to
 * the number, type and partner stored on the payment. Each dialog handler is registered before the
 * call, because the call returns only after the dialog closes. The number comes from the DCDDPL
 * counter, which moves on when a document is first saved.
 */
#include "posting/forms/fmdd_pl.h"

#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::HasSubstr;

struct AdvanceTaxDocument : PostingTest {
    void set_counter(qint64 next) { kh.save_only_row(DODF::table, kh.dodf().set(DODF::DCDDPL, next)); }

    WindowDriver windows{*this};
};

TEST_F(AdvanceTaxDocument, TakesItsNumberOnceAndOnlyWhenSaved) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 5).set(AFM::FNA1, "Stavby Dvořák").set(AFM::FICO, 12345679));
    const auto prints = capture_prints(station);
    const QString id = cash(1'210);
    set_counter(40);

    windows.on_dialog("fmdd_pl",
                      [](FormDriver& dialog) { dialog.fill("Ulice:", "Krátká 3").click("Tisk").click("Zpět"); });
    // Leaving by Zpět returns false even though the document was printed, and CDDPO stays 0.
    EXPECT_FALSE(tisk_ddpl(kh, stored(id)));
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Krátká 3"));
    EXPECT_EQ(stored(id)[CDDPO], 0);

    windows.on_dialog("fmdd_pl", [this](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("číslo:"), "40");
        // The counter moves while the dialog still shows 40, as if another station had taken that
        // number. Saving must therefore read it again and store 41.
        set_counter(41);
        dialog.choose("TYP", "Dobropis").fill("Odběratel:", "5");
        EXPECT_FALSE(dialog.is_enabled("Ulice:"));
        dialog.click("Tisk").click("Uložit");
    });
    EXPECT_TRUE(tisk_ddpl(kh, stored(id)));
    EXPECT_THAT(prints->last_text().toStdString(), testing::AllOf(HasSubstr("D O B R O P I S"), HasSubstr("12345679")));

    // Saving a payment that already has its number keeps 41; the counter stays at 42 instead of
    // going to 43.
    windows.on_dialog("fmdd_pl", [](FormDriver& dialog) { dialog.click("Uložit"); });
    EXPECT_TRUE(tisk_ddpl(kh, stored(id)));
    EXPECT_EQ(stored(id)[CDDPO], 41);
    EXPECT_EQ(stored(id)[TDDPO], 3);
    EXPECT_EQ(stored(id)[CFMPO], 5);
    EXPECT_EQ(kh.dodf()[DODF::DCDDPL], 42);
}

TEST_F(AdvanceTaxDocument, SaysSoWhenThePaymentIsLocked) {
    const Row payment = stored(bank(1'210));
    const auto other = second_station();
    // The lock must outlive the dialog, so it is held in a variable until the test ends.
    const Lock held = other->kh.table(PLATBY::table).lock_record(payment.number());
    windows.on_dialog("fmdd_pl", [](FormDriver& dialog) { dialog.click("Uložit"); });
    EXPECT_FALSE(tisk_ddpl(kh, payment));
    EXPECT_EQ(prompts.last_text(), "Oprava nebyla uložena.");
}

}
}
