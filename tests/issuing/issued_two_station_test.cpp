#include "dictionary/fakturyr.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "issuing/invoice_rows.h"
#include "issuing/issued_list.h"
#include "issuing/tisk_fa.h"
#include "support/new_record_cases.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace OPISY;

/// An issued document in its editor: the customer's name and the contract are its two fields.
class IssuedEdit : public StationEdit {
public:
    IssuedEdit(Kh& kh, const QString& id) : document_(kh) { EXPECT_TRUE(document_.nacti(id)); }

    QString field(int which) const override { return document_.doc[which == 0 ? ONA1 : ONAPSML].trimmed(); }
    void set_field(int which, const QString& value) override { document_.doc.set(which == 0 ? ONA1 : ONAPSML, value); }
    bool save() override { return document_.uloz().stored; }

protected:
    TiskFa document_;
};

/// A tax invoice: each line is a quantity of one item at 10 Kč, and the editor keeps empty rows after them for typing.
class InvoiceEdit final : public IssuedEdit {
public:
    InvoiceEdit(Kh& kh, const QString& id) : IssuedEdit(kh, id) {
        constexpr int empty_rows = 100;
        for (int added = 0; added < empty_rows; ++added)
            document_.zbozi.append(document_.zbozi.blank());
    }

    std::vector<int> lines() const override {
        std::vector<int> quantities;
        for (const int position : places())
            quantities.push_back(int(document_.zbozi.read(position)[ZBOZI::ZMNO].to_int64()));
        return quantities;
    }
    void change_line(int place, int value) override {
        Row line = document_.zbozi.read(places()[size_t(place)]);
        document_.zbozi.update(line.set(ZBOZI::ZMNO, value));
    }
    /// Typed into the first empty row after the lines.
    void add_line(int value) override {
        Row line = document_.zbozi.read(used_lines(document_.zbozi) + 1);
        document_.zbozi.update(item(line, value));
    }
    void remove_line(int place) override { document_.zbozi.set_deleted(places()[size_t(place)], true); }
    /// "Vložit": an empty row before the line at the place, typed into.
    void insert_line(int place, int value) override {
        Row line = document_.zbozi.blank();
        document_.zbozi.insert(places()[size_t(place)], item(line, value));
    }

    static Row& fill(Row& line, int quantity, const QString& name = "zboží") {
        return line.set(ZBOZI::ZNAZ, name).set(ZBOZI::ZMNO, quantity).set(ZBOZI::ZCEN, 10).set(ZBOZI::ZSAZ, 21);
    }
    /// A line of the table's cases: an item of its own, named by the quantity it was typed with, which a change of
    /// its quantity keeps.
    static Row& item(Row& line, int quantity) { return fill(line, quantity, "zboží " + QString::number(quantity)); }

private:
    std::vector<int> places() const {
        std::vector<int> found;
        for (int position = 1; position <= used_lines(document_.zbozi); ++position)
            if (!document_.zbozi.read(position).is_deleted())
                found.push_back(position);
        return found;
    }
};

/// A VAT correction or a penalty invoice over the customer's booked invoices: a line is the row of one invoice, its
/// value the row's correction of the basic VAT or its penalty. A row is added as the search adds it, for the invoice
/// whose symbol is the value.
class InvoiceRowsEdit final : public IssuedEdit {
public:
    InvoiceRowsEdit(Kh& kh, const QString& id) : IssuedEdit(kh, id), kh_(kh) {
        if (document_.fakt1.count() == 0)
            document_.fakt1.append(document_.fakt1.blank());
    }

    std::vector<int> lines() const override {
        std::vector<int> values;
        for (const Row& row : listed())
            values.push_back(int(row[amount()].to_int64()));
        return values;
    }
    void change_line(int place, int value) override {
        Row row = listed()[size_t(place)];
        document_.fakt1.update(row.set(amount(), value));
    }
    void add_line(int value) override {
        Row row = document_.fakt1.blank();
        fill(row,
             kh_.table(FAKTURY::table)
                 .first([&](const Row& invoice) { return invoice[FAKTURY::CISFA] == value; })
                 .value(),
             value);
        complete_from_book(kh_, row);
        // The search takes the place of the empty row that the editor keeps.
        if (const auto empty = document_.fakt1.first([](const Row& kept) { return kept[FAKT1::CISFA] == 0; })) {
            Row taken = *empty;
            document_.fakt1.update(taken.copy_from(row));
        } else {
            document_.fakt1.append(row);
        }
    }
    /// A correction's row is deleted; a penalty invoice no longer charges it.
    void remove_line(int place) override {
        Row row = listed()[size_t(place)];
        if (penalty())
            document_.fakt1.update(row.set(FAKT1::VYBER, false));
        else
            document_.fakt1.set_deleted(row.number(), true);
    }

