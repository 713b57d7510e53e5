/*
 * Checks issued invoices from the pricing of their lines to their posting. The first tests run
 * prepocet over in-memory lines under different PricingRules and compare the totals with worked
 * figures. The later ones build a TiskFa, store it with uloz and follow the result into the OPISY
 * and OPISY_ZB tables, the staged FAKTURYR row, the number counters, the captured prints and the
 * proposed posting. Settings are saved before a document is constructed, because construction
 * already takes its number and opening text from them. Several tests open a second station on the
 * same data to check merging, numbering and locks.
 */
#include "dictionary/ccenik.h"
#include "dictionary/dodf.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/faktvz.h"
#include "dictionary/nast_vf.h"
#include "dictionary/opisy_zb.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "issuing/invoice_patterns.h"
#include "issuing/pre_posting.h"
#include "issuing/tisk_fa.h"
#include "platform/report/layout_files.h"
#include "platform/xbase/errors.h"
#include "posting/kinds.h"
#include "support/books_check.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace ZBOZI;

// Only the typed values are set. ZCASTKA, ZCASTKAB and ZDAN stay blank, so whatever a test reads
// from them later was worked out by prepocet or recompute_line. The returned row is the caller's
// own copy: a change to it reaches the table only through lines.update.
Row line(MemoryRows& lines, const Decimal& quantity, const Decimal& price, const Decimal& rate,
         const QString& name = "zboží") {
    return lines.append(lines.blank().set(ZNAZ, name).set(ZMNO, quantity).set(ZCEN, price).set(ZSAZ, rate));
}

/// An advance line as its dialog leaves it: its price is the amount with or without VAT, as prices are typed.
Row advance(MemoryRows& lines, const Decimal& with_vat, const Decimal& without_vat, const Decimal& rate,
            bool prices_with_vat = false) {
    // An advance is a deduction, so its price and both amounts go in negative, and no quantity is
    // set. With 484 and 400 the line holds ZCASTKA -484, ZCASTKAB -400 and the price -400, or -484
    // when prices include VAT. The "Z" in ZALOHA is what tells it from a line of goods.
    return lines.append(lines.blank()
                            .set(ZNAZ, "záloha")
                            .set(ZCEN, prices_with_vat ? -with_vat : -without_vat)
                            .set(ZSAZ, rate)
                            .set(ZCASTKA, -with_vat)
                            .set(ZCASTKAB, -without_vat)
                            .set(ZALOHA, "Z"));
}

TEST(IssuedTotals, LinesAreTaxedByTheSettings) {
    struct Case {
        bool prices_with_vat;
        Decimal quantity, price, rate;
        Decimal base, gross, vat;
    };
    // The first case takes VAT out of the price: 121 at 21 % is 100 + 21. The second adds it: 3 ×
    // 33.33 = 99.99, and 15 % of that, 14.9985, rounds to 15.00. The third shows that a quantity
    // of zero counts as one, so a line with just a price of 150 still costs 150.
    for (const Case& c : {Case{true, 1, 121, 21, 100, 121, 21}, Case{false, 3, 33.33_d, 15, 99.99_d, 114.99_d, 15},
                          Case{false, 0, 150, 21, 150, 181.50_d, 31.50_d}}) {
        MemoryRows lines{ZBOZI::columns};
        line(lines, c.quantity, c.price, c.rate);
        PricingRules rules;
        rules.prices_with_vat = c.prices_with_vat;
        rules.keep_vat_hellers = true;
        rules.due_decimals = 2;
        prepocet(lines, rules);
        // The amounts are written back into the table by prepocet, so the line has to be read
        // again after the call.
        const Row priced = lines.read(1);
        EXPECT_EQ(priced[ZCASTKAB], c.base);
        EXPECT_EQ(priced[ZCASTKA], c.gross);
        EXPECT_EQ(priced[ZDAN], c.vat);
    }
}

TEST(IssuedTotals, ClassVatIsRoundedToCrownsAndTheAmountDueToTheSettings) {
    MemoryRows lines{ZBOZI::columns};
    line(lines, 1, 10.10_d, 21);
    line(lines, 1, 1000, 15);
    PricingRules rules;
    IssuedTotals totals = prepocet(lines, rules);
    // By default VAT is rounded to whole crowns per class: 21 % of 10.10 is 2.121, which becomes
    // 2, and 15 % of 1 000 is 150. The sum 1 010.10 + 152 = 1 162.10 is then rounded to 1 162, and
    // the -0.10 is kept apart in zaokrouhleni_cm, so that bases, VAT and rounding still add up to
    // the amount due.
    EXPECT_EQ(totals.sdan2, 2);
    EXPECT_EQ(totals.sdan1, 150);
    EXPECT_EQ(totals.kuhrade, 1162);
    EXPECT_EQ(totals.zaokrouhleni_cm, -0.10_d);

    rules.keep_vat_hellers = true;
    rules.due_decimals = 1;
    totals = prepocet(lines, rules);
    // With hellers kept the VAT stays 2.12, the sum is 1 162.22, and one decimal for the amount
    // due makes it 1 162.2. The two settings work independently: one rounds the VAT, the other the
    // final amount.
    EXPECT_EQ(totals.sdan2, 2.12_d);
    EXPECT_EQ(totals.kuhrade, 1162.2_d);
}

