/*
 * Checks penalty and VAT correction documents from the arithmetic of one row up to a save shared
 * by two stations. Rows are found by vyhledat_fa or built by hand, computed by prepoc_radek and
 * appended to fakt1; uloz then totals them into the document, writes them to OPISY_FA and marks or
 * stages the receivable. The later tests open the same document twice, so that a save meets rows
 * changed since it was loaded.
 */
#include "dictionary/dodf.h"
#include "dictionary/fakturyr.h"
#include "dictionary/opisy_fa.h"
#include "issuing/invoice_rows.h"
#include "issuing/tisk_fa.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

TEST(PenaltyRows, EachKindOfSanctionChargesWholeCrowns) {
    struct Case {
        int kind;
        Decimal paid;
        int days;
        Decimal rate;
        Decimal penalty;
    };
    // Kinds 0 to 2 take a percentage of the paid amount, per day, per 30 days and per 365 days:
    // 20000 at 1 % for 10 days is 66.67, charged as 67. Kinds 3 to 5 charge a fixed sum over the
    // same periods and need no amount: 5 days at 0.5 is 2.5, which rounds up to 3. Zero or
    // negative days charge nothing.
    for (const Case& c : {Case{0, 10000, 15, 0.05_d, 75}, Case{1, 20000, 10, 1, 67}, Case{2, 10000, 30, 8.05_d, 66},
                          Case{3, 0, 5, 0.5_d, 3}, Case{4, 0, 45, 300, 450}, Case{5, 0, 100, 1000, 274},
                          Case{0, 10000, 0, 1, 0}, Case{0, 10000, -3, 1, 0}})
        EXPECT_EQ(penalty_of(c.kind, c.paid, c.days, c.rate), c.penalty) << c.kind << " " << c.days;
}

TEST(PenaltyRows, ARowKeepsTheThreeDecimalsOfItsRate) {
    MemoryRows rows{FAKT1::columns};
    Row row = rows.blank()
                  .set(FAKT1::VYBER, true)
                  .set(FAKT1::DATFA, Date(2014, 1, 1))
                  .set(FAKT1::D_UHRADY, Date(2014, 5, 11))
                  .set(FAKT1::C_UHRADY, 100000);
    // 1 January to 11 May 2014 is 130 days, and 100000 at 0.025 % a day is 25, so the penalty is
    // 3250. A rate rounded to 0.03 would give 3900.
    prepoc_radek(row, 0, 0.025_d, true);
    EXPECT_EQ(row[FAKT1::DNU_PO], 130);
    EXPECT_EQ(row[FAKT1::PROC_PEN], 0.025_d);
    EXPECT_EQ(row[FAKT1::PENALE], 3250);
    // The dates and the paid amount stay in the row, so the zero comes from the cleared selection
    // alone.
    row.set(FAKT1::VYBER, false);
    prepoc_radek(row, 0, 0.025_d, false);
    EXPECT_EQ(row[FAKT1::PENALE], 0);
}

TEST(CorrectionRows, TheUnpaidShareFollowsTheSignOfTheInvoice) {
    struct Case {
        Decimal amount, open, share;
    };
    // The share is a percentage of the invoice amount: 1 open of 3 gives 33.33. An invoice of zero
    // counts as wholly unpaid, which also avoids a division by zero. For a negative invoice the
    // open amount is negative too, and -1500 open of -1210 is held at 100.
    for (const Case& c : {Case{12100, 6050, 50}, Case{12100, 12100, 100}, Case{12100, 0, 0}, Case{0, 0, 100},
                          Case{3, 1, 33.33_d}, Case{-1210, -605, 50}, Case{-1210, -1500, 100}, Case{-1210, 0, 0}})
        EXPECT_EQ(unpaid_share(c.amount, c.open), c.share) << c.amount.to_string().toStdString();
}

struct SpecialDocumentTest : PostingTest {
    Row booked(const QString& id) { return stored(id); }
};