    static Row& fill(Row& row, const Row& invoice, int value) {
        return row.set(FAKT1::ID, invoice[FAKTURY::ID])
            .set(FAKT1::CISFA, invoice[FAKTURY::CISFA])
            .set(FAKT1::VYBER, true)
            .set(FAKT1::ZBYFA, 1)
            .set(FAKT1::DPH_OPR2, value)
            .set(FAKT1::PENALE, value);
    }

private:
    bool penalty() const { return document_.kind() == issued_kind::penalty; }
    const Field<Decimal>& amount() const { return penalty() ? FAKT1::PENALE : FAKT1::DPH_OPR2; }
    std::vector<Row> listed() const {
        return document_.fakt1.rows([this](const Row& row) {
            return row[FAKT1::CISFA] != 0 && (!penalty() || (row[FAKT1::VYBER] && !row[FAKT1::PENALE].is_zero()));
        });
    }

    Kh& kh_;
};

template <class Edit>
struct IssuedCases : TwoStationCases<PostingTest> {
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override { return std::make_unique<Edit>(at, id); }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(OPISY::table).find(ID, id).value();
        StoredEdit now{{row[ONA1].trimmed(), row[ONAPSML].trimmed()}, {}};
        if (row[DRU] == issued_kind::invoice)
            for (const Row& line : at.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id))
                now.lines.push_back(int(line[OPISY_ZB::ZMNO].to_int64()));
        else
            for (const Row& stored_row : at.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, id))
                now.lines.push_back(int(
                    stored_row[row[DRU] == issued_kind::penalty ? OPISY_FA::PENALE : OPISY_FA::DPH_OPR2].to_int64()));
        return now;
    }
    void remove(Kh& at, const QString& id) override { remove_issued(at, id); }

    /// A document of the kind with the fields "a" and "b".
    TiskFa document(const QString& kind) {
        TiskFa made(kh);
        made.prazdna(kind);
        made.doc.set(ONA1, "a").set(ONAPSML, "b");
        return made;
    }
};

struct IssuedInvoiceCases : IssuedCases<InvoiceEdit> {
    bool puts_lines_between() const override { return true; }
    QString make() override {
        TiskFa invoice = document(issued_kind::invoice);
        for (const int quantity : {10, 20, 30}) {
            Row line = invoice.zbozi.blank();
            invoice.zbozi.append(InvoiceEdit::item(line, quantity));
        }
        EXPECT_TRUE(invoice.uloz().stored);
        return invoice.doc[ID];
    }
};

