/*
 * Runs the window that checks a VAT number against a register, with a loopback server giving the
 * register's replies. One window stays open through an empty entry, an unreliable payer, an
 * unknown number and a server error, so that each result has to replace the one before it.
 */
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/loopback_server.h"
#include "support/register_answers.h"

namespace vorn {
namespace {

using register_answers::vat_payer;
using testing::ElementsAre;

struct VatIdCheck : WindowTest {
    VatIdCheck() { station.settings.vat_register_host = server.url("/"); }
    HttpServer server;
};

TEST_F(VatIdCheck, ShowsTheVerdictAndTheAccountsAndReplacesThemOnTheNextCheck) {
    FormDriver form = windows.open("FMDIC");
    form.click("overit");
    EXPECT_EQ(prompts.last_text(), "Zadejte DIČ pro ověření.");

    // The reply is set before the click that sends the request. The number is shown without its
    // CZ, and the entry field is emptied for the next check.
    server.answer(vat_payer("NE"));
    form.fill("dic", "CZ12345678").click("overit");
    EXPECT_EQ(form.text("udaje"), "12345678");
    EXPECT_EQ(form.text("nespoleh"), "NE");
    EXPECT_EQ(form.text("status"), "OK");
    EXPECT_THAT(GridDriver(form).texts("UCET"),
                ElementsAre("DE89370400440532013000", "1234567890/0800", "35-7654321/0100"));
    EXPECT_EQ(form.text("dic"), "");

    server.answer(vat_payer("NENALEZEN"));
    form.fill("dic", "12345678").click("overit");
    EXPECT_EQ(form.text("nenalezen"), "NENALEZEN");
    EXPECT_EQ(form.text("nespoleh"), "není plátce");

    // A failed request must also clear the earlier verdict, or the old one would seem to belong to
    // this number.
    server.answer("<html>503</html>", 503);
    form.fill("dic", "12345678").click("overit");
    EXPECT_EQ(form.text("nespoleh"), "");
    EXPECT_EQ(form.text("nenalezen"), "");
    EXPECT_EQ(form.text("status"), "ověření se nezdařilo");
    EXPECT_THAT(GridDriver(form).texts("UCET"), ElementsAre("nezveřejněn"));
}

}
}
