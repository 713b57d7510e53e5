/*
 * Drives the posting dialogs as a user would, by keys, clicks and typed values, and then looks at
 * the document lines, the journal or the records they leave. The fixture holds one unsaved cash
 * receipt of 1000 in period 201401 and can book issued invoices for it to pay. Scripts are
 * registered by dialog name before the call that opens the dialog, and where one dialog opens
 * another, the scripts of both must be waiting. Panels and grids that are not dialogs themselves
 * are put into a temporary host dialog.
 */
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pap_operace.h"
#include "dictionary/pdp_cis.h"
#include "posting/faktura.h"
#include "posting/forms/amount_dialogs.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/fmuct1.h"
#include "posting/forms/opruct.h"
#include "posting/forms/pap_mark.h"
#include "posting/forms/uct_grid.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/write_off.h"
#include "support/books_check.h"
#include "support/forms/window_driver.h"
#include "ui/forms.h"
#include "vat/forms/dane_id.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct PostingFormsTest : WindowTest {
    PostingFormsTest() {
        receipt.set(OZNPO, "P1")
            .set(OBDPO, 201401)
            .set(TYPPO, payment_type::universal)
            .set(CASPOP, 1000)
            .set(CASPOPM, 1000);
    }

    /// An issued invoice, in euros when it has a rate.
    Row invoice(const Decimal& amount, const Decimal& rate = 0) {
        using namespace FAKTURY;
        // The invoice is posted and booked at once, so callers get the row of a document that is
        // ready to be paired or written off.
        Faktura faktura(kh);
        faktura.nova(invoice_side::issued);
        faktura.set(CASFA, amount);
        // With a rate the amount counts as euros, and the crown total set above is replaced: 100
        // at a rate of 25 gives CASMFA 100 and CASFA 2500.
        if (rate != 0)
            faktura.set(CIZMFA, true)
                .set(MENAFA, "EUR")
                .set(KURSFA, rate)
                .set(CASMFA, amount)
                .set(CASFA, amount * rate);
        EXPECT_TRUE(faktura.uctovat() && faktura.book(zamkni_hkf(kh)));
        return faktura.row;
    }

    /// The account and the balance of each line.
    static std::vector<std::string> listed(const RowSet& lines) {
        std::vector<std::string> texts;
        for (const Row& line : lines.rows())
            texts.push_back(std::to_string(line[DOKLAD::UCET]) + " " + line[DOKLAD::MD].normalized().to_bytes() + "|" +
                            line[DOKLAD::DAL].normalized().to_bytes());
        return texts;
    }
    // The journal must already hold a line, because back() on an empty vector is undefined.
    std::string last_line() { return listed(kh.table(HLAKNIF::table)).back(); }

    void in_dialog(const Controls& controls, const WindowDriver::Script& script) {
        FrmModal host(kh, "host", "Doklad");
        host.add(controls);
        // The script is registered before run(), which lasts until the dialog closes. Closing
        // after the script is what lets run() return, so scripts need not close the host
        // themselves.
        windows.on_dialog("host", [&](FormDriver& form) {
            script(form);
            form.close();
        });
        host.run();
    }

    Pokladna receipt{kh};
};

TEST_F(PostingFormsTest, DownOnTheLastLineOffersTheDifferenceOppositeTheFirst) {
    receipt.uctovat();
    UctGrid& lines = uct_grid(kh, receipt.doklad);
    in_dialog({lines}, [&](FormDriver& form) {
        lines.focus_last_line();
        // The two returns after the account pass over the MD field, so 300 lands in DAL. Down then
        // adds a line for what is missing: the first line has 1000 on MD, so 1000 - 300 = 700 goes
        // to DAL, with the account still 0.
        form.keys("60400\n\n300").press("Down");
        EXPECT_THAT(listed(receipt.doklad.lines), ElementsAre("21100 1000|0", "60400 0|300", "0 0|700"));
        EXPECT_EQ(form.text("rozdil").trimmed(), "0,00");
        EXPECT_EQ(receipt.doklad.lines.read(2)[DOKLAD::ANAZEV], account_name(kh, 60400));

        prompts.will_answer(Answer::Yes, "Vymazat zaúčtování dokladu ?");
        // The first call uses up the queued answer and empties the lines; the second, with no
        // lines left, returns false.
        EXPECT_TRUE(lines.smaz_vse());
        EXPECT_FALSE(lines.smaz_vse());
    });
}