TEST_P(IssuedInvoiceCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(issued_invoice, IssuedInvoiceCases, true);

/// The customer's booked invoices of the symbols 5 and 10 to 50; the document lists those of 10, 20 and 30.
template <class Edit>
struct InvoiceRowsCases : IssuedCases<Edit> {
    QString made(const QString& kind) {
        TiskFa made = this->document(kind);
        for (const int symbol : {5, 10, 20, 30, 40, 50}) {
            const QString id = this->numbered_invoice("OF", symbol, 1000);
            if (symbol > 30 || symbol < 10)
                continue;
            Row row = made.fakt1.blank();
            InvoiceRowsEdit::fill(row, PostingTest::stored(id), symbol);
            complete_from_book(this->kh, row);
            made.fakt1.append(row);
        }
        EXPECT_TRUE(made.uloz().stored);
        return made.doc[ID];
    }
};

struct VatCorrectionCases : InvoiceRowsCases<InvoiceRowsEdit> {
    QString make() override { return made(issued_kind::correction); }
};

TEST_P(VatCorrectionCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(issued_invoice, VatCorrectionCases, true);

struct PenaltyInvoiceCases : InvoiceRowsCases<InvoiceRowsEdit> {
    QString make() override { return made(issued_kind::penalty); }
};

TEST_P(PenaltyInvoiceCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(issued_invoice, PenaltyInvoiceCases, true);

struct IssuedBesideTheTable : PostingTest {
    /// An invoice row for the booked invoice, charged or correcting its basic VAT by the amount.
    Row invoice_row(TiskFa& document, const QString& invoice, const Decimal& amount) {
        Row row = document.fakt1.blank();
        InvoiceRowsEdit::fill(row, stored(invoice), 0).set(FAKT1::DPH_OPR2, amount).set(FAKT1::PENALE, amount);
        complete_from_book(kh, row);
        return row;
    }
    std::vector<int> stored_amounts(const QString& id, const AnyField& field) {
        std::vector<int> amounts;
        for (const Row& row : kh.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, id))
            amounts.push_back(int(row.value(field.name).to_decimal().to_int64()));
        return amounts;
    }
    void set_amount(TiskFa& document, int position, const Field<Decimal>& field, const Decimal& amount) {
        Row row = document.fakt1.read(position);
        document.fakt1.update(row.set(field, amount));
    }
    static TiskFa opened(Kh& at, const QString& id) {
        TiskFa document(at);
        EXPECT_TRUE(document.nacti(id));
        return document;
    }
    /// Stores an invoice of three lines, of 1, 2 and 3 pieces; its identity.
    QString three_lines() {
        TiskFa document(kh);
        for (const int quantity : {1, 2, 3}) {
            Row line = document.zbozi.blank();
            document.zbozi.append(InvoiceEdit::fill(line, quantity));
        }
        EXPECT_TRUE(document.uloz().stored);
        return document.doc[ID];
    }
    /// The other station puts a line of 5 pieces before the line at `place`, which moves to the fourth, makes that
    /// one 7 pieces and stores.
    void put_five_there_and_make_the_moved_one_seven(const QString& id, int place) {
        TiskFa there = opened(other->kh, id);
        Row put = there.zbozi.blank();
        there.zbozi.insert(place, InvoiceEdit::fill(put, 5));
        Row moved = there.zbozi.read(4);
        there.zbozi.update(moved.set(ZBOZI::ZMNO, 7));
        EXPECT_TRUE(there.uloz().stored);
    }
    std::vector<int> stored_quantities(const QString& id) {
        std::vector<int> quantities;
        for (const Row& line : kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id))
            quantities.push_back(int(line[OPISY_ZB::ZMNO].to_int64()));
        return quantities;
    }

    const std::unique_ptr<TestStation> other = second_station();
};

// Each station sets another row, and both are kept without a question: the rows of two booked invoices of one symbol in
// a VAT correction, and the two rows of a penalty invoice that charges one invoice for each of its two payments.
TEST_F(IssuedBesideTheTable, EachStationSetsAnotherRowOfOneSymbolOrOneInvoice) {
    const QString first = numbered_invoice("OF", 7, 1000);
    const QString second = numbered_invoice("OF", 7, 2000);
    struct Case {
        const char* kind;
        QString invoices[2];
        const Field<Decimal>& amount;
        const AnyField& stored;
    };
    for (const Case& c : {Case{issued_kind::correction, {first, second}, FAKT1::DPH_OPR2, OPISY_FA::DPH_OPR2},
                          Case{issued_kind::penalty, {first, first}, FAKT1::PENALE, OPISY_FA::PENALE}}) {
        SCOPED_TRACE(c.kind);
        TiskFa document(kh);
        document.prazdna(c.kind);
        for (const int payment : {0, 1})
            document.fakt1.append(
                invoice_row(document, c.invoices[payment], 100).set(FAKT1::D_UHRADY, Date(2014, 1, 10 + payment)));
        ASSERT_TRUE(document.uloz().stored);
        const QString id = document.doc[ID];
        TiskFa here = opened(kh, id);
        TiskFa there = opened(other->kh, id);
        set_amount(there, 1, c.amount, 120);
        ASSERT_TRUE(there.uloz().stored);

        set_amount(here, 2, c.amount, 250);
        ASSERT_TRUE(here.uloz().stored);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(stored_amounts(id, c.stored), (std::vector<int>{120, 250}));
        EXPECT_EQ(kh.table(OPISY::table).find(ID, id).value()[OCASTKA], 370);
    }
}

// Empty rows between a VAT correction's rows are stored as they stand, and each is a row of its own.
TEST_F(IssuedBesideTheTable, EmptyRowsOfAVatCorrectionAreRowsOfTheirOwn) {
    TiskFa document(kh);
    document.prazdna(issued_kind::correction);
    document.fakt1.append(invoice_row(document, numbered_invoice("OF", 7, 1000), 100));
    document.fakt1.append(document.fakt1.blank());
    document.fakt1.append(document.fakt1.blank());
    document.fakt1.append(invoice_row(document, numbered_invoice("OF", 8, 1000), 200));
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[ID];
    TiskFa here = opened(kh, id);
    TiskFa there = opened(other->kh, id);
    set_amount(there, 2, FAKT1::DPH_OPR2, 20);
    ASSERT_TRUE(there.uloz().stored);
    set_amount(here, 3, FAKT1::DPH_OPR2, 30);
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(stored_amounts(id, OPISY_FA::DPH_OPR2), (std::vector<int>{100, 20, 30, 200}));
}

// A penalty invoice charges one invoice for each of its two payments: one station no longer charges the first while
// the other changes the penalty of the second, in either order. The second payment's row stays that row: nothing is
// asked, and only its new penalty is stored.
TEST_F(IssuedBesideTheTable, TheFirstPaymentOfAnInvoiceRemovedAtOneStationAndTheSecondChangedAtTheOther) {
    const QString invoice = numbered_invoice("OF", 7, 1000);
    for (const bool other_removes : {true, false}) {
        SCOPED_TRACE(other_removes ? "the other station removes" : "this station removes");
        TiskFa document(kh);
        document.prazdna(issued_kind::penalty);
        for (const int payment : {0, 1})
            document.fakt1.append(invoice_row(document, invoice, 100 + payment)
                                      .set(FAKT1::ZP_UHRADY, "BA")
                                      .set(FAKT1::C_UHRADY, 500)
                                      .set(FAKT1::D_UHRADY, Date(2014, 1, 10 + payment)));
        ASSERT_TRUE(document.uloz().stored);
        const QString id = document.doc[ID];
        TiskFa here = opened(kh, id);
        TiskFa there = opened(other->kh, id);
        const auto remove_first = [](TiskFa& at) {
            Row first = at.fakt1.read(1);
            at.fakt1.update(first.set(FAKT1::VYBER, false));
        };
        if (other_removes)
            remove_first(there);
        else
            set_amount(there, 2, FAKT1::PENALE, 250);
        ASSERT_TRUE(there.uloz().stored);

        if (other_removes)
            set_amount(here, 2, FAKT1::PENALE, 250);
        else
            remove_first(here);
        ASSERT_TRUE(here.uloz().stored);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(stored_amounts(id, OPISY_FA::PENALE), (std::vector<int>{250}));
        EXPECT_EQ(kh.table(OPISY::table).find(ID, id).value()[OCASTKA], 250);
    }
}

// Both stations add the same invoice's row, the penalty invoice for the same payment: it is stored once.
TEST_F(IssuedBesideTheTable, BothStationsAddingTheSameInvoiceAddOneRow) {
    const QString kept = numbered_invoice("OF", 7, 1000);
    const QString added = numbered_invoice("OF", 8, 1000);
    for (const char* kind : {issued_kind::correction, issued_kind::penalty}) {
        SCOPED_TRACE(kind);
        const auto row_of = [&](TiskFa& document, const QString& invoice, int amount) {
            return invoice_row(document, invoice, amount)
                .set(FAKT1::C_UHRADY, 500)
                .set(FAKT1::D_UHRADY, Date(2014, 1, 10));
        };
        TiskFa document(kh);
        document.prazdna(kind);
        document.fakt1.append(row_of(document, kept, 100));
        ASSERT_TRUE(document.uloz().stored);
        const QString id = document.doc[ID];
        TiskFa here = opened(kh, id);
        TiskFa there = opened(other->kh, id);
        there.fakt1.append(row_of(there, added, 200));
        ASSERT_TRUE(there.uloz().stored);
        here.fakt1.append(row_of(here, added, 200));
        ASSERT_TRUE(here.uloz().stored);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
        const auto& amount = kind == issued_kind::penalty ? OPISY_FA::PENALE : OPISY_FA::DPH_OPR2;
        EXPECT_EQ(stored_amounts(id, amount), (std::vector<int>{100, 200}));
        EXPECT_EQ(here.fakt1.count(), 2);
    }
}

// An empty row between two rows of a VAT correction is removed at one station while the other changes the last row,
// one typed by hand without an invoice, in either order: the empty row goes, and the last row takes the change.
TEST_F(IssuedBesideTheTable, AnEmptyRowRemovedAtOneStationAndTheLastRowChangedAtTheOther) {
    for (const bool other_removes : {true, false}) {
        SCOPED_TRACE(other_removes ? "the other station removes" : "this station removes");
        TiskFa document(kh);
        document.prazdna(issued_kind::correction);
        document.fakt1.append(invoice_row(document, numbered_invoice("OF", 7, 1000), 100));
        document.fakt1.append(document.fakt1.blank());
        document.fakt1.append(document.fakt1.blank().set(FAKT1::ZBYFA, 1).set(FAKT1::DPH_OPR2, 300));
        ASSERT_TRUE(document.uloz().stored);
        const QString id = document.doc[ID];
        TiskFa here = opened(kh, id);
        TiskFa there = opened(other->kh, id);
        TiskFa& removes = other_removes ? there : here;
        TiskFa& changes = other_removes ? here : there;
        const auto remove_empty = [&] { removes.fakt1.set_deleted(2, true); };
        const auto change_last = [&] { set_amount(changes, 3, FAKT1::DPH_OPR2, 350); };
        if (other_removes)
            remove_empty();
        else
            change_last();
        ASSERT_TRUE(there.uloz().stored);

        if (other_removes)
            change_last();
        else
            remove_empty();
        ASSERT_TRUE(here.uloz().stored);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(stored_amounts(id, OPISY_FA::DPH_OPR2), (std::vector<int>{100, 350}));
        EXPECT_EQ(kh.table(OPISY::table).find(ID, id).value()[OCASTKA], 450);
    }
}

TEST_F(IssuedBesideTheTable, AnInvoiceRemovedDuringTheQuestionIsToldAndNothingStored) {
    TiskFa document(kh);
    document.doc.set(ONA1, "a");
    Row line = document.zbozi.blank();
    document.zbozi.append(InvoiceEdit::fill(line, 1));
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[ID];
    TiskFa here = opened(kh, id);
    TiskFa there = opened(other->kh, id);
    there.doc.set(ONA1, "T");
    ASSERT_TRUE(there.uloz().stored);

    here.doc.set(ONA1, "Z");
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (std::exchange(once, false))
            remove_issued(other->kh, id);
    };
    prompts.will_answer(Answer::Yes, "ONA1: uloženo „T“, zde „Z“");
    EXPECT_FALSE(here.uloz().stored);
    prompts.while_shown = {};
    EXPECT_EQ(prompts.last_text(),
              "Fakturu mezitím odstranila jiná stanice.\nNic nebylo uloženo; vaše úpravy zůstaly v okně.");
    EXPECT_EQ(here.doc[ONA1], "Z");
    EXPECT_FALSE(kh.table(OPISY::table).find(ID, id));
    EXPECT_TRUE(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).empty());
    EXPECT_FALSE(error_log().contains("1098")) << error_log().toStdString();
}

