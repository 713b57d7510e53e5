#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "dictionary/platby.h"
#include "invoices/staged_entry.h"
#include "invoices/staging.h"
#include "issuing/pre_posting.h"
#include "issuing/tisk_fa.h"
#include "posting/banka.h"
#include "posting/dd_pl.h"
#include "posting/kinds.h"
#include "support/books_check.h"
#include "support/posting_fixture.h"
#include "support/sample_firm.h"

namespace vorn {
namespace {

/// An advance, its payment by bank with the tax document for it, and the final invoice that deducts it, on the
/// sample firm, as a VAT payer's bookkeeper does them one after another. The final invoice is posted as it is saved,
/// or by "účtovat" in the list of invoices to be booked.
struct AdvanceChain : PostingTest, testing::WithParamInterface<bool> {
    bool posts_at_saving() const { return GetParam(); }

    AdvanceChain() {
        fill_sample_firm(*this);
        kh.save_only_row(DODF::table, kh.dodf().set(DODF::UCTFAKT, posts_at_saving()).set(DODF::DULOZF, true));
        // What the sample firm left staged is booked first.
        book_staged();
    }

    static constexpr qint64 customer = 102;

    void address(TiskFa& document) {
        const Row partner = *kh.table(AFM::table).find(AFM::FCIS, customer);
        document.doc.set(OPISY::OCFM, customer).set(OPISY::ONA1, partner[AFM::FNA1]);
    }
    /// Books what the issued staging list holds.
    void book_staged() {
        Staging staging(kh, *staging_mode("O"));
        EXPECT_TRUE(staging.ulozfa(false).completed);
    }
    Row booked(qint64 symbol) {
        for (const Row& invoice : kh.table(FAKTURY::table).find_all(FAKTURY::CISFA, symbol))
            if (invoice[FAKTURY::SMEFA] == invoice_side::issued)
                return invoice;
        ADD_FAILURE() << "no invoice " << symbol;
        return kh.table(FAKTURY::table).blank();
    }
    /// MD less Dal of the account in the journal.
    Decimal balance(int account) {
        Decimal sum;
        kh.table(HLAKNIF::table).scan([&](const Row& line) {
            if (line[HLAKNIF::UCET] == account)
                sum += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        });
        return sum;
    }
};

INSTANTIATE_TEST_SUITE_P(Postings, AdvanceChain, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AtSaving" : "InTheList"; });

TEST_P(AdvanceChain, TheFinalInvoiceClearsTheAdvanceAndPostsTheRevenueWhole) {
    const Decimal revenue_before = balance(60200);
    const Decimal vat_before = balance(34322);

    // The advance invoice: 10 000 and 21 % asked for, 12 100.
    TiskFa advance(kh);
    advance.prazdna(issued_kind::advance);
    address(advance);
    advance.doc.set(OPISY::OCASTKA, 12'100);
    advance.zal_zaklad = 10'000;
    advance.zal_dph = 2'100;
    advance.zal_saz = 21;
    ASSERT_TRUE(advance.uloz().staged);
    const qint64 advance_symbol = advance.doc[OPISY::CIS];
    book_staged();
    const Row advance_invoice = booked(advance_symbol);
    ASSERT_TRUE(advance_invoice[FAKTURY::ZALOHOVA]);
    EXPECT_EQ(advance_invoice[FAKTURY::ANUFA], 32400);

    // Its payment by bank is an item of type D, taxed at the basic rate, against the advance's account. The
    // statement names the payer only.
    Banka item(kh);
    item.cvupl3 = 2;
    item.set(PLATBY::BANPL, "B1")
        .set(PLATBY::DATPL, Date(2014, 1, 20))
        .set(PLATBY::CISPL, advance_symbol)
        .set(PLATBY::ADRPL, "STAVEBNI DRUZSTVO")
        .set(PLATBY::CASPL, 12'100)
        .set(PLATBY::CASPLM, 12'100)
        .set(PLATBY::TYPPL, payment_type::tax_document)
        .set(PLATBY::DDDPL, "B6")
        .set(PLATBY::CASPL2, 10'000)
        .set(PLATBY::DANPL2, 2'100);
    ASSERT_TRUE(item.uloz());
    ASSERT_TRUE(item.uctovat({}, Assignment{advance_invoice[FAKTURY::ANUFA]}));
    EXPECT_THAT(as_text(item.doklad.lines.rows()),
                testing::ElementsAre("22100 MD 12100", "34322 Dal 2100", "32400 Dal 10000"));
    item.post(zamkni_hkf(kh, {Book::Bank}), item.amount());

    // Its tax document names the invoice's customer whole, and is not issued before the payment came.
    const Row payment = stored(item.id());
    Row document = dd_pl_of(kh, payment);
    EXPECT_EQ(document[DD_PL::AFM_FCIS], customer);
    EXPECT_EQ(document[DD_PL::AFM_FNA1], "Stavební družstvo Beroun");
    EXPECT_EQ(document[DD_PL::AFM_FICO], 25'000'102);
    EXPECT_EQ(document[DD_PL::AFM_FDIC], "CZ25000102");
    EXPECT_EQ(document[DD_PL::DUZP], Date(2014, 1, 20));
    EXPECT_EQ(document[DD_PL::DVYST], Date(2014, 1, 20)) << "the working date is the 15th";
    EXPECT_EQ(document[DD_PL::DAN2], 2'100);
    ASSERT_TRUE(store_dd_pl(kh, payment, document));
    EXPECT_EQ(stored(item.id())[PLATBY::CFMPL], customer);

    // The final invoice of 20 000 and 21 % deducts the advance, whose VAT was paid with its tax document.
    TiskFa final_invoice(kh);
    address(final_invoice);
    final_invoice.zbozi.append(final_invoice.zbozi.blank()
                                   .set(ZBOZI::ZNAZ, "Montáž hal")
                                   .set(ZBOZI::ZMNO, 1)
                                   .set(ZBOZI::ZCEN, 20'000)
                                   .set(ZBOZI::ZSAZ, 21));
    final_invoice.zbozi.append(final_invoice.zbozi.blank()
                                   .set(ZBOZI::ZNAZ, "Záloha")
                                   .set(ZBOZI::ZCEN, -10'000)
                                   .set(ZBOZI::ZSAZ, 21)
                                   .set(ZBOZI::ZCASTKA, -12'100)
                                   .set(ZBOZI::ZCASTKAB, -10'000)
                                   .set(ZBOZI::ZALOHA, "Z"));
    const IssuedSave saved = final_invoice.uloz();
    ASSERT_TRUE(saved.staged) << saved.message.toStdString();
    EXPECT_EQ(saved.wants_posting, posts_at_saving());
    const QString id = final_invoice.doc[OPISY::ID];
    const auto expected = testing::ElementsAre("31100 MD 12100", "34322 Dal 2100", "32400 MD 10000", "60200 Dal 20000");
    if (posts_at_saving()) {
        Faktura proposed(kh);
        ASSERT_TRUE(propose_staged_posting(kh, proposed, id, final_invoice.zbozi, false));
        EXPECT_THAT(as_text(proposed.doklad.lines.rows()), expected);
        ASSERT_TRUE(proposed.uloz());
    } else {
        StagedEntry entry(kh, *staging_mode("O"), id);
        ASSERT_TRUE(entry.faktura.uctovat());
        EXPECT_THAT(as_text(entry.faktura.doklad.lines.rows()), expected);
        entry.faktura.set(FAKTURY::ZUCFA, true);
        ASSERT_EQ(entry.uloz(), StagedEntry::Outcome::Closes);
    }
    book_staged();

    EXPECT_EQ(balance(32400), 0);
    EXPECT_EQ(balance(60200) - revenue_before, -20'000);
    // The VAT of the whole supply, half with the payment and half with the final invoice.
    EXPECT_EQ(balance(34322) - vat_before, -4'200);
    EXPECT_TRUE(books_are_true(kh));
}

}
}
