/*
 * Drives the VAT windows from the choice of a period and an output shape in T0DANE to the dialogue
 * it opens, the print and the XML file. Picks and dialogue handlers are set up before the click on
 * tisk, because the dialogue runs inside that click. Several tests start from three invoices in
 * the second quarter of 2014, and two of them correct a figure by hand and look for it in the
 * file. The last test works on a second station, with a filled and an empty firm, and expects an
 * accepted file or a refusal that names the settings.
 */
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/faktury.h"
#include "dictionary/pdp_zaz.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/portal_schemas.h"
#include "support/sample_firm.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::HasSubstr;

/// An issued and a received invoice in the second quarter of 2014.
struct VatReports : WindowTest {
    VatReports() {
        change_firm(kh.dod().set(DOD::DDIC, "CZ12345678"));
        kh.save_only_row(DODN::table, kh.dodn().set(DODN::DPHCFU, "451").set(DODN::DPHTYP, "P"));
        // Two of these three enter the quarter's return: tax of 2100 less a deduction of 840 gives
        // the 1260 expected in row 64. The third is posted in June but assigned to the return of
        // 2014/07, so its 210 stays out.
        invoice("O", "B6", 201405, 10000, 2100, 0, 0);
        invoice("D", "A1", 201406, 4000, 840, 0, 0);
        invoice("D", "A1", 201406, 1000, 210, 1, 201407);
    }
    Row invoice(const char* side, const char* kind, int period, int base, int vat, int assignment, int return_period,
                qint64 partner = 0) {
        // The record count before the append, plus one, gives both the ID and SBOFA. The base and
        // tax go to CASFA2 and DANFA2; a test that needs another amount field updates the returned
        // row.
        Table& table = kh.table(FAKTURY::table);
        return table.append(table.blank()
                                .set(FAKTURY::ID, QString("%1%2").arg(side).arg(table.record_count() + 1))
                                .set(FAKTURY::CFMFA, partner)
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
    // Leaves the window open with the range filled in, so that the caller can choose a shape and
    // click tisk. With no shape chosen, tisk leads to the VAT return.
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
        // The page is opened before its field is typed in. The totals follow at once: 2200 less
        // the unchanged deduction of 840 is 1360.
        dialog.click("I. Zdan. plnění").fill("R01D", "2200");
        EXPECT_EQ(dialog.text("R62D"), "2 200");
        EXPECT_EQ(dialog.text("R64D"), "1 360");
        // Print and file are made while the dialogue is still open, and both carry the corrected
        // 1360.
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
    // The document kind is closed at first; it is typed below, after the shape Doklady has been
    // chosen.
    EXPECT_FALSE(form.is_enabled("druh_dd"));
    form.choose("tvar", "Souhrny").click("tisk");
    EXPECT_EQ(prints->last().layout, "r1danew");
    // The third invoice is such a document, posted in June with its tax in July.
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Zaúčt., DPH v jiném období"));

    // No invoice has the kind A9, so a notice appears instead of a print. The lower-case a1 finds
    // the invoices of kind A1.
    form.choose("tvar", "Doklady").fill("druh_dd", "a9").click("tisk");
    EXPECT_EQ(prompts.notices.back(), "Není zadána žádná položka");
    form.fill("druh_dd", "a1").click("tisk");
    EXPECT_EQ(prints->last().layout, "r0daned");
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("DPH 2014/07"));
}

TEST_F(VatReports, TheEcSalesListIsCorrectedPrintedAndFiled) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 77).set(AFM::FDIC, "DE123456789"));
    // A supply to another member state has its amount in CASFA0, which the helper does not fill.
    // The invoice is therefore stored with zero base and tax, and the amount is added by an
    // update.
    Row sale = invoice("O", "B1", 201404, 0, 0, 0, 0, 77);
    kh.table(FAKTURY::table).update(sale.set(FAKTURY::CASFA0, 5000));
    const auto prints = capture_prints(station);
    prompts.will_pick(path("SHV.XML"));
    windows.on_dialog("fmhlaseni_eu", [&](FormDriver& dialog) {
        GridDriver lines(dialog, "souhrn");
        // The country is split from the number in the list and goes to k_stat in the file.
        EXPECT_EQ(lines.text(0, "DIČ"), "123456789");
        EXPECT_EQ(lines.text(0, "Počet"), "1");
        EXPECT_EQ(dialog.text("ctvrtleti"), "2");
        dialog.fill("sest_telef", "602111222");
        // The click moves the focus to the cell, and the newline ends the edit, which replaces
        // 5000 by 5200.
        lines.click(0, "Částka v Kč");
        dialog.keys("5200\n");
        dialog.click("tisk").click("xml").click("konec");
    });
    quarter().choose("tvar", "Souhrnné hlášení").click("tisk");

    EXPECT_EQ(prints->last().layout, "rhlaseni_eu");
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("123456789"));
    const std::string filing = decode(read_file(path("SHV.XML"))).toStdString();
    EXPECT_THAT(filing, HasSubstr("sest_telef=\"602111222\""));
    // These records have a space after the equals sign, unlike sest_telef above, and the expected
    // text has to match it.
    EXPECT_THAT(filing, HasSubstr("<VetaR c_vat= \"123456789\" k_stat= \"DE\" k_pln_eu= \"0\" pln_hodnota= \"5200\""));
    EXPECT_TRUE(prompts.file_requests.back().start.contains("DPHSHV_2014Q2_"));
}

