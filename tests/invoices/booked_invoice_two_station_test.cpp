/*
 * Runs the shared two-station edit cases against the correction of a booked invoice, and adds a
 * case in which a second station tries to save while the first is being asked. An adapter lets the
 * cases see two numbered fields, AD1FA and AD2FA, and the reverse-charge bases as numbered lines.
 * One method books the invoice, another opens a correction of it at a given station, and a third
 * reads the tables directly, so results are compared with what was written and not with what an
 * open correction holds.
 */
#include "dictionary/hlaknif.h"
#include "dictionary/pdp_zaz.h"
#include "invoices/booked_invoice.h"
#include "platform/xbase/transaction.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace FAKTURY;

std::vector<int> bases(const ReverseChargeLines& lines) {
    std::vector<int> values;
    for (const ReverseChargeLine& line : lines)
        values.push_back(int(line.zaklad.to_int64()));
    return values;
}

/// A booked received invoice under reverse charge, corrected in full: its two description lines, and its
/// reverse-charge lines of one kind, each base a line's value.
class BookedInvoiceEdit : public StationEdit {
public:
    BookedInvoiceEdit(Kh& kh, const QString& id) : invoice_(kh, id, BookedInvoice::Mode::Correction) {}

    QString field(int which) const override { return invoice_.faktura[which == 0 ? AD1FA : AD2FA]; }
    void set_field(int which, const QString& value) override {
        invoice_.faktura.set(which == 0 ? AD1FA : AD2FA, value);
    }
    std::vector<int> lines() const override { return bases(invoice_.faktura.pdp); }
    void change_line(int place, int value) override { invoice_.faktura.pdp[size_t(place)].zaklad = value; }
    void add_line(int value) override { invoice_.faktura.pdp.push_back({1, value}); }
    // The place must be that of an existing line, and later lines move down by one: taking place 1
    // from 10, 20, 30 leaves 30 at place 1.
    void remove_line(int place) override { invoice_.faktura.pdp.erase(invoice_.faktura.pdp.begin() + place); }
    bool save() override { return invoice_.save_correction(); }

private:
    BookedInvoice invoice_;
};

struct BookedInvoiceCases : TwoStationCases<PostingTest> {
    QString make() override {
        Faktura invoice(kh);
        fill(invoice, "DF", 100);
        invoice.set(DDDFA, "AP").set(PDP_ANO, true).set(AD1FA, "a").set(AD2FA, "b");
        invoice.pdp = {{1, 10}, {1, 20}, {1, 30}};
        EXPECT_TRUE(invoice.uctovat() && invoice.book(zamkni_hkf(kh, {Book::Invoices})));
        return invoice.id();
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<BookedInvoiceEdit>(at, id);
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(FAKTURY::table).find(ID, id).value();
        const ReverseChargeRecords lines(at.table(PDP_ZAZ::table), ReverseChargeRecords::of_invoice, id);
        return {{row[AD1FA], row[AD2FA]}, bases(lines.load())};
    }
    /// No command deletes a booked invoice; it goes here with its journal and reverse-charge lines, as when its
    /// books are replaced.
    void remove(Kh& at, const QString& id) override {
        // The invoice row, its journal lines and its reverse-charge lines go in one transaction.
        // Journal lines are found by DID, which holds the invoice's ID, and storing an empty set
        // clears the reverse-charge lines.
        Transaction transaction(at.session());
        Table& invoices = at.table(FAKTURY::table);
        invoices.remove(invoices.find(ID, id).value());
        Table& journal = at.table(HLAKNIF::table);
        for (const Row& line : journal.find_all(HLAKNIF::DID, id))
            journal.remove(line);
        ReverseChargeRecords(at.table(PDP_ZAZ::table), ReverseChargeRecords::of_invoice, id).store({});
        transaction.commit();
    }
    /// A correction holds the lock of the invoice book from before its question until it has rewritten the journal.
    bool others_save_during_the_question() const override { return false; }
};

TEST_P(BookedInvoiceCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(invoice, BookedInvoiceCases, true);

TEST_F(BookedInvoiceCases, AnotherStationIsRefusedInWordsWhileTheQuestionStands) {
    const QString id = make();
    const std::unique_ptr<StationEdit> here = open(kh, id);
    const auto other = second_station();
    {
        const std::unique_ptr<StationEdit> there = open(other->kh, id);
        there->set_field(0, "T");
        ASSERT_TRUE(there->save());
    }
    here->set_field(0, "Z");
    bool refused = false;
    // The flag lives inside the lambda: exchange gives true for the first message and false after
    // it, so the nested save is tried once however many messages follow.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (!std::exchange(once, false))
            return;
        // Opened only now, this correction starts from the stored "T", so no clash of values is in
        // play and the refusal comes from the lock.
        const std::unique_ptr<StationEdit> there = open(other->kh, id);
        there->set_field(1, "U");
        refused = !there->save();
    };
    prompts.will_answer(Answer::Yes, "AD1FA: uloženo „T“, zde „Z“");
    EXPECT_TRUE(here->save());
    // The hook holds references to locals of this test, so it is taken off before they go out of
    // scope.
    prompts.while_shown = {};
    EXPECT_TRUE(refused);
    EXPECT_TRUE(other->prompts.last_text().startsWith("Soubor FAKTURY má zamčený uživatel"))
        << other->prompts.last_text().toStdString();
    // "Z" won by the answer Yes, and "b" shows that nothing of the refused "U" was written.
    EXPECT_EQ(stored(kh, id).fields, QStringList({"Z", "b"}));
    EXPECT_TRUE(books_are_true(kh));
}

}
}