TEST(IssuedTotals, TheOrderOfTheLinesNeverChangesTheVat) {
    PricingRules rules;
    rules.keep_vat_hellers = true;
    MemoryRows first{ZBOZI::columns};
    line(first, 1, 100, 20);
    line(first, 1, 100, 21);
    MemoryRows second{ZBOZI::columns};
    line(second, 1, 100, 21);
    line(second, 1, 100, 20);
    const IssuedTotals a = prepocet(first, rules);
    const IssuedTotals b = prepocet(second, rules);
    // Rates 20 and 21 fall into the same class. Its VAT must be 20 + 21 = 41; applying the rate of
    // the first or the last line to the joint base of 200 would give 40 or 42, depending on the
    // order.
    EXPECT_EQ(a.sdan2, 41);
    EXPECT_EQ(b.sdan2, 41);
    EXPECT_EQ(a.sd2, b.sd2);
}

TEST(IssuedTotals, ACreditNoteIsNegatedInPrintAndTotalsOnly) {
    MemoryRows lines{ZBOZI::columns};
    line(lines, 1, 100, 21);
    // A blank line, as an empty row of the window leaves it, must add nothing to the totals and
    // must not reach the print. That is why just one printed line is expected below.
    lines.append(lines.blank());
    PricingRules rules;
    rules.credit_note = true;
    const IssuedTotals totals = prepocet(lines, rules);
    const std::vector<Row> printed = print_lines(lines, rules);
    // The sign is turned in the totals and in the rows that print_lines returns, while the table
    // keeps its positive 121. If prepocet negated the stored lines, a second recomputation would
    // turn them back.
    EXPECT_EQ(totals.kuhrade, -121);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][ZCASTKA], -121);
    EXPECT_EQ(printed[0][ZMNO], -1);
    EXPECT_EQ(lines.read(1)[ZCASTKA], 121);
}

TEST(IssuedTotals, ForeignCurrencyKeepsItsLineVatAndConvertsTheTotal) {
    MemoryRows lines{ZBOZI::columns};
    line(lines, 1, 100, 21);
    PricingRules rules;
    rules.currency = "EUR";
    rules.rate = 25.5_d;
    const IssuedTotals totals = prepocet(lines, rules);
    // The lines are priced in euros, 100 + 21 = 121, and only the totals are converted: 121 × 25.5
    // = 3 085.50 and 21 × 25.5 = 535.50. The rules here are otherwise the defaults, yet neither
    // converted figure is rounded to whole crowns.
    EXPECT_EQ(totals.kuhrade_cm, 121);
    EXPECT_EQ(totals.kuhrade, 3085.50_d);
    EXPECT_EQ(totals.sdan2, 535.50_d);
    EXPECT_EQ(totals.tx_kurs, "Kurz: 25,500 Kč / 1 EUR");
}

TEST(IssuedTotals, ReverseChargeDropsVatAndAdvancesFromTheStoredBases) {
    MemoryRows lines{ZBOZI::columns};
    line(lines, 1, 1000, 21);
    advance(lines, 484, 400, 21);
    PricingRules rules;
    rules.reverse_charge = true;
    const IssuedTotals totals = prepocet(lines, rules);
    // Under reverse charge a line's amount with VAT equals its base. For the advance the stored
    // base of 400 counts and not the 484, hence 1 000 - 400 = 600 to pay. ocas2 stays 1 000,
    // because the advance is reported separately in advances_crowns and does not lower the base.
    EXPECT_EQ(lines.read(2)[ZCASTKAB], lines.read(2)[ZCASTKA]);
    EXPECT_EQ(totals.odan2, 0);
    EXPECT_EQ(totals.kuhrade, 600);
    EXPECT_EQ(totals.ocas2, 1000);
    EXPECT_EQ(totals.advances_crowns, -400);
}

TEST(IssuedTotals, AnAdvanceLineWithPricesIncludingVatCarriesItsVat) {
    MemoryRows lines{ZBOZI::columns};
    line(lines, 1, 12100, 21);
    // The base is passed as 0 on purpose: recompute_line has to derive the VAT from the price of
    // -1 210 alone, as 1 210 × 21 / 121 = 210.
    Row deduction = advance(lines, 1210, 0, 21, true);
    PricingRules rules;
    rules.prices_with_vat = true;
    recompute_line(deduction, rules);
    // recompute_line changes only the row it is given. Without this update prepocet would still
    // see the line with its base of 0.
    lines.update(deduction);
    const IssuedTotals totals = prepocet(lines, rules);
    EXPECT_EQ(lines.read(2)[ZDAN], -210);
    // The advance is deducted with its VAT: 12 100 - 1 210 = 10 890.
    EXPECT_EQ(totals.kuhrade, 10890);
}