// One station puts a line between stored ones ("vložit"), which moves the lines after it to new records, and changes
// the last in the same save; the other changes the last too. The question names the line as stored, "Ano" stores this
// station's, nothing is doubled or lost, and the totals and the staged receivable follow the lines.
TEST_F(IssuedBesideTheTable, ALinePutBetweenAtOneStationAndALaterLineChangedAtTheOther) {
    const QString id = three_lines();
    TiskFa here = opened(kh, id);
    put_five_there_and_make_the_moved_one_seven(id, 2);

    Row last = here.zbozi.read(3);
    here.zbozi.update(last.set(ZBOZI::ZMNO, 4));
    prompts.will_answer(Answer::Yes, "Položka 3: uloženo „zboží 7");
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_FALSE(prompts.texts().join("\n").contains("(prázdné)")) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(stored_quantities(id), (std::vector<int>{1, 5, 2, 4}));
    // 12 pieces at 10 Kč and 21 %, due in whole crowns.
    EXPECT_EQ(kh.table(OPISY::table).find(ID, id).value()[OCASTKA], 145);
    EXPECT_EQ(kh.table(FAKTURYR::table).find(FAKTURYR::ID, id).value()[FAKTURYR::CASFA], 145);
    EXPECT_EQ(here.zbozi.count([](const Row& line) { return line[ZBOZI::ZMNO] != 0; }), 4);
}