TEST_F(VatReports, TheReverseChargeStatementOpensOnTheSideThatHasLines) {
    // The line is tied to its invoice through DID, and the invoice is a received one. The customer
    // side thus has one line and the supplier side none, which decides the side shown first.
    const Row received = invoice("D", "AP", 201405, 1000, 210, 0, 0);
    Table& lines = kh.table(PDP_ZAZ::table);
    lines.append(lines.blank()
                     .set(PDP_ZAZ::DRUH, "F")
                     .set(PDP_ZAZ::DID, received[FAKTURY::ID])
                     .set(PDP_ZAZ::ID_PLN, 4)
                     .set(PDP_ZAZ::ZAKLAD, 1000));
    // The picks are taken in the order queued: the first click on xml writes the customer side and
    // the second the supplier side.
    prompts.will_pick(path("EVD_O.XML")).will_pick(path("EVD_D.XML"));
    windows.on_dialog("fmpdp_res", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("id_filtr"), "Odběratel");
        EXPECT_EQ(GridDriver(dialog, "pdp_res").row_count(), 1);
        // The added row is filed along with the existing one, hence the two records counted below.
        dialog.click("novy").click("xml");
        dialog.choose("id_filtr", "Dodavatel");
        EXPECT_EQ(GridDriver(dialog, "pdp_res").row_count(), 0);
        dialog.click("xml").click("konec");
    });
    quarter().choose("tvar", "Přehledy k přenes").click("tisk");

    const QString customer = decode(read_file(path("EVD_O.XML")));
    EXPECT_EQ(customer.count("<VetaE "), 2);
    EXPECT_TRUE(customer.contains("typ_vypisu=\"O\""));
    // A side without lines can still be filed and then holds one empty VetaE record.
    EXPECT_TRUE(decode(read_file(path("EVD_D.XML"))).contains("<VetaE />"));
    EXPECT_TRUE(prompts.file_requests.back().start.contains("DPHEVD_2014Q2_DODAVATEL_"));
}

/// The VAT return and the EC sales list filed from their windows, of the sample firm and of an empty one.
struct PortalFilings : testing::TestWithParam<bool> {
    bool is_sample() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Firms, PortalFilings, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "sample" : "empty"; });

TEST_P(PortalFilings, FollowThePortalOrAreRefusedNamingTheSettings) {
    TestInstallation firm;
    if (is_sample())
        fill_sample_firm(firm);
    // What the first station has open is closed before the second station starts on the same
    // installation.
    firm.kh.session().close_all();
    const auto station = firm.second_station();
    station->station.user.uz_datum = firm.kh.datum();
    // Questions met on the way are answered with Yes, so they need not be queued one by one.
    station->prompts.standing_answer = Answer::Yes;
    WindowDriver windows(*station);
    for (const auto& [shape, dialog, file] : {std::tuple("Přiznání - vzor 18", "t0dane11", "DPHDP3.XML"),
                                              std::tuple("Souhrnné hlášení", "fmhlaseni_eu", "DPHSHV.XML")}) {
        const QString path = firm.path(file);
        station->prompts.will_pick(path);
        windows.on_dialog(dialog, [](FormDriver& opened) { opened.click("xml").click("konec"); });
        windows.open("T0DANE").choose("tvar", shape).click("tisk").close();
        if (is_sample()) {
            EXPECT_EQ(portal_refusals(path), "") << file;
        } else {
            EXPECT_FALSE(QFileInfo::exists(path)) << file;
            // The subject type is not in this list, so the empty firm is refused for two settings
            // and not for three.
            EXPECT_TRUE(station->prompts.last_text().endsWith("vyplňte: DIČ (Firma), číslo finančního úřadu (DPH)."))
                << station->prompts.last_text().toStdString();
            // The refusal comes before a file is asked for, so the queued pick is still there.
            // Left in place, it could be taken by the next request.
            station->prompts.forget_picks();
        }
    }
    // The reverse-charge statement names its filer by the same record, and is refused alike.
    const QString statement = firm.path("DPHEVD.XML");
    station->prompts.will_pick(statement);
    windows.on_dialog("fmpdp_res", [](FormDriver& opened) { opened.click("xml").click("konec"); });
    windows.open("T0DANE").choose("tvar", "Přehledy k přenes").click("tisk").close();
    // The file has to exist for the sample firm and must not exist for the empty one.
    EXPECT_EQ(QFileInfo::exists(statement), is_sample());
    if (!is_sample()) {
        EXPECT_TRUE(station->prompts.last_text().endsWith("vyplňte: DIČ (Firma), číslo finančního úřadu (DPH)."));
        station->prompts.forget_picks();
    }
}

}
}