struct IssuingTest : PostingTest {
    // Gives bases of 2 × 1 000 + 3 × 100 = 2 300 at 21 % and 500 at 15 %, so 2 783 + 575 = 3 358
    // with VAT. The lines keep this order, and later tests address them by place: 1 is the 2 × 1
    // 000, 2 the 500, 3 the 3 × 100 and 4 the advance when there is one. Nothing is stored until
    // the caller runs uloz.
    TiskFa fill_invoice(const Decimal& advance_amount = 0) {
        TiskFa document(kh);
        document.doc.set(OPISY::ONA1, "Odběratel s.r.o.").set(OPISY::OICO, 12345678);
        line(document.zbozi, 2, 1000, 21);
        line(document.zbozi, 1, 500, 15);
        line(document.zbozi, 3, 100, 21);
        // advance_amount is the base, so VAT is put on top for the other figure: 1 000 × 121 / 100
        // = 1 210.
        if (!advance_amount.is_zero())
            advance(document.zbozi, mul_div(advance_amount, 121, 100, 2), advance_amount, 21);
        return document;
    }
    // The staged row shares its ID with the issued document. The result of find is dereferenced
    // unchecked, so call this only after a save that did stage the invoice.
    Row staged(const QString& id) { return *kh.table(FAKTURYR::table).find(FAKTURYR::ID, id); }
};

TEST_F(IssuingTest, ANewInvoiceIsStoredStagedAndNumbered) {
    // With DODECTZ off the advance does not lower the staged invoice amount, which the expectation
    // of 3 358 below relies on.
    kh.save_only_row(DODF::table,
                     kh.dodf().set(DODF::DFAK, 214001).set(DODF::DFA1, "Fakturujeme vám:").set(DODF::DODECTZ, false));
    TiskFa document = fill_invoice(1000);
    EXPECT_EQ(document.doc[OPISY::CIS], 214001);
    EXPECT_EQ(document.doc[OPISY::ODFA1], "Fakturujeme vám:");
    const IssuedSave saved = document.uloz();
    ASSERT_TRUE(saved.stored && saved.staged) << saved.message.toStdString();
    // The number is offered when the document is constructed, but the counter moves on only when
    // the document is stored.
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 214002);

    const QString id = document.doc[OPISY::ID];
    EXPECT_EQ(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).size(), 4u);
    const Row invoice = staged(id);
    // 2 300 at 21 % and 500 at 15 % less an advance of 1 000 + 210.
    EXPECT_EQ(invoice[FAKTURY::CASFA2], 1300);
    // 21 % of 2 300 is 483, less the 210 of the advance leaves 273. The class at 15 % has no
    // advance, so its 500 + 75 stay whole.
    EXPECT_EQ(invoice[FAKTURY::DANFA2], 273);
    EXPECT_EQ(invoice[FAKTURY::CASFA1], 500);
    EXPECT_EQ(invoice[FAKTURY::DANFA1], 75);
    // The full 2 783 + 575, not reduced by the advance. The deducted 1 210 stands beside it in
    // ZALFA.
    EXPECT_EQ(invoice[FAKTURY::CASFA], 3358);
    EXPECT_EQ(invoice[FAKTURY::ZALFA], 1210);
    EXPECT_EQ(invoice[FAKTURY::AD2FA], "faktura 214001");
    EXPECT_EQ(invoice[FAKTURY::DRUFA], kh.dodf()[DODF::DDRF]);

    // Saving it again with fewer lines rewrites the copy and the staged row, and moves no counter.
    TiskFa again(kh);
    // nacti fills the document under its existing ID, and this is what makes the next uloz a
    // correction rather than a new invoice.
    ASSERT_TRUE(again.nacti(id));
    Row first = again.zbozi.read(1);
    again.zbozi.update(first.set(ZMNO, 1));
    // Place 4 is the advance. Its row must leave OPISY_ZB as well, so the save has to remove
    // stored lines that the window no longer holds.
    again.zbozi.erase(4);
    EXPECT_FALSE(again.uloz().was_new);
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 214002);
    EXPECT_EQ(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).size(), 3u);
    EXPECT_EQ(staged(id)[FAKTURY::CASFA], 1000 + 210 + 500 + 75 + 300 + 63);
}

TEST_F(IssuingTest, ReverseChargeStagesTheAmountBeforeTheAdvance) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DODECTZ, false));
    TiskFa document(kh);
    document.doc.set(OPISY::ONA1, "Odběratel").set(OPISY::REZIM_PDP, true);
    line(document.zbozi, 1, 1000, 21);
    advance(document.zbozi, 400, 400, 21);
    ASSERT_TRUE(document.uloz().staged);
    const Row invoice = staged(document.doc[OPISY::ID]);
    // The advance of 400 would leave 600 to pay, but with DODECTZ off both the staged row and the
    // document carry the 1 000 before it. No VAT is added, because the document is under reverse
    // charge.
    EXPECT_EQ(invoice[FAKTURY::CASFA], 1000);
    EXPECT_EQ(document.doc[OPISY::OCASTKA], 1000);
}

