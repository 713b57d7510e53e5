/*
 * Lets a seeded generator choose 150 bookkeeping steps and checks after each that the books still
 * agree. The actions share two lists of ids, `payments` and `invoices`, and reload the documents
 * from storage by id. Both lists need an entry before the loop starts, because most actions draw
 * from them. The dialogs answer by dice as well, so pairing and returning take varied branches
 * without a user.
 */
#include "dictionary/plafa.h"
#include "posting/posting_correction.h"
#include "support/posting_fixture.h"

#include <random>

namespace vorn {
namespace {

/// A bookkeeper who does whatever the dice say, in crowns and in euros, while the months go by.
struct RandomRun : PostingTest, testing::WithParamInterface<unsigned> {
    RandomRun() {
        // Questions asked on the way get Yes, so no step waits for an answer.
        prompts.standing_answer = Answer::Yes;
        dialogs->decide_difference = [this](PlaFa& pairing) {
            pairing.choose(static_cast<PlaFa::Volba>(roll(1, 3)));
            // The coin is tossed only for a foreign pairing left on the invoice; otherwise no
            // number is drawn.
            if (pairing.is_foreign() && pairing.volba == PlaFa::Volba::LeaveOnInvoice && coin())
                pairing.set_invoice_part(amount());
            pairing.difference_account = {54800};
        };
        // Half of the returns take the whole sum offered, the others a random part of it.
        dialogs->decide_return = [this](LedgerReturn& request) {
            request.counter = {39500};
            if (coin())
                request.returned = request.returned.part(amount());
        };
    }

    // The distributions of the standard library differ between compilers; the generator does not.
    int roll(int low, int high) { return low + static_cast<int>(dice() % (high - low + 1)); }
    bool coin() { return roll(0, 1) == 1; }
    /// Mostly near a few round sums, so that remainders often agree or nearly do.
    Decimal amount() { return Decimal::from_units(roll(1, 3) * 10'000 + (coin() ? roll(-150, 150) : 0), 2); }
    Decimal signed_amount() { return coin() ? amount() : -amount(); }
    // From 24.000 to 28.000 crowns, in thousandths.
    Decimal rate() { return Decimal::from_units(roll(24'000, 28'000), 3); }
    // The list must not be empty: roll(0, -1) would compute a remainder by zero.
    QString any(const QStringList& ids) { return ids[roll(0, static_cast<int>(ids.size()) - 1)]; }

    // A rate of 0 stands for a cash payment in crowns.
    void add_payment() { payments << (coin() ? cash(signed_amount(), coin() ? rate() : 0) : bank(signed_amount())); }

    void add_invoice() {
        const QString side = coin() ? "O" : "D";
        invoices << (coin() ? invoice(side + "F", amount()) : invoice(side + "E", amount(), rate()));
    }

    void post_payment() {
        const auto payment = load_payment(any(payments));
        // The random part takes either sign, so a posting may also exceed the remainder or run
        // against it.
        const Amounts part = coin() ? payment->remainder() : payment->remainder().part(signed_amount());
        payment->uctovat(part.crowns);
        payment->post(zamkni_hkf(kh), part);
    }

    void pair_new_receipt() {
        Pokladna receipt(kh);
        fill(receipt, signed_amount(), coin() ? rate() : 0);
        // The id is kept only if the pairing succeeded, so that later steps do not draw a refused
        // receipt.
        if (receipt.sparovat(stored(any(invoices))))
            payments << receipt.id();
    }

    void unpair_any() {
        const auto pairings = kh.table(PLAFA::table).rows([](const Row& row) { return !row[PLAFA::ZIDPL].isEmpty(); });
        // Early in a run there may be nothing to unpair, and the draw below needs at least one
        // row.
        if (pairings.empty())
            return;
        const Row& pairing = pairings[roll(0, static_cast<int>(pairings.size()) - 1)];
        EXPECT_TRUE(load_payment(pairing[PLAFA::ZIDPL])->rozparovat(pairing[PLAFA::ZIDFA]));
    }

    void write_off() {
        const QString id = any(invoices);
        // Set before the call because the dialog supplies the sum for Extent::Part; it is drawn
        // for Extent::Whole too.
        dialogs->part = invoice_remainder.of(stored(id)).part(amount());
        EXPECT_TRUE(uctovat_saldo(kh, id, coin() ? Extent::Whole : Extent::Part));
    }

    /// Moves a sum between two accounts of costs within any operation of a document.
    void correct() {
        PostingCorrection correction(kh, coin() ? any(payments) : any(invoices), JournalView::Own);
        ASSERT_TRUE(correction.vyber_pohyby());
        // Operations are counted from 1.
        correction.nacti_doklad(roll(1, correction.operations.record_count()));
        Doklad& doklad = correction.doklad;
        doklad.lines.insert(1, doklad.lines.blank().set(DOKLAD::UCET, 50200).set(DOKLAD::MD, amount()));
        // The inserted debit unbalances the document; the difference goes to 51800, after which
        // the check must pass.
        doklad.pridej_rozdil({51800});
        ASSERT_TRUE(doklad.zkontroluj());
        EXPECT_TRUE(correction.uloz());
    }

    std::mt19937 dice{GetParam()};
    QStringList payments;
    QStringList invoices;
};

TEST_P(RandomRun, KeepsTheBooksTrueAfterEveryStep) {
    // The position in this array is the action number in the failure message, and moving an entry
    // changes what a seed does.
    const std::function<void()> actions[] = {
        [this] { add_payment(); },      [this] { add_invoice(); },
        [this] { post_payment(); },     [this] { EXPECT_TRUE(pair(any(payments), any(invoices))); },
        [this] { pair_new_receipt(); }, [this] { unpair_any(); },
        [this] { write_off(); },        [this] { vratit_do_salda(kh, any(invoices)); },
        [this] { correct(); },
    };
    add_payment();
    add_invoice();
    for (int step = 1; step <= 150; ++step) {
        // At steps 50, 100 and 150 the four periods move on together by one.
        if (step % 50 == 0) {
            const int next = kh.dod()[DOD::DOBDP] + 1;
            change_firm(
                kh.dod().set(DOD::DOBDP, next).set(DOD::DOBDB, next).set(DOD::DOBDO, next).set(DOD::DOBDD, next));
        }
        const int action = roll(0, std::size(actions) - 1);
        actions[action]();
        // Stops at the first broken step, since what follows would build on wrong books.
        ASSERT_TRUE(books_are_true(kh)) << "after step " << step << ", action " << action;
    }
    // Guards against a run that passes because hardly anything was paired.
    EXPECT_GT(kh.table(PLAFA::table).count(), 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::Values(1, 2014, 31415));

}
}