// One station puts a line before the last and changes the last in the same save, which moves it to a new record;
// the other changes the last too. All lines are of one item at one price, yet a line moves only behind a line put
// before it: the question names the last line alone, "Ano" stores this station's version of it and "Ne" the other's,
// and the line put before it stays once either way.
TEST_F(IssuedBesideTheTable, WhereOnlyItsPlaceTellsTheMovedLineFromTheOnePutBeforeItTheMovedOneIsAskedAbout) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Ano" : "Ne");
        const QString id = three_lines();
        TiskFa here = opened(kh, id);
        put_five_there_and_make_the_moved_one_seven(id, 3);

        Row last = here.zbozi.read(3);
        here.zbozi.update(last.set(ZBOZI::ZMNO, 4));
        prompts.will_answer(answer, "Položka 3: uloženo „zboží 7");
        EXPECT_EQ(here.uloz().stored, answer == Answer::Yes);
        const QString asked = prompts.take_texts().join("\n");
        EXPECT_FALSE(asked.contains("zboží 5")) << asked.toStdString();
        EXPECT_EQ(stored_quantities(id),
                  answer == Answer::Yes ? (std::vector<int>{1, 2, 5, 4}) : (std::vector<int>{1, 2, 5, 7}));
        // 12 or 15 pieces at 10 Kč and 21 %, due in whole crowns.
        EXPECT_EQ(kh.table(OPISY::table).find(ID, id).value()[OCASTKA], answer == Answer::Yes ? 145 : 182);
        // The window's total follows the lines it took.
        EXPECT_EQ(here.doc[OCASTKA], answer == Answer::Yes ? 145 : 182);
        EXPECT_EQ(here.zbozi.count([](const Row& line) { return line[ZBOZI::ZMNO] != 0; }), 4);
    }
}