TEST_F(IssuingTest, AnOwnSeriesMovesOnlyItsOwnCounter) {
    Table& types = kh.table(NAST_VF::table);
    // The type has its own series through VL_RADA and stands for a credit note through TYPD.
    // NCISLO is left unset, and such a series starts at 1.
    types.append(types.blank().set(NAST_VF::CIS, 5).set(NAST_VF::TYPD, 3).set(NAST_VF::VL_RADA, true));
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAK, 100));
    TiskFa document = fill_invoice();
    // Own types are addressed as own_type_base plus their CIS. Choosing one replaces the number
    // already offered from the firm's series, 100, with the next of the type's own.
    document.set_type(own_type_base + 5);
    EXPECT_EQ(document.doc[OPISY::CIS], 1);
    ASSERT_TRUE(document.uloz().stored);
    // What is stored is the general credit note type and not own_type_base + 5. This lets the
    // document keep its meaning after the type is deleted, as the copy below shows.
    EXPECT_EQ(document.doc[OPISY::OTYP], credit_note_type);
    EXPECT_EQ((*types.find(NAST_VF::CIS, 5))[NAST_VF::NCISLO], 2);
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 100);

    // A copy whose type has since been deleted keeps its credit note and numbers from the firm's series.
    types.set_deleted(types.find(NAST_VF::CIS, 5)->number(), true);
    TiskFa copy(kh);
    ASSERT_TRUE(copy.nacti(document.doc[OPISY::ID]));
    // as_copy gives the loaded document a new number. The type with its own series is gone, so the
    // number comes from DFAK, which still stands at 100.
    copy.as_copy();
    EXPECT_EQ(copy.doc[OPISY::CIS], 100);
    ASSERT_TRUE(copy.uloz().stored);
    EXPECT_EQ(copy.doc[OPISY::OTYP], credit_note_type);
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 101);
}

TEST_F(IssuingTest, TwoStationsNeverIssueOneNumberTwice) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAK, 50));
    // The second station has to outlive the document built on its kh, so it is held in a variable
    // for the whole test.
    auto other = second_station();
    TiskFa here = fill_invoice();
    TiskFa there(other->kh);
    line(there.zbozi, 1, 10, 21);
    // Both windows are offered 50, as an offer reserves nothing. The number is settled at the
    // save: the first to store keeps 50, the second gets 51, and the counter ends at 52.
    EXPECT_EQ(here.doc[OPISY::CIS], there.doc[OPISY::CIS]);
    ASSERT_TRUE(there.uloz().stored);
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_EQ(there.doc[OPISY::CIS], 50);
    EXPECT_EQ(here.doc[OPISY::CIS], 51);
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 52);
}

TEST_F(IssuingTest, ACorrectionAtAnotherStationMeanwhileIsNotWrittenOverInSilence) {
    TiskFa document = fill_invoice();
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[OPISY::ID];
    const auto other = second_station();
    TiskFa there(other->kh);
    ASSERT_TRUE(there.nacti(id));
    // Both documents must be loaded before either is saved. The state read here is what the later
    // save compares with, to tell what this station changed from what the other one did.
    TiskFa here(kh);
    ASSERT_TRUE(here.nacti(id));
    Row first = there.zbozi.read(1);
    there.zbozi.update(first.set(ZMNO, 5));
    ASSERT_TRUE(there.uloz().stored);
    // With five pieces on the first line this is 6 050 + 575 + 363 = 6 988. A save that wrote the
    // old two pieces back would bring it down to 3 358.
    const Decimal corrected = staged(id)[FAKTURY::CASFA];

    // A changed name alone would store the old lines again, and the totals with them: the line that only the other
    // station changed is kept without asking, and the totals follow it.
    here.doc.set(OPISY::ONA1, "Odběratel a.s.");
    ASSERT_TRUE(here.uloz().stored);
    // The merge also updates the window, so a further save from here would not undo the other
    // station's quantity.
    EXPECT_EQ(here.zbozi.read(1)[ZMNO], 5);
    // The two stations touched different things, a name and a line, so there is nothing to decide
    // and no question may appear.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONA1], "Odběratel a.s.");
    EXPECT_EQ(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).front()[OPISY_ZB::ZMNO], 5);
    EXPECT_EQ(staged(id)[FAKTURY::CASFA], corrected);

    // Where both changed a line, No takes the other station's; the user's other lines stay in the window.
    ASSERT_TRUE(there.nacti(id));
    first = there.zbozi.read(1);
    there.zbozi.update(first.set(ZMNO, 6));
    ASSERT_TRUE(there.uloz().stored);
    first = here.zbozi.read(1);
    here.zbozi.update(first.set(ZMNO, 7));
    Row second = here.zbozi.read(2);
    here.zbozi.update(second.set(ZMNO, 4));
    prompts.will_answer(Answer::No, "Položka 1: uloženo");
    // No ends the save without storing anything. It only brings the other station's 6 into the
    // window, where the user can look at it before saving again.
    EXPECT_FALSE(here.uloz().stored);
    EXPECT_EQ(here.zbozi.read(1)[ZMNO], 6);
    EXPECT_EQ(here.zbozi.read(2)[ZMNO], 4);
    ASSERT_TRUE(here.uloz().stored);
    const std::vector<Row> lines = kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id);
    EXPECT_EQ(lines[0][OPISY_ZB::ZMNO], 6);
    EXPECT_EQ(lines[1][OPISY_ZB::ZMNO], 4);
}