TEST_F(PostingFormsTest, ThePostingDialogStaysUntilTheLinesPassAndTheLocksAreFree) {
    receipt.uctovat();
    const auto other = second_station();
    // The second station holds the journal from the start, so even valid lines cannot be saved
    // until this lock is released below.
    Lock busy = other->kh.z_flock(HLAKNIF::table);
    windows.on_dialog("fmuct1", [&](FormDriver& form) {
        // The first line belongs to the document itself: the typed 5 leaves no trace in the final
        // lines, and its delete button is disabled. Deleting the second line leaves 1000 without a
        // counterpart.
        form.press("Up").keys("5");
        EXPECT_FALSE(form.is_enabled("smaž"));
        form.press("Down").click("smaž").press("Ctrl+Return");
        EXPECT_EQ(prompts.last_text(), "Rozdíl ve stranách MD-DAL 1000,00");

        // Down adds the balancing line without an account, so the complaint changes from the
        // difference to account 00000.
        form.press("Down").press("Ctrl+Return");
        EXPECT_EQ(prompts.last_text(), "Neexistující účet 00000");
        // An unknown account left by the lookup is refused; the corrected one is taken as typed, with no lookup again.
        windows.on_dialog("hledau", [](FormDriver& lookup) { lookup.press("Esc"); });
        form.keys("99999").press("Ctrl+Return");
        EXPECT_EQ(prompts.last_text(), "Neexistující účet 99999");
        form.keys("60400\n").press("Ctrl+Return");
        // The lines are valid by now; the dialog is still open because the other station has the
        // journal locked. Assigning an empty lock releases it, and the same key then saves.
        ASSERT_TRUE(form.is_open());
        busy = {};
        form.press("Ctrl+Return");
    });
    EXPECT_TRUE(fmuct1(kh, receipt.doklad, {Book::Cash}));
    // The balancing line stands on MD as -1000, not on DAL as 1000.
    EXPECT_THAT(listed(receipt.doklad.lines), ElementsAre("21100 1000|0", "60400 -1000|0"));
}

TEST_F(PostingFormsTest, TheVatPanelProposesAsItsBoxesAreEntered) {
    Table& supplies = kh.table(PDP_CIS::table);
    supplies.append(supplies.blank().set(PDP_CIS::ID_PLN, 1));
    // The total and the period reach the panel as functions, here fixed at 1325 and 201403, and
    // the reverse charge lines as a pointer, so the panel's edits show up in the receipt.
    Fmdane& panel =
        fmdane(kh, {receipt.row, cash_tax, [] { return Decimal(1325); }, [] { return 201403; }, &receipt.pdp});
    panel.nastav(tax_side::sale);
    EXPECT_EQ(receipt[DDDPO], "B6");
    in_dialog({panel, button("jinam", [] {})}, [&](FormDriver& form) {
        form.keys("\n");
        EXPECT_TRUE(form.has_focus("CASPO2"));
        form.keys("1000\n").click("CASPO1");
        // Entering 1000 brings a tax of 210. The 115 left of 1325 then splits at 15 % into a base
        // of 100 and a tax of 15.
        EXPECT_THAT((std::vector{receipt[CASPO1], receipt[DANPO1], receipt[CASPO2], receipt[DANPO2]}),
                    ElementsAre(100, 15, 1000, 210));
        // A changed base takes its tax along; what the parts leave of the total becomes the advance.
        form.type("CASPO1", "50").click("jinam");
        EXPECT_EQ(receipt[DANPO1], 7.50_d);
        // The parts now make 1000 + 210 + 50 + 7.50 = 1267.50. The remaining 57.50 is held as 58.
        EXPECT_EQ(receipt[ZALPO], 58);

        EXPECT_FALSE(form.is_visible("DDOBDPO") || form.is_visible("PDP"));
        form.choose("DDPRIZ", "Dodatečné").choose("DDDPO", "BP").click("21%");
        EXPECT_EQ(receipt[DDOBDPO], 201403);
        EXPECT_EQ(receipt[DANPO2], 0);

        windows.on_dialog("fmpdp1", [](FormDriver& lines) {
            // The second line gets just a quantity typed in. Its base of 1000 is proposed, being
            // what 325 leaves of 1325.
            lines.type("ZAKLAD", "325").click("Ok").type("MNOZST", "2").click("Ok").click("Uložit");
        });
        form.click("PDP");
    });
    EXPECT_TRUE(receipt[PDP_ANO]);
    EXPECT_EQ(receipt.pdp, (ReverseChargeLines{{1, 325}, {1, 1000, 2}}));
}