// Two rows of one invoice in a VAT correction: one station removes the first and changes the second, the other
// changes the second. The question names the second row, and "Ano" stores only this station's.
TEST_F(IssuedBesideTheTable, TwoRowsOfOneInvoiceTheFirstRemovedThereTheSecondChangedOnBoth) {
    const QString invoice = numbered_invoice("OF", 7, 1000);
    TiskFa document(kh);
    document.prazdna(issued_kind::correction);
    document.fakt1.append(invoice_row(document, invoice, 100));
    document.fakt1.append(invoice_row(document, invoice, 200));
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[ID];
    TiskFa here = opened(kh, id);
    TiskFa there = opened(other->kh, id);
    there.fakt1.set_deleted(1, true);
    set_amount(there, 2, FAKT1::DPH_OPR2, 300);
    ASSERT_TRUE(there.uloz().stored);

    set_amount(here, 2, FAKT1::DPH_OPR2, 250);
    prompts.will_answer(Answer::Yes, "Faktura 7 (2. řádek): uloženo");
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_EQ(stored_amounts(id, OPISY_FA::DPH_OPR2), (std::vector<int>{250}));
    EXPECT_EQ(here.fakt1.count([](const Row& row) { return row[FAKT1::CISFA] != 0; }), 1);
}

// A save that fails after its lines are written leaves the window as it was, record numbers and all, so that when
// another station then adds a line to the invoice, the next save here takes it for nobody's but that station's.
TEST_F(IssuedBesideTheTable, ASaveThatFailsAfterItsLinesAreWrittenLeavesTheWindowAsItWas) {
    TiskFa document(kh);
    Row line = document.zbozi.blank();
    document.zbozi.append(InvoiceEdit::fill(line, 1));
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[ID];
    TiskFa here = opened(kh, id);
    Row typed = here.zbozi.blank();
    here.zbozi.append(InvoiceEdit::fill(typed, 2));
    const auto fails = std::make_shared<bool>(true);
    station.database().check_writes(OPISY::table.file, [fails](const TableWrites&) {
        if (*fails)
            throw Error("Zápis selhal.");
    });
    EXPECT_ANY_THROW(here.uloz());
    *fails = false;
    EXPECT_EQ(here.zbozi.read(2)[ZBOZI::ZREC], 0);
    EXPECT_EQ(here.doc[OCASTKA], 36);
    EXPECT_EQ(kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id).size(), 1u);

    TiskFa there = opened(other->kh, id);
    Row added = there.zbozi.blank();
    there.zbozi.append(InvoiceEdit::fill(added, 3));
    ASSERT_TRUE(there.uloz().stored);
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    std::vector<int> quantities;
    for (const Row& stored_line : kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id))
        quantities.push_back(int(stored_line[OPISY_ZB::ZMNO].to_int64()));
    EXPECT_EQ(quantities, (std::vector<int>{1, 3, 2}));
}