TEST_F(IssuingTest, ALineStoredWhileTheQuestionIsOpenIsKeptWithoutAskingAgain) {
    TiskFa document = fill_invoice();
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[OPISY::ID];
    const auto other = second_station();
    const auto store_there = [&](const std::function<void(TiskFa&)>& change) {
        TiskFa there(other->kh);
        ASSERT_TRUE(there.nacti(id));
        change(there);
        ASSERT_TRUE(there.uloz().stored);
    };
    // here is loaded before the other station renames the customer, so both names differ from the
    // one it started with and the save has to ask.
    TiskFa here(kh);
    ASSERT_TRUE(here.nacti(id));
    store_there([](TiskFa& there) { there.doc.set(OPISY::ONA1, "Tam a.s."); });

    here.doc.set(OPISY::ONA1, "Zde a.s.");
    // Runs while the question is on the screen, which is the moment when the other station can
    // still store. The once flag limits this to the first message; otherwise a repeated question
    // would trigger another store.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (std::exchange(once, false))
            store_there([](TiskFa& there) {
                Row first = there.zbozi.read(1);
                there.zbozi.update(first.set(ZMNO, 5));
            });
    };
    prompts.will_answer(Answer::Yes, "ONA1: uloženo „Tam a.s.“, zde „Zde a.s.“\n\n");
    // Yes was given for the name alone. The line stored during the question was not part of it, so
    // the save must merge it from a fresh reading instead of writing the lines it had before
    // asking.
    EXPECT_TRUE(here.uloz().stored);
    // The handler captures locals of this test by reference, so it is taken off as soon as the
    // save is over.
    prompts.while_shown = {};
    EXPECT_EQ(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).front()[OPISY_ZB::ZMNO], 5);
    EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONA1], "Zde a.s.");
    EXPECT_EQ(here.zbozi.read(1)[ZMNO], 5);
}

TEST_F(IssuingTest, WhatAnotherStationStoresDuringTheQuestionIsKeptWhateverTheAnswer) {
    const auto other = second_station();
    const auto store_there = [&](const QString& id, const std::function<void(TiskFa&)>& change) {
        TiskFa there(other->kh);
        ASSERT_TRUE(there.nacti(id));
        change(there);
        ASSERT_TRUE(there.uloz().stored);
    };
    // Goes through read and update, because a change to the row alone would not reach the
    // document's lines.
    const auto set_quantity = [](TiskFa& document, int place, const Decimal& quantity) {
        Row line = document.zbozi.read(place);
        document.zbozi.update(line.set(ZMNO, quantity));
    };
    struct Case {
        const char* what;
        std::function<void(TiskFa&)> during;
        std::vector<int> quantities; ///< of the lines stored in the end, the first one aside
        QString order = {};          ///< the order reference stored in the end
    };
    const Case cases[] = {
        {"a field", [](TiskFa& there) { there.doc.set(OPISY::ONAPOBJ, "O-7"); }, {1, 3}, "O-7"},
        {"a line changed", [&](TiskFa& there) { set_quantity(there, 2, 9); }, {9, 3}},
        {"a line added", [](TiskFa& there) { line(there.zbozi, 6, 50, 21); }, {1, 3, 6}},
        {"a line removed", [](TiskFa& there) { there.zbozi.set_deleted(3, true); }, {1}},
    };
    for (const Case& c : cases)
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            TiskFa document = fill_invoice();
            ASSERT_TRUE(document.uloz().stored);
            const QString id = document.doc[OPISY::ID];
            TiskFa here(kh);
            ASSERT_TRUE(here.nacti(id));
            store_there(id, [&](TiskFa& there) {
                there.doc.set(OPISY::ONA1, "Tam a.s.");
                set_quantity(there, 1, 4);
            });
            here.doc.set(OPISY::ONA1, "Zde a.s.").set(OPISY::ONAPSML, "S-1");
            set_quantity(here, 1, 5);
            prompts.while_shown = [&, once = true](const Message&) mutable {
                if (std::exchange(once, false))
                    store_there(id, c.during);
            };
            prompts.will_answer(answer, "ONA1: uloženo „Tam a.s.“, zde „Zde a.s.“\nPoložka 1: uloženo „");
            // Yes stores at once. No stores nothing and leaves the merged state in the window,
            // which is why the contract is still empty in the table below until the second save.
            EXPECT_EQ(here.uloz().stored, answer == Answer::Yes);
            prompts.while_shown = {};
            if (answer == Answer::No) {
                // The window holds what is stored now with the contract typed here; the next save asks nothing.
                EXPECT_EQ(here.doc[OPISY::ONA1], "Tam a.s.");
                EXPECT_EQ(here.doc[OPISY::ONAPSML], "S-1");
                EXPECT_EQ(here.doc[OPISY::ONAPOBJ], c.order);
                EXPECT_EQ(here.zbozi.read(1)[ZMNO], 4);
                EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONAPSML], "");
                ASSERT_TRUE(here.uloz().stored);
            }
            const Row stored = kh.table(OPISY::table).find(OPISY::ID, id).value();
            EXPECT_EQ(stored[OPISY::ONA1], answer == Answer::Yes ? "Zde a.s." : "Tam a.s.");
            EXPECT_EQ(stored[OPISY::ONAPSML], "S-1");
            EXPECT_EQ(stored[OPISY::ONAPOBJ], c.order);
            std::vector<int> quantities;
            for (const Row& stored_line : kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id))
                quantities.push_back(int(stored_line[OPISY_ZB::ZMNO].to_double()));
            std::vector<int> expected = {answer == Answer::Yes ? 5 : 4};
            expected.insert(expected.end(), c.quantities.begin(), c.quantities.end());
            EXPECT_EQ(quantities, expected);
            // The totals and the staged invoice follow the lines that are stored.
            TiskFa again(kh);
            ASSERT_TRUE(again.nacti(id));
            again.prepocet();
            EXPECT_EQ(stored[OPISY::OCAS2], again.doc[OPISY::OCAS2]);
            EXPECT_EQ(stored[OPISY::ODAN2], again.doc[OPISY::ODAN2]);
            EXPECT_EQ(staged(id)[FAKTURY::CASFA2], again.doc[OPISY::OCAS2]);
            // A single question for the whole round, including the second save after No. The texts
            // are then taken away, so that the next round counts from zero.
            EXPECT_EQ(prompts.texts().size(), 1) << prompts.texts().join("\n").toStdString();
            prompts.take_texts();
            EXPECT_TRUE(books_are_true(kh));
        }
}

