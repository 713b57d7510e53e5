/*
 * Describes a set of new documents, cash, bank and invoice, each with the way it is saved and the
 * table it ends up in, and hands them to a shared check of failing and repeated saves. A case is a
 * recipe: it builds its document at whichever station the check passes in, so the same kind can be
 * entered at two stations. The adapter class lets the check see the typed row, trigger the save
 * and look up what was stored, without knowing the kind of document.
 */
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "platform/xbase/transaction.h"
#include "support/new_record_cases.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// A new document in its window, saved by `save`.
class DocumentEdit : public NewRecordEdit {
public:
    // The document is owned by this object, while the station's data and the table declaration are
    // held by reference and must outlive it.
    DocumentEdit(Kh& kh, const TableDeclaration& home, std::unique_ptr<Document> document,
                 std::function<bool(Document&)> save)
        : kh_(kh), home_(home), document_(std::move(document)), save_(std::move(save)) {}

    Row window() const override { return document_->row; }
    bool save() override { return save_(*document_); }
    std::optional<Row> stored() const override {
        // An empty identity means the document has not been stored, so there is nothing to look
        // up. The ID field of FAKTURY is used for whichever home table is given, cash and bank
        // included.
        return document_->id().isEmpty() ? std::nullopt : kh_.table(home_).find(FAKTURY::ID, document_->id());
    }

private:
    Kh& kh_;
    const TableDeclaration& home_;
    std::unique_ptr<Document> document_;
    std::function<bool(Document&)> save_;
};

bool save_payment(Document& document) {
    // The cast is unchecked, so this function may be given to payments alone and not to an
    // invoice.
    return static_cast<Payment&>(document).uloz();
}

struct NewRecordTest : PostingTest {
    std::unique_ptr<Document> cash_document(TestStation& at, const Decimal& amount) {
        auto document = std::make_unique<Pokladna>(at.kh);
        fill(*document, amount);
        return document;
    }
    std::unique_ptr<Document> bank_item(TestStation& at, const Decimal& amount) {
        auto item = std::make_unique<Banka>(at.kh);
        item->cvupl3 = 5;
        item->set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
        return item;
    }
    std::unique_ptr<Document> invoice_of(TestStation& at, const QString& kind, const EntryFile* staged) {
        auto invoice = std::make_unique<Faktura>(at.kh, staged ? *staged : issued_entry_file);
        fill(*invoice, kind, 1000);
        // A given entry file makes the invoice a waiting one. With null it is booked directly, and
        // the file for issued invoices is passed merely because the constructor needs one, also
        // for a received kind.
        invoice->fr = staged != nullptr;
        return invoice;
    }
    /// The document paired with an invoice of the kind as it is saved; the invoice is stored before.
    std::function<bool(Document&)> paying(const QString& kind) {
        // The invoice is stored when paying() is called, not when the save runs, and the returned
        // function keeps its row. Each document built by a paying case therefore has an invoice of
        // 400 of its own, stored through the fixture's station.
        return [invoice = stored(invoice(kind, 400))](Document& document) {
            return static_cast<Payment&>(document).sparovat(invoice);
        };
    }
    static std::function<bool(Document&)> booked_at(TestStation& at) {
        // The station is captured by reference and has to live as long as the edit that holds this
        // function.
        return [&at](Document& document) {
            auto& invoice = static_cast<Faktura&>(document);
            return invoice.uctovat() && invoice.book(zamkni_hkf(at.kh, {Book::Invoices}));
        };
    }

    std::vector<NewRecordCase> cases() {
        // The cases copy this helper, because they are run after cases() has returned. They also
        // capture the fixture itself, which must still exist then.
        const auto edit = [](TestStation& at, const TableDeclaration& home, std::unique_ptr<Document> document,
                             std::function<bool(Document&)> save) -> std::unique_ptr<NewRecordEdit> {
            return std::make_unique<DocumentEdit>(at.kh, home, std::move(document), std::move(save));
        };
        return {
            {"cash document",
             [=, this](TestStation& at) { return edit(at, POKLADNA::table, cash_document(at, 500), save_payment); },
             POKLADNA::table, POKLADNA::CVUPO},
            {"cash document inside the caller's save, as a split document or an import stores it",
             [=, this](TestStation& at) {
                 return edit(at, POKLADNA::table, cash_document(at, -300), [&at](Document& document) {
                     return save_and_tell(at.kh, "caller's save", [&](Transaction& transaction) {
                         // The document is written inside the transaction opened by save_and_tell,
                         // so storing it stands or falls with the caller's commit.
                         const Verdict verdict = static_cast<Payment&>(document).zapsat_novy(transaction);
                         // The caller goes on with the identity that the save gave the document.
                         EXPECT_FALSE(document.id().isEmpty());
                         return verdict;
                     });
                 });
             },
             POKLADNA::table, POKLADNA::CVUPO},
            {"cash document paying an invoice",
             [=, this](TestStation& at) { return edit(at, POKLADNA::table, cash_document(at, 400), paying("OF")); },
             POKLADNA::table, POKLADNA::CVUPO},
            {"bank item",
             [=, this](TestStation& at) { return edit(at, PLATBY::table, bank_item(at, 700), save_payment); },
             PLATBY::table, PLATBY::CVUPL},
            {"bank item paying an invoice",
             [=, this](TestStation& at) { return edit(at, PLATBY::table, bank_item(at, 400), paying("OF")); },
             PLATBY::table, PLATBY::CVUPL},
            {"received invoice whose book number is kept from its entry",
             [=, this](TestStation& at) {
                 return edit(at, FAKTURY::table, invoice_of(at, "DF", nullptr), booked_at(at));
             },
             FAKTURY::table, FAKTURY::SBOFA},
            {"issued invoice",
             [=, this](TestStation& at) {
                 return edit(at, FAKTURY::table, invoice_of(at, "OF", nullptr), booked_at(at));
             },
             FAKTURY::table, FAKTURY::SBOFA},
            {"staged received invoice",
             [=, this](TestStation& at) {
                 // A waiting invoice is looked for in the entry file, not in the invoice table,
                 // and its case names no number field.
                 return edit(at, received_entry_file.invoices, invoice_of(at, "DF", &received_entry_file),
                             [](Document& document) { return static_cast<Faktura&>(document).uloz(); });
             },
             received_entry_file.invoices, std::nullopt},
        };
    }
};

}

// A save of a new document that does not commit leaves its window as it was typed: no identity, no number, no balance
// before it, no remainder. The next save draws a fresh number, also when another station took the one that the failed
// save had drawn.
TEST_F(NewRecordTest, ASaveThatFailsAtItsCommitLeavesTheNewDocumentAsTypedAndTheNextOneStoresItOnce) {
    // With fixed numbers a received invoice has its book number from its entry on, which its case
    // relies on.
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true));
    const auto other = second_station();
    // The second station gets posting dialogs of its own, since documents are saved there too.
    other->station.plug<PostingDialogs>(std::make_shared<ScriptedPostingDialogs>());
    check_new_record_saves(*this, *other, cases());
}

}