// Another station holds the record of the invoice's staged invoice, as it does while it saves that: the save is
// refused in words once it has rolled back, the window keeps its lines, and the next save stores both stations' lines.
TEST_F(IssuedBesideTheTable, AnInvoiceWhoseStagedInvoiceAnotherStationHoldsIsRefusedInWordsAndSavedAfter) {
    const QString id = three_lines();
    TiskFa here = opened(kh, id);
    Row typed = here.zbozi.blank();
    here.zbozi.append(InvoiceEdit::fill(typed, 4));
    {
        Table& staged = other->kh.table(FAKTURYR::table);
        const Lock held = staged.lock_record(staged.find(FAKTURYR::ID, id)->number());
        ASSERT_TRUE(held);
        EXPECT_FALSE(here.uloz().stored);
    }
    EXPECT_EQ(prompts.take_texts(), QStringList{"Záznam právě mění jiná stanice. Zkuste uložit za chvíli."});
    EXPECT_EQ(stored_quantities(id), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(here.zbozi.read(4)[ZBOZI::ZMNO], 4);
    EXPECT_EQ(here.zbozi.read(4)[ZBOZI::ZREC], 0);

    TiskFa there = opened(other->kh, id);
    Row added = there.zbozi.blank();
    there.zbozi.append(InvoiceEdit::fill(added, 5));
    ASSERT_TRUE(there.uloz().stored);
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(stored_quantities(id), (std::vector<int>{1, 2, 3, 5, 4}));
    // The staged invoice is of all fifteen pieces at 10 Kč with 21 % VAT, in whole crowns.
    EXPECT_EQ(kh.table(FAKTURYR::table).find(FAKTURYR::ID, id).value()[FAKTURYR::CASFA], Decimal(182));
}

/// A new issued invoice of one line in its window.
class NewIssuedInvoice : public NewRecordEdit {
public:
    explicit NewIssuedInvoice(Kh& kh) : kh_(kh), document_(kh) {
        Row line = document_.zbozi.blank();
        document_.zbozi.append(InvoiceEdit::fill(line, 1));
    }

    Row window() const override { return document_.doc; }
    bool save() override { return document_.uloz().stored; }
    std::optional<Row> stored() const override { return kh_.table(OPISY::table).find(ID, document_.doc[ID]); }
    QStringList derived() const override { return {"DAT", "OCASTKA", "OCAS0", "OCAS1", "OCAS2", "ODAN1", "ODAN2"}; }

private:
    Kh& kh_;
    TiskFa document_;
};

TEST_F(IssuedBesideTheTable, ANewInvoiceFollowsTheRuleForNewRecords) {
    check_new_record_saves(
        *this, *other,
        {{"issued invoice",
          [](TestStation& at) -> std::unique_ptr<NewRecordEdit> { return std::make_unique<NewIssuedInvoice>(at.kh); },
          OPISY::table, OPISY::CIS}});
}

// The file keeps the lines in the order of the invoice, also where a line was put between stored ones.
TEST_F(IssuedBesideTheTable, ALinePutBetweenTwoKeepsItsPlace) {
    TiskFa document(kh);
    for (const int quantity : {1, 2, 3}) {
        Row line = document.zbozi.blank();
        document.zbozi.append(InvoiceEdit::fill(line, quantity));
    }
    ASSERT_TRUE(document.uloz().stored);
    const QString id = document.doc[ID];
    const auto quantities = [&] {
        std::vector<int> stored_lines;
        for (const Row& line : kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, id))
            stored_lines.push_back(int(line[OPISY_ZB::ZMNO].to_int64()));
        return stored_lines;
    };
    TiskFa here = opened(kh, id);
    TiskFa there = opened(other->kh, id);
    Row last = there.zbozi.read(3);
    there.zbozi.update(last.set(ZBOZI::ZMNO, 7));
    ASSERT_TRUE(there.uloz().stored);

    Row put = here.zbozi.blank();
    here.zbozi.insert(2, InvoiceEdit::fill(put, 5));
    ASSERT_TRUE(here.uloz().stored);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(quantities(), (std::vector<int>{1, 5, 2, 7}));
    TiskFa again = opened(kh, id);
    Row first = again.zbozi.read(1);
    again.zbozi.update(first.set(ZBOZI::ZMNO, 4));
    ASSERT_TRUE(again.uloz().stored);
    EXPECT_EQ(quantities(), (std::vector<int>{4, 5, 2, 7}));
}

}
}
