/*
 * Follows prepared items from typed lines to a billed invoice. recompute prices a line, store
 * writes it to VSTUP under a customer and a proforma number, and groups and invoice_lines offer
 * what is not yet billed. From there an item is marked by the invoice's save, taken back into the
 * entry by reload or deleted by remove. Since two stations may hold the same items, these steps
 * check the table again instead of relying on the list they were given.
 */
#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "dictionary/fakturyr.h"
#include "dictionary/opisy.h"
#include "dictionary/vstup.h"
#include "issuing/invoicing_preparation.h"
#include "issuing/tisk_fa.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace ZBOZI;
namespace prep = invoicing_preparation;

struct InvoicingPreparationTest : PostingTest {
    InvoicingPreparationTest() {
        Table& partners = kh.table(AFM::table);
        partners.append(partners.blank()
                            .set(AFM::FCIS, 7)
                            .set(AFM::FNA1, "Stavební společnost Dvořák a synové, spol. s r.o.")
                            .set(AFM::FOBE, "Brno"));
    }
    MemoryRows entry(std::initializer_list<std::tuple<const char*, Decimal, Decimal>> lines) {
        MemoryRows rows{ZBOZI::columns};
        for (const auto& [name, quantity, price] : lines) {
            Row line = rows.blank().set(ZNAZ, QString(name)).set(ZMNO, quantity).set(ZCEN, price).set(ZSAZ, 21);
            // The default rules treat prices as being without VAT, so 2 at 100 gives 200 net and
            // 242 gross at 21 %.
            prep::recompute(line, PricingRules{});
            rows.append(line);
        }
        return rows;
    }
    /// "name quantity billed-by", in record order, deleted ones left out.
    QStringList items() {
        QStringList found;
        // The first number is ZCIS, the proforma number given to store, and the second is FAKTURA.
        // The word "billed" depends on ZSOU alone, since items stored under a proforma have a
        // number in FAKTURA without being billed.
        for (const Row& item : kh.table(VSTUP::table).rows())
            found << item[VSTUP::ZNAR] + " " + QString::number(item[VSTUP::ZCIS]) + "/" +
                         QString::number(item[VSTUP::FAKTURA]) + (item[VSTUP::ZSOU] ? " billed" : "");
        return found;
    }
};

TEST_F(InvoicingPreparationTest, EntryLinesAreComputedByHowPricesAreTyped) {
    struct Case {
        bool with_vat;
        Decimal quantity, price;
        Decimal base, gross;
    };
    // A quantity of zero is priced as one piece, so 50 gives 50 net and 60.50 gross. With prices
    // including VAT the net amount is worked back: 121 / 1.21 is 100.
    for (const Case& c : {Case{true, 1, 121, 100, 121}, Case{false, 3, 10, 30, 36.30_d},
                          Case{false, 0, 50, 50, 60.50_d}, Case{true, 0, 60.50_d, 50, 60.50_d}}) {
        PricingRules rules;
        rules.prices_with_vat = c.with_vat;
        // An advance mark taken from the price list changes nothing here.
        Row line = MemoryRows(ZBOZI::columns).blank().set(ZMNO, c.quantity).set(ZCEN, c.price).set(ZSAZ, 21);
        line.set(ZALOHA, "Z");
        prep::recompute(line, rules);
        EXPECT_EQ(line[ZCASTKAB], c.base) << c.price.to_text().toStdString();
        EXPECT_EQ(line[ZCASTKA], c.gross) << c.price.to_text().toStdString();
    }
}

