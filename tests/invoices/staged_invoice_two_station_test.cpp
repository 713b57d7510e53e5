/*
 * Checks what happens when two stations edit the same staged received invoice. An adapter exposes
 * the entry as two text fields and a list of numbers, which lets the shared two-station cases
 * drive it and compare its result with the stored tables. Each number stands for a debit and a
 * credit line of equal amount, so every edit made through the adapter keeps the posting balanced.
 * A separate test covers a posting in which two debits share one credit, which the pairs cannot
 * express.
 */
#include "dictionary/doklfr.h"
#include "dictionary/fakturyr.h"
#include "invoices/staged_entry.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace FAKTURY;

const EntryFile& file() {
    return staging_mode("D")->file;
}

/// The posting lines of a staged invoice, each as "51800 MD 60".
QStringList stored_lines(Kh& kh, const QString& id) {
    // The posting lines hang on the invoice's KODFA, not on the ID the tests pass around, so the
    // invoice has to be read first.
    const Row invoice = kh.table(file().invoices).find(ID, id).value();
    return as_text(kh.table(file().lines).find_all(DOKLFR::KODDO, invoice[FAKTURYR::KODFA]));
}

/// A staged received invoice: its two description lines, and its posting lines, each value a balanced pair of a
/// cost and the partner's account, so that the entry's check lets it be saved.
class StagedInvoiceEdit : public StationEdit {
public:
    StagedInvoiceEdit(Kh& kh, const QString& id) : entry_(kh, *staging_mode("D"), id) {}

    QString field(int which) const override { return entry_.faktura[which == 0 ? AD1FA : AD2FA]; }
    void set_field(int which, const QString& value) override { entry_.faktura.set(which == 0 ? AD1FA : AD2FA, value); }
    std::vector<int> lines() const override { return debits(entry_.faktura.doklad.lines.rows(has_amount)); }
    void change_line(int place, int value) override {
        std::vector<Row> pair = rows(place);
        // Each line of the pair has its amount on one side only. The side that is not zero takes
        // the new value: a pair of 20 changed to 25 becomes 25 MD and 25 Dal.
        for (Row& line : pair)
            lines_().update(line.set(line[DOKLAD::MD] != 0 ? DOKLAD::MD : DOKLAD::DAL, value));
    }
    void add_line(int value) override {
        lines_().append(lines_().blank().set(DOKLAD::UCET, 51800).set(DOKLAD::MD, value));
        lines_().append(lines_().blank().set(DOKLAD::UCET, 32100).set(DOKLAD::DAL, value));
    }
    void remove_line(int place) override {
        for (const Row& line : rows(place))
            lines_().remove(line);
    }
    // Any outcome other than Closes counts as a failed save, which fits the correction of an
    // existing invoice opened by its ID.
    bool save() override { return entry_.uloz() == StagedEntry::Outcome::Closes; }

    /// The debit of each pair.
    static std::vector<int> debits(const std::vector<Row>& lines) {
        std::vector<int> values;
        // Credit lines are skipped, so the pairs of 10, 20 and 30 give three values, not six.
        for (const Row& line : lines)
            if (line[DOKLAD::MD] != 0)
                values.push_back(int(line[DOKLAD::MD].to_int64()));
        return values;
    }

private:
    MemoryRows& lines_() { return entry_.faktura.doklad.lines; }
    std::vector<Row> rows(int place) {
        const std::vector<Row> all = lines_().rows(has_amount);
        return {all[size_t(2 * place)], all[size_t(2 * place + 1)]};
    }

    StagedEntry entry_;
};

struct StagedInvoiceCases : TwoStationCases<PostingTest> {
    /// Stages an invoice with the given posting lines.
    QString stage(const std::function<void(Doklad&)>& lines) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, "DF", 100);
        // With fr set, the invoice is saved among the staged ones instead of into the book.
        invoice.fr = true;
        invoice.set(CISFA, 1001).set(AD1FA, "a").set(AD2FA, "b");
        // The posting is emptied first, so the stored lines are exactly those the caller appends.
        invoice.doklad.zap();
        lines(invoice.doklad);
        EXPECT_TRUE(invoice.uloz());
        return invoice.id();
    }
    QString make() override {
        return stage([](Doklad& doklad) {
            for (const int value : {10, 20, 30}) {
                doklad.lines.append(doklad.lines.blank().set(DOKLAD::UCET, 51800).set(DOKLAD::MD, value));
                doklad.lines.append(doklad.lines.blank().set(DOKLAD::UCET, 32100).set(DOKLAD::DAL, value));
            }
        });
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<StagedInvoiceEdit>(at, id);
    }
    // Reads the tables directly rather than through an entry, so the comparison sees what was
    // really stored.
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row invoice = at.table(file().invoices).find(ID, id).value();
        const std::vector<Row> lines = at.table(file().lines).find_all(DOKLFR::KODDO, invoice[FAKTURYR::KODFA]);
        return {{invoice[AD1FA], invoice[AD2FA]}, StagedInvoiceEdit::debits(lines)};
    }
    void remove(Kh& at, const QString& id) override {
        Faktura there(at, received_entry_file);
        ASSERT_TRUE(there.nacti(id));
        there.remove_staged();
    }
};

TEST_P(StagedInvoiceCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(invoice, StagedInvoiceCases, true);

// The posting starts as debits 60 and 40 against a credit of 100. The other station turns it into
// one debit of 100, while this one changes the debits to 70 and 30. Both versions balance, but a
// mix could not: losing the 70 would leave 30 against 100.
TEST_F(StagedInvoiceCases, ALineThatNeitherStationTouchedIsNeverLost) {
    const QString id = stage([](Doklad& doklad) {
        doklad.lines.append(doklad.lines.blank().set(DOKLAD::UCET, 51800).set(DOKLAD::MD, 60));
        doklad.lines.append(doklad.lines.blank().set(DOKLAD::UCET, 51800).set(DOKLAD::MD, 40));
        doklad.lines.append(doklad.lines.blank().set(DOKLAD::UCET, 32100).set(DOKLAD::DAL, 100));
    });
    StagedEntry here(kh, *staging_mode("D"), id);
    {
        const auto other = second_station();
        StagedEntry there(other->kh, *staging_mode("D"), id);
        MemoryRows& lines = there.faktura.doklad.lines;
        lines.remove(lines.read(1));
        lines.update(lines.read(2).set(DOKLAD::MD, 100));
        ASSERT_EQ(there.uloz(), StagedEntry::Outcome::Closes);
    }
    ASSERT_EQ(stored_lines(kh, id), QStringList({"51800 MD 100", "32100 Dal 100"}));
    MemoryRows& lines = here.faktura.doklad.lines;
    lines.update(lines.read(1).set(DOKLAD::MD, 70));
    lines.update(lines.read(2).set(DOKLAD::MD, 30));
    // The first line no longer exists in the store, so the question shows its stored side as
    // empty. Yes brings it back with 70.
    prompts.will_answer(Answer::Yes, "Řádek 1: uloženo (prázdné), zde „51800 0  70");
    EXPECT_EQ(here.uloz(), StagedEntry::Outcome::Closes) << prompts.texts().join("\n").toStdString();
    // The user's lines are written over their own records, the one brought back in its place, and the other
    // station's line of the partner stays.
    EXPECT_EQ(stored_lines(kh, id), QStringList({"51800 MD 70", "51800 MD 30", "32100 Dal 100"}));
    EXPECT_TRUE(books_are_true(kh));
}

}
}