TEST_F(IssuingTest, ANumberThatTheBookHoldsIsNeitherOfferedNorStoredAgain) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAK, 10002));
    const auto hold = [&](const TableDeclaration& table, qint64 number, const char* side) {
        Table& invoices = kh.table(table);
        invoices.append(invoices.blank()
                            .set(FAKTURY::ID, "R" + QString::number(number))
                            .set(FAKTURY::CISFA, number)
                            .set(FAKTURY::SMEFA, side));
    };
    // Typed into the staging list by hand, booked, and a supplier's invoice that shares no series.
    hold(FAKTURYR::table, 10002, invoice_side::issued);
    hold(FAKTURY::table, 10003, invoice_side::issued);
    hold(FAKTURY::table, 10004, invoice_side::received);

    TiskFa typed = fill_invoice();
    // The counter says 10002, but that number is staged and 10003 is booked. 10004 belongs to a
    // received invoice, which does not block it, so it is the first one free.
    EXPECT_EQ(typed.doc[OPISY::CIS], 10004);
    typed.doc.set(OPISY::CIS, 10003);
    // A number typed by the user is refused rather than replaced. The refusal must leave no trace:
    // no document in OPISY and a counter that has not moved.
    EXPECT_FALSE(typed.uloz().stored);
    EXPECT_TRUE(prompts.has_shown("Faktura s tímto var.symbolem je již pořízena !\nČíslo 10003"));
    EXPECT_TRUE(kh.table(OPISY::table).is_empty());
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 10002);

    // The offered number, taken by the book meanwhile, gives way to the next free one.
    TiskFa offered = fill_invoice();
    hold(FAKTURYR::table, 10004, invoice_side::issued);
    ASSERT_TRUE(offered.uloz().stored);
    EXPECT_EQ(offered.doc[OPISY::CIS], 10005);
    // The counter jumps from 10002 past the number really used, 10005, and not just by one.
    // Otherwise the next offers would again have to step over the numbers already taken.
    EXPECT_EQ(kh.dodf()[DODF::DFAK], 10006);
    EXPECT_EQ(TiskFa(kh).doc[OPISY::CIS], 10006);
}

TEST_F(IssuingTest, AnAdvanceInvoiceIsStagedOnlyWhenTheSettingsSaySo) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DULOZF, false));
    TiskFa document(kh);
    document.prazdna(issued_kind::advance);
    document.doc.set(OPISY::ONA1, "Odběratel").set(OPISY::OCASTKA, 1210);
    // An advance invoice has no lines here; its base, VAT and rate are set directly, and uloz
    // carries the base over into OCAS2.
    document.zal_zaklad = 1000;
    document.zal_dph = 210;
    document.zal_saz = 21;
    EXPECT_FALSE(document.uloz().staged);
    EXPECT_EQ(document.doc[OPISY::OCAS2], 1000);

    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DULOZF, true));
    // Read after the first advance invoice was stored, so the final check measures only what the
    // second one does to the counter.
    const qint64 number = kh.dodf()[DODF::DFAZ];
    TiskFa next(kh);
    next.prazdna(issued_kind::advance);
    next.doc.set(OPISY::ONA1, "Odběratel").set(OPISY::OCASTKA, 500);
    next.zal_zaklad = 500;
    ASSERT_TRUE(next.uloz().staged);
    const Row invoice = staged(next.doc[OPISY::ID]);
    EXPECT_TRUE(invoice[FAKTURY::ZALOHOVA]);
    // No VAT or rate is given this time, so the whole 500 lands in CASFA0, the base without VAT.
    EXPECT_EQ(invoice[FAKTURY::CASFA0], 500);
    EXPECT_EQ(kh.dodf()[DODF::DFAZ], number + 1);
}