TEST_F(InvoicingPreparationTest, StoringsFormGroupsThatAnInvoiceTakesAndMarksBilled) {
    // A line with only a quantity or only a price is stored; an empty one is not.
    EXPECT_EQ(prep::store(kh, 7, 0, entry({{"cihly", 2, 100}, {"", 0, 0}, {"", 3, 0}})), 2);
    EXPECT_EQ(prep::store(kh, 7, 0, entry({{"malta", 1, 50}})), 1);
    EXPECT_EQ(prep::store(kh, 7, 3001, entry({{"písek", 1, 10}})), 1);
    EXPECT_EQ(prep::store(kh, 0, 0, entry({{"bez odběratele", 1, 1}})), 1);
    EXPECT_TRUE(prep::has_unbilled(kh));

    // There is one group for each pair of customer and proforma number, ordered by customer first:
    // 0/0, 7/0 and 7/3001. The two storings for 7/0 share a group.
    const std::vector<Row> groups = prep::groups(kh).rows();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0][SUMVSTUP::ZCFM], 0);
    EXPECT_EQ(groups[1][SUMVSTUP::ZCFM], 7);
    EXPECT_EQ(groups[1][SUMVSTUP::ZCIS], 0);
    EXPECT_EQ(groups[1][SUMVSTUP::FNA1], "Stavební společnost Dvořák a s") << "cut to thirty";
    EXPECT_EQ(groups[1][SUMVSTUP::FOBE], "Brno");
    EXPECT_EQ(groups[2][SUMVSTUP::ZCIS], 3001);

    // Both storings without a proforma come as one invoice's lines, priced by the invoice.
    TiskFa invoice(kh);
    const std::vector<Row> lines = prep::invoice_lines(kh, 7, 0, invoice);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][ZNAZ], "cihly");
    EXPECT_EQ(lines[0][ZCASTKAB], 200);
    EXPECT_EQ(lines[1][ZMNO], 3);
    EXPECT_EQ(lines[2][ZNAZ], "malta");

    // The invoice marks the items its lines came from: not the one whose line was deleted, nor one stored meanwhile.
    MemoryRows invoiced(ZBOZI::columns);
    for (const Row& line : lines)
        invoiced.append(line);
    invoiced.remove(invoiced.read(2));
    EXPECT_EQ(prep::store(kh, 7, 0, entry({{"vápno", 1, 20}})), 1);
    EXPECT_TRUE(prep::mark_billed(kh, {7, 0}, invoiced, 214005).is_stored());
    EXPECT_EQ(items(), QStringList({"cihly 0/214005 billed", " 0/0", "malta 0/214005 billed", "písek 3001/3001",
                                    "bez odběratele 0/0", "vápno 0/0"}));
    // Group 7/0 is still there because the unnamed item and the one stored later are unbilled.
    EXPECT_EQ(prep::groups(kh).record_count(), 3);
}

TEST_F(InvoicingPreparationTest, ReloadAndDeleteTakeOnlyItemsThatAreStillTheCustomers) {
    prep::store(kh, 7, 3001, entry({{"cihly", 2, 100}, {"malta", 1, 50}, {"písek", 1, 10}}));
    prep::store(kh, 8, 0, entry({{"cizí", 1, 1}}));
    MemoryRows listed = prep::stored_items(kh, 7);
    ASSERT_EQ(listed.record_count(), 3);
    EXPECT_EQ(listed.read(1)[ULOZENO::ZCIS], 3001);
    EXPECT_EQ(listed.read(1)[ULOZENO::ZCASTKA], 242);

    // The list of customer 7 is used while another customer is chosen: nothing of it moves.
    EXPECT_TRUE(prep::reload(kh, 8, listed.rows(), PricingRules{}).empty());
    EXPECT_EQ(prep::remove(kh, 8, listed.rows()), 0);
    Row gone = listed.read(3);
    // PRECN holds the item's place in the table. The change is made to a copy of the row, so the
    // list itself stays as it was for the calls below.
    gone.set(ULOZENO::PRECN, 99);
    EXPECT_EQ(prep::remove(kh, 7, {gone}), 0) << "a place beyond the table";

    EXPECT_EQ(prep::remove(kh, 7, {listed.read(2)}), 1);
    // The list is the old one and still names the deleted item, which reload skips. The items it
    // returns leave the table, so only the other customer's item remains.
    const std::vector<Row> back = prep::reload(kh, 7, listed.rows(), PricingRules{});
    ASSERT_EQ(back.size(), 2u) << "the deleted one is not taken again";
    EXPECT_EQ(back[0][ZNAZ], "cihly");
    EXPECT_EQ(back[0][ZCASTKA], 242);
    EXPECT_EQ(back[1][ZNAZ], "písek");
    EXPECT_EQ(items(), QStringList({"cizí 0/0"}));
}

