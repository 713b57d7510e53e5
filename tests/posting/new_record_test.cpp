#include "dictionary/drufakt.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "platform/xbase/transaction.h"
#include "support/posting_fixture.h"

namespace vorn {

struct NewRecordTest;

namespace {

/// A new record typed at a station, and how its editor saves it.
struct Typed {
    std::unique_ptr<Document> document;
    std::function<bool()> save;
};

/// An editor that stores new records: what it types at a station, where it stores it, and the number that the save
/// draws (none where the record has no number of its own).
struct NewRecordCase {
    const char* name;
    std::function<Typed(NewRecordTest&, TestStation&)> type;
    const TableDeclaration& table;
    std::optional<AnyField> number;
};

}

/// The template firm, in which a save of a new record fails at its commit once after all its writes, as a full disk
/// fails it.
struct NewRecordTest : PostingTest {
    void fail_next_commit() {
        station.database().check_writes({}, [failing = failing](const TableWrites&) {
            if (std::exchange(*failing, false))
                throw Error("Na disku není dost místa.");
        });
        *failing = true;
    }

    /// The fields in which two rows differ.
    static QStringList differences(const Row& before, const Row& now) {
        QStringList named;
        for (const Column& column : before.schema()->columns())
            if (!(before.value(column.name) == now.value(column.name)))
                named << column.name + ": " + before.value(column.name).to_text() + " -> " +
                             now.value(column.name).to_text();
        return named;
    }

    Pokladna& cash_document(TestStation& at, const Decimal& amount) {
        auto document = std::make_unique<Pokladna>(at.kh);
        fill(*document, amount);
        typed_ = std::move(document);
        return static_cast<Pokladna&>(*typed_);
    }
    Banka& bank_item(TestStation& at, const Decimal& amount) {
        auto item = std::make_unique<Banka>(at.kh);
        item->cvupl3 = 5;
        item->set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
        typed_ = std::move(item);
        return static_cast<Banka&>(*typed_);
    }
    Faktura& invoice_of(TestStation& at, const QString& kind, const EntryFile& file = issued_entry_file) {
        auto invoice = std::make_unique<Faktura>(at.kh, file);
        fill(*invoice, kind, 1000);
        typed_ = std::move(invoice);
        return static_cast<Faktura&>(*typed_);
    }
    Typed typed(std::function<bool()> save) { return {std::move(typed_), std::move(save)}; }

    std::shared_ptr<bool> failing = std::make_shared<bool>(false);
    std::unique_ptr<Document> typed_;
};

namespace {

bool book(TestStation& at, Faktura& invoice) {
    return invoice.uctovat() && invoice.book(zamkni_hkf(at.kh, {Book::Invoices}));
}

std::vector<NewRecordCase> new_record_cases() {
    return {
        {"cash document",
         [](NewRecordTest& test, TestStation& at) {
             Pokladna& document = test.cash_document(at, 500);
             return test.typed([&document] { return document.uloz(); });
         },
         POKLADNA::table, POKLADNA::CVUPO},
        {"cash document inside the caller's save, as a split or an import stores it",
         [](NewRecordTest& test, TestStation& at) {
             Pokladna& document = test.cash_document(at, -300);
             return test.typed([&document, &at] {
                 Transaction transaction(at.kh.session());
                 const Verdict verdict = document.zapsat_novy(transaction);
                 // The caller goes on with the identity that the save gave it.
                 EXPECT_FALSE(document.id().isEmpty());
                 if (verdict)
                     transaction.commit();
                 return verdict.tell(at.kh);
             });
         },
         POKLADNA::table, POKLADNA::CVUPO},
        {"cash document paying an invoice",
         [](NewRecordTest& test, TestStation& at) {
             const Row invoice = test.stored(test.invoice("OF", 400));
             Pokladna& document = test.cash_document(at, 400);
             return test.typed([&document, invoice] { return document.sparovat(invoice); });
         },
         POKLADNA::table, POKLADNA::CVUPO},
        {"bank item",
         [](NewRecordTest& test, TestStation& at) {
             Banka& item = test.bank_item(at, 700);
             return test.typed([&item] { return item.uloz(); });
         },
         PLATBY::table, PLATBY::CVUPL},
        {"bank item paying an invoice",
         [](NewRecordTest& test, TestStation& at) {
             const Row invoice = test.stored(test.invoice("OF", 400));
             Banka& item = test.bank_item(at, 400);
             return test.typed([&item, invoice] { return item.sparovat(invoice); });
         },
         PLATBY::table, PLATBY::CVUPL},
        {"received invoice whose book number is kept from its entry",
         [](NewRecordTest& test, TestStation& at) {
             Faktura& invoice = test.invoice_of(at, "DF");
             return test.typed([&invoice, &at] { return book(at, invoice); });
         },
         FAKTURY::table, FAKTURY::SBOFA},
        {"issued invoice",
         [](NewRecordTest& test, TestStation& at) {
             Faktura& invoice = test.invoice_of(at, "OF");
             return test.typed([&invoice, &at] { return book(at, invoice); });
         },
         FAKTURY::table, FAKTURY::SBOFA},
        {"staged received invoice",
         [](NewRecordTest& test, TestStation& at) {
             Faktura& invoice = test.invoice_of(at, "DF", received_entry_file);
             invoice.fr = true;
             return test.typed([&invoice] { return invoice.uloz(); });
         },
         received_entry_file.invoices, std::nullopt},
    };
}

}

// A save of a new record that does not commit leaves the window as it was typed: no identity, no number, no balance
// before it. The next save then draws a fresh number, also when another station took the one drawn before meanwhile.
TEST_F(NewRecordTest, ASaveThatFailsAtItsCommitLeavesTheNewRecordAsTypedAndTheNextOneStoresItOnce) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true));
    const auto other = second_station();
    other->station.plug<PostingDialogs>(std::make_shared<ScriptedPostingDialogs>());
    for (const NewRecordCase& c : new_record_cases())
        for (const bool taken_meanwhile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (taken_meanwhile ? ", its number taken meanwhile" : ""));
            Table& table = kh.table(c.table);
            const int count = table.count();
            const Typed here = c.type(*this, *this);
            const Row as_typed = here.document->row;

            fail_next_commit();
            EXPECT_THROW(here.save(), Error);
            EXPECT_FALSE(*failing) << "the save wrote nothing";
            EXPECT_EQ(differences(as_typed, here.document->row), QStringList()) << "the window is as it was typed";
            EXPECT_TRUE(here.document->id().isEmpty());
            EXPECT_EQ(table.count(), count) << "nothing is stored";

            std::optional<Value> theirs;
            if (taken_meanwhile) {
                const Typed there = c.type(*this, *other);
                ASSERT_TRUE(there.save());
                if (c.number)
                    theirs = table.find(FAKTURY::ID, there.document->id())->value(*c.number);
            }
            ASSERT_TRUE(here.save()) << prompts.texts().join("\n").toStdString();
            EXPECT_EQ(table.count(), count + 1 + taken_meanwhile) << "stored once";
            const auto ours = table.find(FAKTURY::ID, here.document->id());
            ASSERT_TRUE(ours);
            if (theirs)
                EXPECT_NE(ours->value(*c.number).to_text(), theirs->to_text()) << "one number for two records";
            EXPECT_TRUE(books_are_true(kh));
        }
}

}