TEST_F(IssuingTest, TheInvoicePrintsItsPartiesLinesVatAndAmountDue) {
    kh.save_only_row(DODF::table,
                     kh.dodf().set(DODF::DFA1, "Fakturujeme vám:").set(DODF::DFAP1, "Děkujeme.\nPřijďte zas."));
    // Capturing has to start before the first tiskw, and the object is kept because the later
    // prints are read from it too.
    const auto prints = capture_prints(station);
    TiskFa document = fill_invoice(1000);
    // The document is printed without being stored, so the number is set by hand for the text and
    // the file name to be predictable.
    document.doc.set(OPISY::CIS, 214001);
    tiskw(kh, document.print_job());
    ASSERT_EQ(prints->jobs.size(), 1u);
    // Three lines and an advance, the body filled up to 23 less the header and the two lines of the footer.
    EXPECT_EQ(prints->last().rows.size(), 20u);
    const QString text = prints->last_text();
    // The print shows figures after the deduction: base 2 300 - 1 000, VAT 483 - 210, and 3 358 -
    // 1 210 = 2 148 to pay.
    for (const char* expected : {"F A K T U R A", "Odběratel s.r.o.", "214001", "Fakturujeme vám:", "1 300,00",
                                 "273,00", "75,00", "2 148,00", "Děkujeme."})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_EQ(document.file_name(), "FA_214001");

    document.doc.set(OPISY::ONAPJAZYK, 2).set(OPISY::OTYP, credit_note_type);
    tiskw(kh, document.print_job());
    EXPECT_TRUE(prints->last_text().contains("I N V O I C E")) << prints->last_text().toStdString();
    EXPECT_TRUE(prints->last_text().contains("Total due"));
    EXPECT_EQ(prints->last().layout.toLower(), "tifakt_a");
    // Each heading of the lines stands on one line of the print, in every language.
    EXPECT_TRUE(prints->last_text().contains("Quantity  Unit  Unit price  VAT %  Net"))
        << prints->last_text().toStdString();
    document.doc.set(OPISY::ONAPJAZYK, 3);
    tiskw(kh, document.print_job());
    EXPECT_TRUE(prints->last_text().contains("Menge  Einheit  Einzelpreis  MwSt %  Netto"))
        << prints->last_text().toStdString();
}

