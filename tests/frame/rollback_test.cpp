/*
 * Checks that a value changed during a save follows the fate of that save's writes: it stays when
 * they are committed and goes back when they are undone. Each case opens transactions, changes a
 * Typed through its RollbackRestore and appends a row, so the value and the row count can be
 * compared afterwards. A transaction that leaves its scope without a commit is rolled back there,
 * which is why the scopes and the order of declarations decide the outcome. The second test covers
 * plain rollback actions and restores whose owner has gone.
 */
#include "dictionary/pokladna.h"
#include "frame/rollback.h"
#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

/// An object that saves change, as a window's document.
struct Typed {
    int value = 0;
    RollbackRestore kept;
    void change(Transaction& transaction, int to) {
        // The old value is captured before the assignment below; in the other order the restore
        // would put back the new value. The closure holds this, so it must not outlive the object,
        // which is why the restore is a member of it.
        kept.keep(transaction, [this, was = value] { value = was; });
        value = to;
    }
};

struct RollbackTest : testing::Test, TestInstallation {
    void write(const QString& name) {
        Table& documents = kh.table(POKLADNA::table);
        documents.append(documents.blank().set(POKLADNA::NAZPO, name));
    }
    int stored() { return kh.table(POKLADNA::table).count(); }
};

TEST_F(RollbackTest, TheWindowIsLaidBackOnlyWhenTheWritesAreUndoneAndAsBeforeTheFirstChangeThatIsUndone) {
    const struct {
        const char* name;
        std::function<void(Kh&, Typed&, std::function<void()> write)> save;
        int value;
        int stored;
    } cases[] = {
        {"committed",
         [](Kh& kh, Typed& typed, auto write) {
             Transaction transaction(kh.session());
             typed.change(transaction, 1);
             write();
             transaction.commit();
         },
         1, 1},
        {"rolled back",
         [](Kh& kh, Typed& typed, auto write) {
             Transaction transaction(kh.session());
             typed.change(transaction, 1);
             write();
         },
         0, 0},
        {"changed twice in one save and rolled back",
         [](Kh& kh, Typed& typed, auto write) {
             Transaction transaction(kh.session());
             typed.change(transaction, 1);
             write();
             typed.change(transaction, 2);
             write();
         },
         0, 0},
        {"changed by an inner save that commits, in an outer one that rolls back",
         [](Kh& kh, Typed& typed, auto write) {
             Transaction outer(kh.session());
             // Declared after the outer one and so destroyed first. Its commit does not settle the
             // change, because the outer transaction still undoes it, and value ends at 0.
             Transaction inner(kh.session());
             typed.change(inner, 1);
             write();
             inner.commit();
         },
         0, 0},
        {"changed again by an inner save that rolls back, in an outer one that commits",
         [](Kh& kh, Typed& typed, auto write) {
             Transaction outer(kh.session());
             typed.change(outer, 1);
             write();
             {
                 Transaction inner(kh.session());
                 typed.change(inner, 2);
                 write();
             }
             // The inner rollback goes back to the value at the start of the inner save, 1, and
             // not to the 0 from before the outer one.
             EXPECT_EQ(typed.value, 1);
             outer.commit();
         },
         1, 1},
        {"whose commit fails after its writes",
         [](Kh& kh, Typed& typed, auto write) {
             auto failing = std::make_shared<bool>(true);
             // The check throws at the first writes it sees and lets later ones pass, since
             // exchange clears the flag. The flag is shared because the check may outlive this
             // lambda.
             kh.station().database().check_writes({}, [failing](const TableWrites&) {
                 if (std::exchange(*failing, false))
                     throw Error("Na disku není dost místa.");
             });
             Transaction transaction(kh.session());
             typed.change(transaction, 1);
             write();
             typed.change(transaction, 2);
             EXPECT_THROW(transaction.commit(), Error);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one installation and committed rows stay, so the difference is compared:
        // the last case starts with 2 rows and must add none.
        const int before = stored();
        Typed typed;
        c.save(kh, typed, [&] { write(c.name); });
        EXPECT_EQ(typed.value, c.value);
        EXPECT_EQ(stored() - before, c.stored);
    }
}

TEST_F(RollbackTest, AnActionOnRollbackRunsOnceAtTheRollbackAndNeverForAnObjectGone) {
    int run = 0;
    {
        Transaction transaction(kh.session());
        write("a");
        transaction.on_rollback([&] { ++run; });
        EXPECT_EQ(run, 0);
    }
    EXPECT_EQ(run, 1);
    EXPECT_EQ(stored(), 0);
    {
        Transaction transaction(kh.session());
        transaction.on_rollback([&] { ++run; });
        transaction.commit();
    }
    EXPECT_EQ(run, 1);

    // An object gone before the rollback is not laid back: its restore, which would write into it, never runs.
    int laid_back = 0;
    RollbackRestore kept;
    {
        Transaction transaction(kh.session());
        write("b");
        {
            RollbackRestore gone;
            gone.keep(transaction, [&] { ++laid_back; });
        }
        kept.keep(transaction, [&] { laid_back += 10; });
    }
    // The amounts tell the two restores apart: 11 would mean that the gone one ran too, 20 that
    // the kept one ran twice.
    EXPECT_EQ(laid_back, 10);
    EXPECT_EQ(stored(), 0);
}

}
}