TEST_F(SpecialDocumentTest, APenaltyInvoiceChargesTheChosenRowsAndMarksTheirInvoices) {
    // With DULOZFP off, the save below reports the penalty invoice as stored but not staged.
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DULOZFP, false));
    const QString first = invoice("OF", 10000);
    const QString second = invoice("OF", 20000);
    // The search below goes by this ICOFA value, so both invoices need it before vyhledat_fa can
    // offer them.
    for (const QString& id : {first, second})
        change(FAKTURY::table, FAKTURY::ID, id, [](Row& row) { row.set(FAKTURY::ICOFA, 12345678); });
    TiskFa document(kh);
    EXPECT_EQ(vyhledat_fa(kh, document.fakt1, 12345678, 0, 1).size(), 2u);
    document.prazdna(issued_kind::penalty);
    document.doc.set(OPISY::ONA1, "Odběratel").set(OPISY::DR_SANKCE, 0).set(OPISY::PROC_PEN, 0.05_d);
    // The days late are turned into a payment date, from which prepoc_radek derives them again. At
    // 0.05 % a day, 10000 over 15 days gives 75 and 20000 over 10 days gives 100, the 175 expected
    // as the document's total.
    for (const auto& [id, days] : {std::pair{first, 15}, std::pair{second, 10}}) {
        Row row = document.fakt1.blank()
                      .set(FAKT1::ID, id)
                      .set(FAKT1::VYBER, true)
                      .set(FAKT1::DATFA, Date(2014, 1, 10))
                      .set(FAKT1::D_UHRADY, Date(2014, 1, 10) + days)
                      .set(FAKT1::C_UHRADY, booked(id)[FAKTURY::CASFA]);
        prepoc_radek(row, 0, 0.05_d, true);
        document.fakt1.append(row);
    }
    // A blank row at the end must not be saved: OPISY_FA holds two rows afterwards, not three.
    document.fakt1.append(document.fakt1.blank());
    const IssuedSave saved = document.uloz();
    ASSERT_TRUE(saved.stored);
    EXPECT_FALSE(saved.staged);
    EXPECT_EQ(document.doc[OPISY::OCASTKA], 75 + 100);
    EXPECT_EQ(kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, document.doc[OPISY::ID]).size(), 2u);
    EXPECT_TRUE(booked(first)[FAKTURY::PENFA]);
    EXPECT_TRUE(booked(second)[FAKTURY::PENFA]);
    // Neither is offered again.
    EXPECT_TRUE(vyhledat_fa(kh, document.fakt1, 12345678, 0, 1).empty());
}

TEST_F(SpecialDocumentTest, WithPaymentDatesEachPaymentInThemIsARow) {
    const QString id = invoice("OF", 10000);
    change(FAKTURY::table, FAKTURY::ID, id, [](Row& row) { row.set(FAKTURY::ICOFA, 12345678); });
    ASSERT_TRUE(pair(bank(10000), id));
    MemoryRows rows{FAKT1::columns};
    const Date paid_on = stored(id)[FAKTURY::ZPLFA];
    // The date range includes both of its ends, so a range of the single payment day finds the
    // payment, and one that starts a day later finds nothing. The row comes back already selected,
    // with the amount, date and payment method of the payment itself.
    const std::vector<Row> found = vyhledat_fa(kh, rows, 12345678, 0, 0.05_d, PaymentDates{paid_on, paid_on});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0][FAKT1::VYBER]);
    EXPECT_EQ(found[0][FAKT1::C_UHRADY], 10000);
    EXPECT_EQ(found[0][FAKT1::ZP_UHRADY], "BA");
    EXPECT_EQ(found[0][FAKT1::D_UHRADY], paid_on);
    EXPECT_TRUE(vyhledat_fa(kh, rows, 12345678, 0, 0.05_d, PaymentDates{paid_on + 1, paid_on + 30}).empty());
}