TEST_F(PostingFormsTest, ACrownDifferenceIsPostedWhereTheUserSays) {
    windows.on_dialog("rozdilp", [](FormDriver& form) {
        // The receipt of 1000 pays an invoice of 1200, hence 1000 - 1200 = -200. The account field
        // opens up when posting the difference is chosen.
        EXPECT_EQ(form.text("Rozdíl částek je rovný").trimmed(), "-200,00");
        EXPECT_FALSE(form.is_enabled("ucet"));
        form.choose("volba", "Zaúčtovat").type("ucet", "54800").click("spárovat");
    });
    ASSERT_TRUE(receipt.sparovat(invoice(1200)));
    EXPECT_EQ(last_line(), "54800 200|0");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PostingFormsTest, TypingAForeignPartRevaluesItAndProposesTheAccount) {
    windows.on_dialog("rozdilm", [](FormDriver& form) {
        EXPECT_EQ(form.text("fa_snizitm").trimmed(), "40,00");
        EXPECT_FALSE(form.is_enabled("pl_snizitm"));
        // The receipt's 1000 crowns are worth 40 euros at 25. With 38 typed, 950 crowns are used,
        // 62 euros or 1550 crowns stay unpaid, and the spare 50 crowns go to the proposed account
        // 66300.
        form.fill("fa_snizitm", "38");
        EXPECT_EQ(form.text("fa_nzbytek").trimmed(), "1 550,00");
        form.click("spárovat");
    });
    ASSERT_TRUE(receipt.sparovat(invoice(100, 25)));
    EXPECT_EQ(last_line(), "66300 0|50");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PostingFormsTest, AForeignInvoiceIsWrittenOffInPartAndReturned) {
    const QString id = invoice(100, 25)[ID];
    // Of the 100 euros 40 are written off, which at 25 makes the 1000 crowns in the journal. The
    // amount dialog comes first and the posting dialog after it, both within the one call below.
    windows.on_dialog("fmccastkam", [](FormDriver& form) { form.type("ccastkam", "40").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& form) { form.click("ULOŽIT"); });
    ASSERT_TRUE(uctovat_saldo(kh, id, Extent::Part));
    EXPECT_EQ(last_line(), "39500 1000|0");

    windows.on_dialog("fmsaldoo", [](FormDriver& form) {
        // Without an account the first click books nothing and moves the focus to the missing
        // field. The second reverses the write-off by a negative amount on the same side.
        form.click("Zaúčtovat");
        EXPECT_TRUE(form.has_focus("qucet"));
        form.keys("39500").click("Zaúčtovat");
    });
    ASSERT_TRUE(vratit_do_salda(kh, id));
    EXPECT_EQ(last_line(), "39500 -1000|0");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PostingFormsTest, ACorrectionSavesUnlessItsPeriodIsBooked) {
    const QString id = invoice(500)[ID];
    windows.on_dialog("opruct", [](FormDriver& form) { form.keys("60400").press("Ctrl+Return").press("Esc"); });
    opruct(kh, id);
    EXPECT_EQ(prompts.last_text(), "Zaúčtování bylo uloženo.");
    EXPECT_EQ(last_line(), "60400 0|500");

    // These limits close the invoice's period, so its own posting can no longer be saved from the
    // dialog. A new movement still can, as the second script shows.
    change_firm(kh.dod().set(DOD::DOBDZO, 201401).set(DOD::DOBDO, 201402));
    windows.on_dialog("opruct", [](FormDriver& form) {
        EXPECT_FALSE(form.is_enabled("ULOŽIT") || form.is_enabled("vlož"));
        form.control("operations").focus();
        // Down in the list of operations moves to the new movement. There 70 is entered on MD and
        // the next Down adds the balancing line. The first Ctrl+Return meets that line without an
        // account, so 60200 is typed into it before the second one saves.
        form.press("Down")
            .keys("\n60400\n70")
            .press("Down")
            .press("Ctrl+Return")
            .keys("60200")
            .press("Ctrl+Return")
            .close();
    });
    opruct(kh, id);
    EXPECT_EQ(last_line(), "60200 0|70");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PostingFormsTest, TheVatOfAnOtherDocumentFollowsItsDateAndBase) {
    Row record = kh.table(DANE_ID::table).blank();
    windows.on_dialog("dane_id", [](FormDriver& form) {
        form.fill("DUZP", "03.02.2014").choose("DDPRIZ", "Řádné v jiném").choose("DRUDD", "B6");
        form.fill("CASDD2", "1000,10").click("uložit");
    });
    // The dialog fills the caller's record in place. The period comes from the date, 3 February
    // 2014 giving 201402, and the tax from the base: 21 % of 1000.10 is 210.021, kept as 210.02.
    ASSERT_EQ(dane_id(kh, record), VatRecordAnswer::Store);
    EXPECT_EQ(record[DANE_ID::OBDOBI], 201402);
    EXPECT_EQ(record[DANE_ID::DDPRIZ] + record[DANE_ID::DDOBD], 0);
    EXPECT_EQ(record[DANE_ID::SMEDD], tax_side::sale);
    EXPECT_EQ(record[DANE_ID::DANDD2], 210.02_d);
}

TEST_F(PostingFormsTest, APapOperationIsMadeAndPickedFromTheLine) {
    windows.on_dialog("fmpap_denik", [](FormDriver& form) {
        // An identity with no operation behind it is shown as it stands, so the user can see that
        // a choice is needed.
        EXPECT_EQ(form.text("NAZEV"), "ID: _SMAZANA");
        form.double_click("ZKRATKA").click("uložit");
    });
    // Three dialogs are nested here: the line opens the picker, and the picker opens the editor
    // for a new operation. The code typed as "dar" is stored in capitals, and the outer call
    // returns the operation's identity, not its code.
    windows.on_dialog("vyb_pap_operace", [](FormDriver& picker) { picker.click("nová").click("vybrat"); });
    windows.on_dialog("vyb_pap_operace1", [](FormDriver& editor) { editor.type("ZKRATKA", "dar").click("uložit"); });
    const auto chosen = fmpap_denik(kh, "_SMAZANA");
    EXPECT_EQ(chosen, kh.table(PAP_OPERACE::table).find(PAP_OPERACE::ZKRATKA, "DAR").value()[PAP_OPERACE::ID]);
}

}
}
