#include "dictionary/faktury.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::HasSubstr;

/// An issued and a received invoice in the second quarter of 2014.
struct VatReports : WindowTest {
    VatReports() {
        invoice("O", "B6", 201405, 10000, 2100, 0, 0);
        invoice("D", "A1", 201406, 4000, 840, 0, 0);
        invoice("D", "A1", 201406, 1000, 210, 1, 201407);
    }
    void invoice(const char* side, const char* kind, int period, int base, int vat, int assignment, int return_period) {
        Table& table = kh.table(FAKTURY::table);
        table.append(table.blank()
                         .set(FAKTURY::SMEFA, side)
                         .set(FAKTURY::DRUFA, QString(side) + "F")
                         .set(FAKTURY::SBOFA, table.record_count() + 1)
                         .set(FAKTURY::OBDFA, period)
                         .set(FAKTURY::DDDFA, kind)
                         .set(FAKTURY::CASFA2, base)
                         .set(FAKTURY::DANFA2, vat)
                         .set(FAKTURY::DDPRIZ, assignment)
                         .set(FAKTURY::DDOBDFA, return_period));
    }
    FormDriver quarter() {
        FormDriver form = windows.open("T0DANE");
        form.fill("obdobi_od", "2014/04").fill("obdobi_do", "2014/06");
        return form;
    }
};

TEST_F(VatReports, AQuartersReturnIsCorrectedPrintedAndFiled) {
    const auto prints = capture_prints(station);
    prompts.will_pick(path("DPH.XML"));
    windows.on_dialog("t0dane11", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("napq"), "2");
        EXPECT_EQ(dialog.text("R64D"), "1 260");
        dialog.click("I. Zdan. plnění").fill("R01D", "2200");
        EXPECT_EQ(dialog.text("R62D"), "2 200");
        EXPECT_EQ(dialog.text("R64D"), "1 360");
        dialog.click("ODDÍL A, B").click("tisk").click("xml").click("konec");
    });
    quarter().click("tisk");

    EXPECT_EQ(prints->last().layout, "r4dane18");
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Vlastní daňová povinnost (62 - 63)"));
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("1 360"));
    const QString filing = decode(read_file(path("DPH.XML")));
    EXPECT_THAT(filing.toStdString(), HasSubstr("ctvrt=\"2\""));
    EXPECT_THAT(filing.toStdString(), HasSubstr("dan23=\"2200\""));
    EXPECT_THAT(filing.toStdString(), HasSubstr("dano_da=\"1360\""));
    EXPECT_TRUE(prompts.has_shown("Dodavatelské faktury: 1"));
}

TEST_F(VatReports, ListsAndSumsTheDocumentsOfTheQuarter) {
    const auto prints = capture_prints(station);
    FormDriver form = quarter();
    EXPECT_FALSE(form.is_enabled("druh_dd"));
    form.choose("tvar", "Souhrny").click("tisk");
    EXPECT_EQ(prints->last().layout, "r1danew");
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Zaúčt., DPH v jiném období"));

    form.choose("tvar", "Doklady").fill("druh_dd", "a9").click("tisk");
    EXPECT_EQ(prompts.notices.back(), "Není zadána žádná položka");
    form.fill("druh_dd", "a1").click("tisk");
    EXPECT_EQ(prints->last().layout, "r0daned");
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("DPH 2014/07"));
}

}
}