TEST_F(SpecialDocumentTest, AVatCorrectionStagesTheVatItTakesBack) {
    TiskFa document(kh);
    document.prazdna(issued_kind::correction);
    document.doc.set(OPISY::ONA1, "Dlužník");
    // The two VAT amounts add up to the document total of 310. They are staged with the opposite
    // sign, as -100 and -210, while ZALFA carries +310.
    document.fakt1.append(document.fakt1.blank()
                              .set(FAKT1::CISFA, 1)
                              .set(FAKT1::ZBYFA, 1)
                              .set(FAKT1::DPH_OPR1, 100)
                              .set(FAKT1::DPH_OPR2, 210));
    document.fakt1.append(document.fakt1.blank());
    ASSERT_TRUE(document.uloz().staged);
    EXPECT_EQ(document.doc[OPISY::OCASTKA], 310);
    // The staged row is found by the document's own ID and read through the FAKTURY fields, so
    // both tables must share these column names.
    const Row staged = *kh.table(FAKTURYR::table).find(FAKTURYR::ID, document.doc[OPISY::ID]);
    EXPECT_EQ(staged[FAKTURY::DANFA1], -100);
    EXPECT_EQ(staged[FAKTURY::DANFA2], -210);
    EXPECT_EQ(staged[FAKTURY::ZALFA], 310);
    EXPECT_EQ(staged[FAKTURY::CASFA], 0);
    EXPECT_EQ(kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, document.doc[OPISY::ID]).size(), 1u);

    TiskFa after_payment(kh);
    after_payment.prazdna(issued_kind::correction);
    // With OTYP 2 the VAT comes from the document's own ODAN1 and ODAN2, and no rows are added.
    // The signs are the reverse of the first case: the VAT is staged as positive and the total is
    // -310.
    after_payment.doc.set(OPISY::OTYP, 2).set(OPISY::ODAN1, 100).set(OPISY::ODAN2, 210);
    ASSERT_TRUE(after_payment.uloz().staged);
    EXPECT_EQ(after_payment.doc[OPISY::OCASTKA], -310);
    const Row paid = *kh.table(FAKTURYR::table).find(FAKTURYR::ID, after_payment.doc[OPISY::ID]);
    EXPECT_EQ(paid[FAKTURY::DANFA2], 210);
    EXPECT_EQ(paid[FAKTURY::ZALFA], -310);
}

TEST_F(SpecialDocumentTest, AVatCorrectionsRowsThatAnotherStationChangedAreNotWrittenOverUnasked) {
    TiskFa document(kh);
    document.prazdna(issued_kind::correction);
    document.doc.set(OPISY::ONA1, "Dlužník");
    document.fakt1.append(document.fakt1.blank().set(FAKT1::CISFA, 7).set(FAKT1::ZBYFA, 1).set(FAKT1::DPH_OPR1, 100));
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[OPISY::ID];
    const auto other = second_station();
    // Stands for a complete edit at the other station: load, change row 1, save. A fatal assertion
    // in here leaves only the lambda, and the test goes on.
    const auto correct_there = [&](const Decimal& vat) {
        TiskFa there(other->kh);
        ASSERT_TRUE(there.nacti(id));
        Row row = there.fakt1.read(1);
        there.fakt1.update(row.set(FAKT1::DPH_OPR1, vat));
        ASSERT_TRUE(there.uloz().stored);
    };
    const auto stored_vat = [&] {
        return kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, id).front()[OPISY_FA::DPH_OPR1];
    };
    TiskFa here(kh);
    // This must be loaded before the other station's correction, so that the window starts from
    // 100 while the table moves on to 120. The save can then tell a row changed there from one
    // changed here.
    ASSERT_TRUE(here.nacti(id));
    correct_there(120);

    // Only the customer's name changes here, yet the rows here are the old ones: the row that only the other station
    // corrected is kept without asking.
    here.doc.set(OPISY::ONA1, "Dlužník s.r.o.");
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(stored_vat(), 120);
    EXPECT_EQ(here.fakt1.read(1)[FAKT1::DPH_OPR1], 120);
    EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONA1], "Dlužník s.r.o.");

    // Where both corrected the row, it is asked about; while the question stands, the other station corrects it once
    // more, which is asked about again.
    correct_there(130);
    Row row = here.fakt1.read(1);
    // The window was left at 120 by the last save, so 130 in the table and 150 here are both
    // changes, and the save has to ask.
    here.fakt1.update(row.set(FAKT1::DPH_OPR1, 150));
    // The flag is cleared before the nested save, so the hook acts on the first message only. The
    // Yes was given for a stored 130; as 140 is stored by then, it does not count for the new
    // value and a second question follows.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (std::exchange(once, false))
            correct_there(140);
    };
    prompts
        .will_answer(Answer::Yes,
                     "Faktura 7: uloženo „1,00 130,00 0,00 - - - 0,00 7“, zde „1,00 150,00 0,00 - - - 0,00 7“")
        .will_answer(Answer::No, "Faktura 7: uloženo „1,00 140,00 0,00 - - - 0,00 7“");
    EXPECT_FALSE(here.uloz().stored);
    // The hook refers to locals of this test and would act on later messages too, so it is removed
    // as soon as the save returns.
    prompts.while_shown = {};
    EXPECT_EQ(stored_vat(), 140);
    EXPECT_EQ(here.fakt1.read(1)[FAKT1::DPH_OPR1], 140);
    // The No stored nothing and brought 140 into the window, so this save finds both sides equal
    // and goes through without a question.
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_EQ(stored_vat(), 140);
}

