/*
 * Runs the shared two-station cases on internal documents. InternalDocumentEdit turns the fields
 * and lines that the cases speak of into posting lines of an open document, while
 * InternalDocumentCases makes, opens, reads back and removes such documents. What a window shows
 * comes from the DOKLAD1 lines of its editor, what was stored comes from the KNIHA ledger, and the
 * same two helpers read both. A document has to come from make() before open() is called, because
 * open() looks up its number by the id that make() recorded.
 */
#include "dictionary/doklad1.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "documents/document_list.h"
#include "documents/internal_document.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

// An internal document merges only its lines and VAT records, so the two fields are the notes of a pair of lines
// that the cases never remove: 21100 and 41100 of 1 each. Each line of the cases is a pair 51800 / 32100 of its
// value, so that the document balances.
constexpr int field_accounts[] = {21100, 41100};
// Neither account of a pair is among the field accounts, so debits() passes over the two note
// lines and note_of() never stops at a pair.
constexpr int debit_account = 51800;
constexpr int credit_account = 32100;

// The columns come as parameters because the editor's lines and the ledger's lines belong to
// different tables. The amounts keep the order of the rows, so a fresh document of the cases reads
// as 10, 20, 30.
std::vector<int> debits(const std::vector<Row>& lines, const AnyField& account, const AnyField& md) {
    std::vector<int> values;
    for (const Row& line : lines)
        if (line.value(account).to_int() == debit_account)
            values.push_back(int(line.value(md).to_decimal().to_int64()));
    return values;
}

// The first line on the account decides. Without such a line the answer is a null string, not a
// failure.
QString note_of(const std::vector<Row>& lines, int which, const AnyField& account, const AnyField& note) {
    for (const Row& line : lines)
        if (line.value(account).to_int() == field_accounts[which])
            return line.value(note).to_text().trimmed();
    return {};
}

class InternalDocumentEdit : public StationEdit {
public:
    InternalDocumentEdit(Kh& kh, const EditorArguments& arguments) : document_(kh, arguments) {
        EXPECT_TRUE(document_.open());
    }

    QString field(int which) const override {
        return note_of(document_.lines().rows(), which, DOKLAD1::UCET, DOKLAD1::POZN);
    }
    void set_field(int which, const QString& value) override {
        for (Row line : document_.lines().rows())
            if (line[DOKLAD1::UCET] == field_accounts[which])
                document_.lines().update(line.set(DOKLAD1::POZN, value));
    }
    std::vector<int> lines() const override { return debits(document_.lines().rows(), DOKLAD1::UCET, DOKLAD1::MD); }
    // Both lines of the pair get the same value, which keeps the document balanced. The side is
    // told by a non-zero debit, so the debit line must hold an amount other than zero before the
    // change.
    void change_line(int place, int value) override {
        for (Row line : pair(place))
            document_.lines().update(line.set(line[DOKLAD1::MD] != 0 ? DOKLAD1::MD : DOKLAD1::DAL, value));
    }
    void add_line(int value) override {
        RowSet& lines = document_.lines();
        lines.append(lines.blank().set(DOKLAD1::UCET, debit_account).set(DOKLAD1::MD, value));
        lines.append(lines.blank().set(DOKLAD1::UCET, credit_account).set(DOKLAD1::DAL, value));
    }
    void remove_line(int place) override {
        for (const Row& line : pair(place))
            document_.lines().remove(line);
    }
    /// As the window's command: the check, then the correction.
    bool save() override { return document_.kontrdok(false) && document_.uloz_opravu(); }

private:
    /// The pair at the place: its debit line and the credit line after it.
    std::vector<Row> pair(int place) {
        const std::vector<Row> all = document_.lines().rows();
        // Only debit lines are counted, from zero: with 10, 20, 30, place 1 gives the debit of 20
        // and the credit right after it. The loop stops one short of the end, so that a following
        // line exists.
        int seen = -1;
        for (size_t at = 0; at + 1 < all.size(); ++at)
            if (all[at][DOKLAD1::UCET] == debit_account && ++seen == place)
                return {all[at], all[at + 1]};
        ADD_FAILURE() << "no pair at " << place;
        return {};
    }

    // Mutable because the const readers field() and lines() go through the same lines() call that
    // the editing methods use.
    mutable InternalDocument document_;
};

struct DocumentTest : testing::Test, TestInstallation {};

struct InternalDocumentCases : TwoStationCases<DocumentTest> {
    QString make() override {
        InternalDocument draft(kh, {});
        EXPECT_TRUE(draft.open());
        RowSet& lines = draft.lines();
        // Clears what open() put into the draft, so that only the lines appended below are stored.
        // Their debits and credits both come to 1 + 10 + 20 + 30 = 61.
        lines.remove_where({});
        lines.append(lines.blank().set(DOKLAD1::UCET, field_accounts[0]).set(DOKLAD1::MD, 1).set(DOKLAD1::POZN, "a"));
        lines.append(lines.blank().set(DOKLAD1::UCET, field_accounts[1]).set(DOKLAD1::DAL, 1).set(DOKLAD1::POZN, "b"));
        for (const int value : {10, 20, 30}) {
            lines.append(lines.blank().set(DOKLAD1::UCET, debit_account).set(DOKLAD1::MD, value));
            lines.append(lines.blank().set(DOKLAD1::UCET, credit_account).set(DOKLAD1::DAL, value));
        }
        EXPECT_TRUE(draft.ulozdok(draft.proposed_header()));
        // The header just stored is taken to be the last row of the table. Its number is kept
        // beside its id, since an editor is opened by both.
        const Row header = kh.table(IDOKLADY::table).rows().back();
        numbers[header[IDOKLADY::ID]] = int(header[IDOKLADY::DOKLAD]);
        return header[IDOKLADY::ID];
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<InternalDocumentEdit>(at, EditorArguments{numbers[id], id});
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        // Read through the station passed in and from the ledger, so the cases compare what was
        // really stored and not what a window still holds.
        const std::vector<Row> lines =
            at.table(KNIHA::table).rows([&](const Row& line) { return line[KNIHA::DID] == id; });
        return {{note_of(lines, 0, KNIHA::UCET, KNIHA::POZN), note_of(lines, 1, KNIHA::UCET, KNIHA::POZN)},
                debits(lines, KNIHA::UCET, KNIHA::MD)};
    }
    void remove(Kh& at, const QString& id) override { delete_document(at, id); }

    std::map<QString, int> numbers;
};

TEST_P(InternalDocumentCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(internal_document, InternalDocumentCases, true);

// The document must be open here before the other station removes it. The save then has to fail
// with the message, and the typed "Z" must still be in the window.
TEST_F(InternalDocumentCases, ADocumentRemovedMeanwhileIsToldInWords) {
    const QString id = make();
    const std::unique_ptr<StationEdit> here = open(kh, id);
    remove(second_station()->kh, id);
    here->set_field(0, "Z");
    EXPECT_FALSE(here->save());
    EXPECT_EQ(prompts.last_text(),
              "Doklad mezitím odstranila jiná stanice.\nNic nebylo uloženo; vaše úpravy zůstaly v okně.");
    EXPECT_EQ(here->field(0), "Z");
}

}
}