TEST_F(IssuingTest, ATemplateInvoicePrintsWithTheTemplatesCaptions) {
    Table& patterns = kh.table(FAKTVZ::table);
    patterns.append(patterns.blank().set(FAKTVZ::OZNFAK, "Starý"));
    // Gives a number to templates that have none. The old one gets 1, so the template stored next
    // becomes 2.
    invoice_patterns::number_all(kh);
    EXPECT_EQ(patterns.rows().front()[FAKTVZ::CISVZ], 1);
    Row pattern = patterns.blank().set(FAKTVZ::OZNFAK, "Slovensky");
    // Fills in the Czech captions first, so that the three set below replace theirs and the others
    // still have a text to print.
    invoice_patterns::fill_czech(kh, pattern);
    pattern.set(FAKTVZ::NAPFAK, "FAKTÚRA").set(FAKTVZ::NAPODB, "ODBERATEĽ:").set(FAKTVZ::NAPDIC, "  IČ DPH:  ");
    invoice_patterns::store(kh, pattern);
    ASSERT_EQ(pattern[FAKTVZ::CISVZ], 2);
    // A template is deleted only when no other station holds it.
    Row old = patterns.rows().front();
    {
        const auto other = second_station();
        Table& theirs = other->kh.table(FAKTVZ::table);
        // Declared after the station, so the lock is released before the station closes at the end
        // of the block. The same removal then succeeds.
        const Lock held = other->kh.rlock(theirs, old.number());
        EXPECT_THROW(invoice_patterns::remove(kh, old), LockError);
    }
    invoice_patterns::remove(kh, old);
    EXPECT_EQ(patterns.count(), 1);

    const auto prints = capture_prints(station);
    TiskFa document = fill_invoice();
    // A template is chosen through the language field, as own_type_base plus its number. Template
    // 2 keeps its number although 1 has been deleted.
    document.doc.set(OPISY::ONAPJAZYK, own_type_base + 2).set(OPISY::ODIC, "CZ25596641");
    tiskw(kh, document.print_job());
    EXPECT_EQ(prints->last().layout.toLower(), "tifaktc");
    const QString text = prints->last_text();
    // The DIC caption was stored with spaces on both sides, yet the print shows it with a single
    // space before the number.
    for (const char* expected : {"FAKTÚRA", "ODBERATEĽ:", "IČ DPH: CZ25596641"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

TEST_F(IssuingTest, ATemplatesLayoutIsMadeFromTheBaseOnceAndThenPrintsItsDocuments) {
    Table& patterns = kh.table(FAKTVZ::table);
    Row pattern = patterns.blank().set(FAKTVZ::OZNFAK, "Slovensky").set(FAKTVZ::FAKTFRX, "SK");
    invoice_patterns::fill_czech(kh, pattern);
    invoice_patterns::store(kh, pattern);

    // The suffix is trimmed, so " SK " and "SK" lead to the same file, which is the base layout's
    // name with the suffix added.
    const QString path = invoice_patterns::layout_to_edit(kh, " SK ");
    EXPECT_EQ(QFileInfo(path).fileName(), "TIFAKTCSK.FRX");
    ASSERT_TRUE(QFile::exists(path));
    // A change made in the designer is kept: the next edit opens the same file.
    const QDateTime written = QFileInfo(path).lastModified();
    EXPECT_EQ(invoice_patterns::layout_to_edit(kh, "SK"), path);
    // A new QFileInfo is built for this check, because an existing one may answer from its cache.
    // An equal time shows that the file was not copied from the base again.
    EXPECT_EQ(QFileInfo(path).lastModified(), written);

    TiskFa document = fill_invoice();
    document.doc.set(OPISY::ONAPJAZYK, own_type_base + pattern[FAKTVZ::CISVZ]);
    EXPECT_EQ(layout_choices(kh, document.print_job()).front().path, path);
    // Without a suffix the base layout itself is the one edited.
    EXPECT_EQ(QFileInfo(invoice_patterns::layout_to_edit(kh, "")).fileName(), "TIFAKTC.FRX");
}

TEST_F(IssuingTest, AStagedInvoiceIsPrePostedByThePriceListAccounts) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::UCTFAKT, true));
    Table& prices = kh.table(CCENIK::table);
    prices.append(prices.blank().set(CCENIK::CCIS, 7).set(CCENIK::CNAR, "Služba").set(CCENIK::CUCET, 60200));
    TiskFa document(kh);
    document.doc.set(OPISY::ONA1, "Odběratel");
    line(document.zbozi, 1, 600, 21);
    Row first = document.zbozi.read(1);
    // ZCIS ties this line to the price list item with account 60200. The line of 400 has no item
    // and has to be posted to the default account.
    document.zbozi.update(first.set(ZCIS, 7));
    line(document.zbozi, 1, 400, 21);
    const IssuedSave saved = document.uloz();
    ASSERT_TRUE(saved.wants_posting);
    Faktura proposed(kh);
    ASSERT_TRUE(propose_staged_posting(kh, proposed, document.doc[OPISY::ID], document.zbozi, false));
    // The proposal is stored and then loaded again by the document's ID, so the lines compared are
    // those that were saved. The local name staged hides the fixture's method of that name in this
    // test.
    ASSERT_TRUE(proposed.uloz());
    Faktura staged(kh);
    ASSERT_TRUE(staged.nacti(document.doc[OPISY::ID]));
    const QStringList lines = as_text(staged.doklad);
    ASSERT_EQ(lines.size(), 4) << lines.join(", ").toStdString();
    EXPECT_TRUE(lines[0].endsWith("MD 1210"));
    EXPECT_TRUE(lines[1].endsWith("Dal 210"));
    // The two revenues of 600 and 400 stay apart because their accounts come from different
    // places. With the VAT of 210 they balance the 1 210 on the MD side.
    EXPECT_EQ(lines[2], "60200 Dal 600");
    EXPECT_TRUE(lines[3].endsWith("Dal 400"));
}

TEST_F(IssuingTest, ADeductedAdvanceIsClearedOnlyWhenTheInvoiceAmountWasLoweredByIt) {
    // 2 300 at 21 % and 500 at 15 % less an advance of 1 000 + 210 that its own tax document taxed.
    for (const bool deducts : {true, false}) {
        kh.save_only_row(DODF::table, kh.dodf().set(DODF::UCTFAKT, true).set(DODF::DODECTZ, deducts));
        TiskFa document = fill_invoice(1000);
        ASSERT_TRUE(document.uloz().wants_posting);
        Faktura proposed(kh);
        ASSERT_TRUE(propose_staged_posting(kh, proposed, document.doc[OPISY::ID], document.zbozi, false));
        const QStringList lines = as_text(proposed.doklad.lines.rows());
        // Both variants balance. With the deduction, 2 148 + 1 000 = 75 + 273 + 2 800. Without it,
        // 3 358 = 75 + 273 + 3 010, where 3 010 is the 2 800 of goods plus the 210 by which the
        // advance lowered the VAT line.
        if (deducts)
            EXPECT_THAT(lines, testing::ElementsAre("31100 MD 2148", "34321 Dal 75", "34322 Dal 273", "32400 MD 1000",
                                                    "60200 Dal 2800"));
        else // The advance stays in the amount and is settled with it in the ledger.
            EXPECT_THAT(lines,
                        testing::ElementsAre("31100 MD 3358", "34321 Dal 75", "34322 Dal 273", "60200 Dal 3010"));
    }
}

}
}