TEST_F(SpecialDocumentTest, NoKeepsTheOtherStationsInvoiceRowAndTheUsersOtherRowsInTheWindow) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DULOZFP, false));
    const QString first = invoice("OF", 10000);
    const QString second = invoice("OF", 20000);
    // The symbols 7 and 8 tell the rows apart in the question, which names the invoice by its
    // CISFA.
    for (const auto& [invoice_id, symbol] : {std::pair{first, 7}, std::pair{second, 8}})
        change(FAKTURY::table, FAKTURY::ID, invoice_id, [&](Row& row) { row.set(FAKTURY::CISFA, symbol); });
    const auto other = second_station();
    for (const QString& kind : {issued_kind::correction, issued_kind::penalty}) {
        SCOPED_TRACE(kind.toStdString());
        // Both kinds go through the same steps; only the column holding the amount differs.
        const Field<Decimal>& amount = kind == issued_kind::penalty ? FAKT1::PENALE : FAKT1::DPH_OPR1;
        TiskFa document(kh);
        document.prazdna(kind);
        document.doc.set(OPISY::ONA1, "Dlužník");
        for (const QString& invoice_id : {first, second})
            document.fakt1.append(document.fakt1.blank()
                                      .set(FAKT1::ID, invoice_id)
                                      .set(FAKT1::CISFA, booked(invoice_id)[FAKTURY::CISFA])
                                      .set(FAKT1::VYBER, true)
                                      .set(FAKT1::ZBYFA, 1)
                                      .set(amount, 100));
        ASSERT_TRUE(document.uloz().stored);
        const QString id = document.doc[OPISY::ID];
        const auto correct_there = [&](const Decimal& value) {
            TiskFa there(other->kh);
            ASSERT_TRUE(there.nacti(id));
            Row row = there.fakt1.read(1);
            there.fakt1.update(row.set(amount, value));
            ASSERT_TRUE(there.uloz().stored);
        };
        // The amount of the invoice's row in the window here, and as stored.
        const auto typed = [&](const TiskFa& editor, const QString& invoice_id) {
            const auto row = editor.fakt1.first([&](const Row& row) { return row[FAKT1::ID] == invoice_id; });
            return row ? std::optional((*row)[amount]) : std::nullopt;
        };
        const auto stored_amount = [&](const QString& invoice_id) {
            const auto row = kh.table(OPISY_FA::table).first([&](const Row& row) {
                return row[OPISY_FA::ID_FA] == id && row[OPISY_FA::ID_FAKT] == invoice_id;
            });
            // The field belongs to FAKT1 but the row comes from OPISY_FA, so the value is read by
            // column name, which must be the same in both.
            return row ? std::optional(row->value(amount.name).to_decimal()) : std::nullopt;
        };
        TiskFa here(kh);
        ASSERT_TRUE(here.nacti(id));
        correct_there(120);

        // Here the name and both rows change; while the question about the first one stands, the other
        // station corrects it once more. "Ne" brings its row as stored now and keeps the rest as typed here.
        here.doc.set(OPISY::ONA1, "Dlužník s.r.o.");
        Row mine = here.fakt1.read(1);
        here.fakt1.update(mine.set(amount, 110));
        Row row = here.fakt1.read(2);
        here.fakt1.update(row.set(amount, 250));
        prompts.while_shown = [&, once = true](const Message&) mutable {
            if (std::exchange(once, false))
                correct_there(130);
        };
        prompts.will_answer(Answer::No, "Faktura 7: uloženo");
        // Row 1 was loaded as 100, is 120 in the table when the question appears and 130 when it
        // is answered. No must bring the 130, not the 120 that was shown, and leave the 250 in row
        // 2 and the new name untouched.
        EXPECT_FALSE(here.uloz().stored);
        prompts.while_shown = {};
        EXPECT_EQ(here.fakt1.record_count(), 2);
        EXPECT_EQ(typed(here, first), Decimal(130));
        EXPECT_EQ(typed(here, second), Decimal(250));
        EXPECT_EQ(here.doc[OPISY::ONA1], "Dlužník s.r.o.");

        // The window now agrees with the table on row 1, so the second attempt stores the user's
        // other changes without a new conflict.
        ASSERT_TRUE(here.uloz().stored) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(stored_amount(first), Decimal(130));
        EXPECT_EQ(stored_amount(second), Decimal(250));
        EXPECT_EQ(kh.table(OPISY::table).find(OPISY::ID, id).value()[OPISY::ONA1], "Dlužník s.r.o.");
    }
}

}
}