TEST_F(InvoicingPreparationTest, TwoStationsBillingTheSameItemsStoreOneInvoiceAndTheOtherIsToldWhy) {
    prep::store(kh, 7, 0, entry({{"cihly", 2, 100}, {"malta", 1, 50}}));
    // Both stations load the prepared items ("Auto") before either saves.
    const auto load = [](Kh& at) {
        auto invoice = std::make_unique<TiskFa>(at);
        invoice->doc.set(OPISY::OCFM, 7).set(OPISY::ONA1, "Dvořák");
        for (const Row& line : prep::invoice_lines(at, 7, 0, *invoice))
            invoice->zbozi.append(line);
        // This ties the invoice to its group, so that uloz checks and marks the prepared items
        // within the same save.
        invoice->bills_prepared = PreparedGroup{7, 0};
        return invoice;
    };
    // The station is declared before the document opened on it, so it is destroyed after that
    // document.
    const std::unique_ptr<TestStation> other = second_station();
    const std::unique_ptr<TiskFa> there = load(other->kh);
    const std::unique_ptr<TiskFa> here = load(kh);
    const IssuedSave first = there->uloz();
    ASSERT_TRUE(first.stored);
    const qint64 billed_by = first.number;

    // The refusal is decided inside the save and told after it, naming the item; nothing of this save stays.
    const int copies = kh.table(OPISY::table).record_count();
    const int staged = kh.table(FAKTURYR::table).record_count();
    const qint64 offered = here->doc[OPISY::CIS];
    EXPECT_FALSE(here->uloz().stored);
    EXPECT_EQ(prompts.last_text(), "Položku „cihly“ mezitím vyfakturovala jiná stanice fakturou " +
                                       QString::number(billed_by) + ".\nPoložku „malta“ mezitím vyfakturovala jiná " +
                                       "stanice fakturou " + QString::number(billed_by) + ".\nFaktura nebyla uložena.");
    EXPECT_EQ(kh.table(OPISY::table).record_count(), copies);
    EXPECT_EQ(kh.table(FAKTURYR::table).record_count(), staged) << "no second staged receivable";
    EXPECT_EQ(here->doc[OPISY::CIS], offered) << "the window keeps the number it offered";
    EXPECT_TRUE(here->doc[OPISY::ID].trimmed().isEmpty());
    EXPECT_EQ(items(), QStringList({"cihly 0/" + QString::number(billed_by) + " billed",
                                    "malta 0/" + QString::number(billed_by) + " billed"}));

    // An item taken back into the entry at the other station meanwhile is told too; without its line the rest
    // stores.
    prep::store(kh, 7, 0, entry({{"vápno", 1, 20}, {"sádra", 1, 30}}));
    const std::unique_ptr<TiskFa> again = load(kh);
    ASSERT_EQ(again->zbozi.record_count(), 2);
    // Place 2 is "sádra", because the two billed items are no longer listed. Reloading it at the
    // other station removes it from the table while the invoice here still has its line.
    prep::reload(other->kh, 7, {prep::stored_items(other->kh, 7).read(2)}, PricingRules{});
    EXPECT_FALSE(again->uloz().stored);
    EXPECT_EQ(prompts.last_text(),
              "Položku „sádra“ mezitím odebrala z přípravy pro fakturaci jiná stanice.\nFaktura nebyla uložena.");
    again->zbozi.remove(again->zbozi.read(2));
    const IssuedSave rest = again->uloz();
    ASSERT_TRUE(rest.stored);
    // The first two items are the ones billed earlier; after them only "vápno" is left, now billed
    // by this invoice.
    EXPECT_EQ(items().mid(2), QStringList({"vápno 0/" + QString::number(rest.number) + " billed"}));
}

TEST_F(InvoicingPreparationTest, AProformaConfirmedLateNeverSetsTheSeriesBack) {
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAZ, 500));
    TiskFa proforma(kh);
    proforma.prazdna(issued_kind::proforma);
    EXPECT_EQ(proforma.doc[OPISY::CIS], 500);
    // Another station issues two advance invoices meanwhile.
    kh.save_only_row(DODF::table, kh.dodf().set(DODF::DFAZ, 502));

    // The proforma keeps the 500 it took when it was opened. Confirming it would move the counter
    // to 501, but the counter already stands at 502 and must not go down, or numbers already
    // issued would be given out again.
    EXPECT_EQ(prep::store_with_proforma(kh, proforma, 7, entry({{"cihly", 1, 100}})), 1);
    EXPECT_EQ(kh.dodf()[DODF::DFAZ], 502);
    EXPECT_EQ(items(), QStringList({"cihly 500/500"})) << "the items carry the number printed";

    TiskFa next(kh);
    next.prazdna(issued_kind::proforma);
    // This proforma takes 502, the current value, so storing it moves the counter on to 503 as
    // usual.
    prep::store_with_proforma(kh, next, 7, entry({{"malta", 1, 1}}));
    EXPECT_EQ(kh.dodf()[DODF::DFAZ], 503);
}

}
}
