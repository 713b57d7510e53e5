/*
 * Pays several invoices by one bank item. BulkInvoiceChoice lists the open invoices for a movement
 * and keeps the totals as they are ticked; its choice() gives the ids with the remainders known at
 * that time, and hromadna_uhrada() pairs them with the movement. Another station may pay an
 * invoice between the two steps or while a question is open, so the remainders have to be compared
 * with the stored ones again. The tests bring about such changes through a second station and
 * check that no more than what is still open is paired.
 */
#include "bank/bulk_payment.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/meny.h"
#include "dictionary/plafa.h"
#include "dictionary/uctyb.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using namespace bank;

/// Beside the crown account B1, the account BE in euros.
struct BulkPaymentTest : PostingTest {
    BulkPaymentTest() {
        Table& accounts = kh.table(UCTYB::table);
        // A copy of the first account serves as the pattern, so BE keeps whatever is not set
        // below.
        Row account = *accounts.first();
        account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet").set(UCTYB::CIZMUC, true);
        accounts.append(account.set(UCTYB::MENAUC, "EUR").set(UCTYB::UCETB2, 42));
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    QString euro_item(const Decimal& euros, const Decimal& rate) {
        Banka item(kh);
        item.cvupl3 = 7;
        // The crown amount is worked out here from the rate, since the item is stored directly and
        // not through an entry: 200 euros at 25 are 5 000 crowns.
        item.set(BANPL, "BE").set(DATPL, kh.datum()).set(KURSPL, rate).set(CASPLM, euros).set(CASPL, euros * rate);
        EXPECT_TRUE(item.uloz());
        return item.id();
    }
    QString in_currency(const QString& kind, const Decimal& amount, const Decimal& rate, const QString& currency) {
        const QString id = invoice(kind, amount, rate);
        // invoice() is given no currency, so it is written into the stored invoice afterwards.
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) { row.set(FAKTURY::MENAFA, currency); });
        return id;
    }
    void named(const QString& id, const QString& name) {
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) { row.set(FAKTURY::AD1FA, name); });
    }
    /// Ticks the listed invoice.
    void tick(BulkInvoiceChoice& choice, const QString& id) {
        // locate() also makes the row found the current one, which list.row() then reads. A failed
        // assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(choice.list.locate([&](const Row& row) { return row[FAKTURY::ID] == id; })) << id.toStdString();
        Row row = choice.list.row();
        // set() changes `row` itself, so oznac() below receives the new state of the mark. The
        // totals follow from oznac(), so it has to come after the row is updated. Ticking an
        // invoice a second time takes it off again.
        choice.rows.update(row.set(VYBFA::VYBER, !row[VYBFA::VYBER]));
        choice.oznac(row[VYBFA::VYBER]);
    }
    /// The invoices as they stand now.
    BulkChoice all_of(const std::vector<QString>& ids, bool factoring = false, const Decimal& percent = 100) {
        BulkChoice choice{.faktoring = factoring, .procento = percent};
        for (const QString& id : ids) {
            // An id that belongs to no invoice is passed on with zero amounts, so a test can hand
            // over an invoice that no longer exists.
            const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, id);
            choice.invoices.push_back({id, invoice ? invoice_remainder.of(*invoice) : Amounts{}});
        }
        return choice;
    }
};

TEST_F(BulkPaymentTest, TheChoiceTotalsWhatTheTickedInvoicesPayOfTheMovementAndWhatStaysOnIt) {
    const QString movement = bank(10'000);
    const QString first = invoice("OF", 6'000), second = invoice("OF", 3'000), credit = invoice("DF", 500);
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(movement)));
    for (const QString& id : {first, second, credit})
        tick(choice, id);
    // The received invoice counts against the issued ones: 6 000 + 3 000 - 500 = 8 500, which
    // leaves 1 500 of the 10 000 on the movement. ticked() adds the sizes regardless of side: 6
    // 000 + 3 000 + 500 = 9 500.
    EXPECT_EQ(choice.oznaceno, Amounts::domestic(8'500));
    EXPECT_EQ(choice.uhradit, Amounts::domestic(8'500));
    EXPECT_EQ(choice.rozdil(), Amounts::domestic(1'500));
    EXPECT_EQ(choice.ticked(), std::pair(3, Decimal(9'500))) << "the question sums every side";
    EXPECT_EQ(choice.choice().invoices.size(), 3u);

    tick(choice, credit);
    EXPECT_EQ(choice.uhradit, Amounts::domestic(9'000)) << "unticking a credit gives it back";

    // Listing the invoices anew drops the ticks and sets the totals back to zero.
    choice.vyber_fa();
    EXPECT_EQ(choice.oznaceno, Amounts{});
    EXPECT_EQ(choice.uhradit, Amounts{});
    EXPECT_EQ(choice.rozdil(), Amounts::domestic(10'000));
    EXPECT_TRUE(choice.choice().invoices.empty());
}

TEST_F(BulkPaymentTest, AFactoringPaysItsPercentageOfEachInvoiceTickedWhileItIsInForce) {
    const QString movement = bank(1'000);
    const QString assigned = invoice("OF", 1'000), other = invoice("OF", 400);
    for (const QString& id : {assigned, other})
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) { row.set(FAKTURY::FAKTORING, true); });
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(movement)));
    choice.faktoring = true;
    choice.procento = 80;
    tick(choice, assigned);
    // `oznaceno` holds the full remainder of the ticked invoice, `uhradit` the 80 % of it that is
    // to be paid.
    EXPECT_EQ(choice.oznaceno.crowns, 1'000);
    EXPECT_EQ(choice.uhradit.crowns, 800);
    EXPECT_EQ(choice.ticked().second, 800);
    // The percentage counts at the moment of ticking. The first invoice keeps its 800, and the
    // second adds its whole 400 instead of 600, which makes 1 200.
    choice.procento = 150;
    tick(choice, other);
    EXPECT_EQ(choice.uhradit.crowns, 1'200) << "a percentage above 100 pays the whole remainder";
}

TEST_F(BulkPaymentTest, TheChoiceListsOpenInvoicesByNameSymbolAndFactoringDate) {
    const QString movement = bank(100);
    // The name to search for is the first word of the payer's text without the spaces in front. It
    // is looked for anywhere in the invoice's name, regardless of case, so "Novák" finds "Firma
    // NOVÁK s.r.o.".
    change(PLATBY::table, ID, movement, [](Row& row) { row.set(ADRPL, "  Novák Jan"); });
    const QString novak = invoice("OF", 100), other = numbered_invoice("DF", 31, 50), settled = invoice("OF", 10);
    named(novak, "Firma NOVÁK s.r.o.");
    named(other, "Dvořák");
    // The paid invoice has nothing left to pay and so must not be listed.
    ASSERT_TRUE(pair(bank(10), settled));
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(movement)));
    EXPECT_EQ(choice.nazev, "Novák");
    ASSERT_EQ(choice.rows.record_count(), 1);
    EXPECT_EQ(choice.rows.read(1)[FAKTURY::ID], novak);

    // With an empty name the symbol alone decides, and 31 finds the invoice of another partner.
    choice.nazev.clear();
    choice.vs = 31;
    choice.vyber_fa();
    ASSERT_EQ(choice.rows.record_count(), 1);
    EXPECT_EQ(choice.rows.read(1)[FAKTURY::ID], other);

    // A symbol of 0 sets no condition. From here on the factoring flag and the date PRIFA choose
    // the invoice.
    choice.vs = 0;
    choice.faktoring = true;
    change(FAKTURY::table, FAKTURY::ID, novak,
           [&](Row& row) { row.set(FAKTURY::FAKTORING, true).set(FAKTURY::PRIFA, kh.datum()); });
    choice.datum1 = kh.datum();
    choice.datum2 = kh.datum() + -5;
    choice.vyber_fa();
    ASSERT_EQ(choice.rows.record_count(), 1) << "reversed dates take the first day";
    EXPECT_EQ(choice.rows.read(1)[FAKTURY::ID], novak);
}

TEST_F(BulkPaymentTest, TheChoiceConvertsEachInvoiceIntoTheMovementsCurrency) {
    Table& currencies = kh.table(MENY::table);
    currencies.append(currencies.blank().set(MENY::MENA, "USD").set(MENY::MNOZST, 1).set(MENY::KURS, 20));
    const QString crowns = invoice("OF", 2'500), euros = invoice("OE", 40, 25),
                  dollars = in_currency("OE", 10, 20, "USD");
    // The crown column uses the invoice's own rate, 40 euros at 25 being 1 000 crowns; the other
    // column is in the movement's currency, where 2 500 crowns at 25 are 100 euros. Dollars
    // against a euro movement are not converted and give 0 in both columns. For a crown movement
    // the two columns agree.
    const struct {
        const char* movement;
        QString invoice;
        Decimal crowns, in_movement;
    } cases[] = {
        {"EUR", crowns, 2'500, 100},  {"EUR", euros, 1'000, 40},   {"EUR", dollars, 0, 0},
        {"Kč", crowns, 2'500, 2'500}, {"Kč", euros, 1'000, 1'000},
    };
    const QString euro_movement = euro_item(200, 26), crown_movement = bank(5'000);
    for (const auto& [movement, id, expected_crowns, expected_in_movement] : cases) {
        BulkMovement of = BulkMovement::of(stored(QString(movement) == "EUR" ? euro_movement : crown_movement));
        // Without a name the list is not narrowed to the payer, so the invoice of each case can be
        // located in it.
        of.nazev.clear();
        // The movement was stored at 26, but the rate set here must be the one used: at 26 the
        // crown invoice would come to 96.15 euros instead of 100.
        if (QString(movement) == "EUR")
            of.kurs = 25;
        BulkInvoiceChoice choice(kh, of);
        ASSERT_TRUE(choice.list.locate([&](const Row& row) { return row[FAKTURY::ID] == id; }));
        EXPECT_EQ(choice.list[VYBFA::CASTKA_KC], expected_crowns) << movement << " " << id.toStdString();
        EXPECT_EQ(choice.list[VYBFA::CASTKA_CM], expected_in_movement) << movement << " " << id.toStdString();
    }
}

TEST_F(BulkPaymentTest, OneReceiptPaysTwoInvoicesOrAnInvoiceLessACreditNote) {
    const QString receipt = bank(1'500), first = invoice("OF", 1'000), second = invoice("OF", 500);
    // 1 000 + 500 use up the receipt exactly, so both invoices and the movement are settled.
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, all_of({first, second})));
    EXPECT_TRUE(stored(first)[FAKTURY::ZRUFA]);
    EXPECT_TRUE(stored(second)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(receipt)[ZBYPL], 0);
    EXPECT_TRUE(stored(receipt)[ZRUPL]);
    // The movement takes on the type for invoices along with the pairing.
    EXPECT_EQ(stored(receipt)[TYPPL], "F");

    // The credit note is an issued invoice with a negative amount: 1 000 - 300 = 700, which is all
    // the receipt has.
    const QString net = bank(700), invoiced = invoice("OF", 1'000), credited = invoice("OF", -300);
    ASSERT_TRUE(hromadna_uhrada(kh, net, all_of({invoiced, credited})));
    EXPECT_TRUE(stored(invoiced)[FAKTURY::ZRUFA]);
    EXPECT_TRUE(stored(credited)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(net)[ZBYPL], 0);
    EXPECT_TRUE(stored(net)[ZRUPL]);
}

TEST_F(BulkPaymentTest, AFactoringLeavesTheRestOnTheInvoiceAndTheMovementKeepsWhatIsNotPaid) {
    const QString receipt = bank(1'000), assigned = invoice("OF", 1'000);
    // 80 % of 1 000 is 800. The 200 not paid stays open on the invoice, and the 200 not used stays
    // on the receipt, so neither is settled.
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, all_of({assigned}, true, 80)));
    EXPECT_EQ(stored(assigned)[FAKTURY::ZBYFA], 200);
    EXPECT_FALSE(stored(assigned)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(receipt)[ZBYPL], 200);
    EXPECT_FALSE(stored(receipt)[ZRUPL]);
}

TEST_F(BulkPaymentTest, AForeignMovementPaysInvoicesOfItsCurrencyAndOfCrownsButNoOther) {
    Table& currencies = kh.table(MENY::table);
    currencies.append(currencies.blank().set(MENY::MENA, "USD").set(MENY::MNOZST, 1).set(MENY::KURS, 20));
    const QString receipt = euro_item(200, 25);
    // The euro invoice has a rate of 24 against the receipt's 25. It must still be settled in
    // full, as it is paid euro for euro.
    const QString euros = invoice("OE", 100, 24), dollars = in_currency("OE", 10, 20, "USD"),
                  crowns = invoice("OF", 1'250);
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, all_of({euros, dollars, crowns})));
    // The dollar invoice is passed over with this message, and the other two are paid all the
    // same.
    EXPECT_TRUE(prompts.has_shown("Nelze hromadně účtovat faktury a platby v různých měnách."));
    EXPECT_TRUE(stored(euros)[FAKTURY::ZRUFA]);
    EXPECT_FALSE(stored(dollars)[FAKTURY::ZRUFA]);
    EXPECT_TRUE(stored(crowns)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(receipt)[ZBYPLM], 50) << "100 EUR, and 1 250 Kč at 25";
    EXPECT_EQ(stored(receipt)[ZBYPL], 1'250);
}

TEST_F(BulkPaymentTest, AnInvoicePaidAtAnotherStationSinceItWasTickedIsLeftOutAndTold) {
    const QString receipt = bank(1'500);
    const QString paid = invoice("OF", 1'000), partly = invoice("OF", 300), open = invoice("OF", 200);
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(receipt)));
    // Ticking fixes the remainders 1 000, 300 and 200 in the choice, and the payments below make
    // the first two out of date.
    for (const QString& id : {paid, partly, open})
        tick(choice, id);
    {
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        // The cash payment of 100 leaves a difference on the invoice of 300; this answer keeps it
        // open there, so the pairing needs no user.
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        Pokladna whole(other->kh), part(other->kh);
        // The documents are numbered in the order of their pairing, P1-1 for the whole payment and
        // P1-2 for the part, and the messages below name them by it.
        fill(whole, 1'000);
        ASSERT_TRUE(whole.sparovat(stored(paid)));
        fill(part, 100);
        ASSERT_TRUE(part.sparovat(stored(partly)));
    }

    // Only the partly paid invoice is asked about, since it still has something to pay. The fully
    // paid one is just reported and left out.
    prompts.will_answer(Answer::Yes, "Faktura OF-2 (Novák) byla mezitím částečně uhrazena pokladním dokladem P1-2");
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, choice.choice()));
    EXPECT_TRUE(prompts.has_shown("Faktura OF-1 (Novák) byla mezitím uhrazena pokladním dokladem P1-1"));
    EXPECT_TRUE(prompts.has_shown("Faktura nebude hromadnou úhradou spárována."));
    const auto pairs = [&](const QString& invoice) {
        return kh.table(PLAFA::table).count([&](const Row& row) {
            return row[PLAFA::ZIDFA] == invoice && row[PLAFA::ZIDPL] == receipt;
        });
    };
    EXPECT_EQ(pairs(paid), 0) << "no pairing of 0.00";
    EXPECT_EQ(pairs(partly), 1);
    EXPECT_TRUE(stored(partly)[FAKTURY::ZRUFA]);
    EXPECT_TRUE(stored(open)[FAKTURY::ZRUFA]);
    // 1 500 less the 200 still open on the second invoice and the 200 of the third leaves 1 100.
    EXPECT_EQ(stored(receipt)[ZBYPL], 1'100);
}

TEST_F(BulkPaymentTest, AnInvoicePaidFurtherDuringTheQuestionIsPairedForWhatIsStillOpenAndTheUserIsTold) {
    const QString receipt = bank(1'000);
    const QString partly = invoice("OF", 300);
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(receipt)));
    tick(choice, partly);
    const auto other = second_station();
    const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
    other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    other->station.plug<PostingDialogs>(other_dialogs);
    const auto paid_elsewhere = [&](const Decimal& amount) {
        Pokladna part(other->kh);
        fill(part, amount);
        // The invoice is read through the other station's own tables, so it carries the remainder
        // left by the payment before.
        ASSERT_TRUE(part.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, partly)));
    };
    // The first payment comes before the question and makes it say 200. The second falls into the
    // question and brings the remainder down to 150.
    paid_elsewhere(100);
    prompts.while_shown = [&, once = true](const Message&) mutable {
        // Further messages call the hook too, and without the flag each of them would pay another
        // 50.
        if (std::exchange(once, false))
            paid_elsewhere(50);
    };

    prompts.will_answer(Answer::Yes, "nyní zbývá 200,00 Kč.");
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, choice.choice()));
    prompts.while_shown = {};
    // The user agreed to 200 but only 150 can be paired, so a message has to tell the difference.
    EXPECT_TRUE(prompts.has_shown("Faktura OF-1 (Novák) měla k úhradě už jen 150,00 Kč: hromadnou úhradou s ní bylo "
                                  "spárováno 150,00 Kč a zbytek zůstává na platbě."))
        << prompts.texts().join("\n").toStdString();
    EXPECT_TRUE(stored(partly)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(partly)[FAKTURY::ZBYFA], 0);
    // 1 000 - 150 = 850: the receipt loses what was really paired, not the 200 named in the
    // question.
    EXPECT_EQ(stored(receipt)[ZBYPL], 850);
}

TEST_F(BulkPaymentTest, AnInvoiceWithNothingLeftToPayIsLeftOutAndNamedAndAShareOfNothingPairsNothing) {
    const QString receipt = bank(20'000);
    const QString overpaid = invoice("OF", 1'000), exact = invoice("OF", 2'000), open = invoice("OF", 3'000);
    BulkInvoiceChoice choice(kh, BulkMovement::of(stored(receipt)));
    for (const QString& id : {overpaid, exact, open})
        tick(choice, id);
    {
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        Pokladna twice(other->kh), whole(other->kh);
        // 1 500 against an invoice of 1 000 leaves a remainder of -500, which must not be paired
        // by the receipt either.
        fill(twice, 1'500);
        ASSERT_TRUE(twice.sparovat(stored(overpaid)));
        fill(whole, 2'000);
        ASSERT_TRUE(whole.sparovat(stored(exact)));
    }
    ASSERT_EQ(stored(overpaid)[FAKTURY::ZBYFA], -500);

    // Nothing is asked: neither is paired, whatever the user would answer.
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, choice.choice()));
    EXPECT_TRUE(prompts.has_shown("Faktura OF-1 (Novák) byla mezitím uhrazena pokladním dokladem P1-1"));
    EXPECT_TRUE(prompts.has_shown("nyní zbývá -500,00 Kč."));
    EXPECT_TRUE(prompts.has_shown("Faktura OF-2 (Novák) byla mezitím uhrazena pokladním dokladem P1-2"));
    EXPECT_EQ(prompts.texts().filter("Faktura nebude hromadnou úhradou spárována.").size(), 2);
    const auto pairs = [&](const QString& invoice, const QString& payment) {
        return kh.table(PLAFA::table).count([&](const Row& row) {
            return row[PLAFA::ZIDFA] == invoice && row[PLAFA::ZIDPL] == payment;
        });
    };
    // Neither count can be negative, so a sum of 0 means that neither invoice has a pairing with
    // the receipt.
    EXPECT_EQ(pairs(overpaid, receipt) + pairs(exact, receipt), 0);
    EXPECT_EQ(pairs(open, receipt), 1);
    EXPECT_EQ(stored(overpaid)[FAKTURY::ZBYFA], -500);
    EXPECT_EQ(stored(receipt)[ZBYPL], 17'000);

    // One overpaid before it was ticked is named too; a share of 0 % pairs nothing at all.
    prompts.take_texts();
    const QString assigned = invoice("OF", 400), later = bank(1'000);
    // Passing over the only invoice still counts as a finished run and returns true; a share of 0
    // % is refused as a whole and returns false.
    ASSERT_TRUE(hromadna_uhrada(kh, later, all_of({overpaid})));
    EXPECT_TRUE(prompts.has_shown("Faktura OF-1 (Novák) nemá nic k úhradě, zbývá -500,00 Kč."))
        << prompts.texts().join("\n").toStdString();
    EXPECT_FALSE(hromadna_uhrada(kh, later, all_of({assigned}, true, 0)));
    EXPECT_TRUE(prompts.has_shown("Podíl úhrady při faktoringu musí být větší než 0 %"))
        << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(pairs(overpaid, later) + pairs(assigned, later), 0);
    EXPECT_EQ(stored(later)[ZBYPL], 1'000);
    EXPECT_EQ(stored(assigned)[FAKTURY::ZBYFA], 400);
}

TEST_F(BulkPaymentTest, AMovementWithoutAnAccountPairsNothingAndSaysWhichSettingLacksIt) {
    const QString receipt = bank(300), open = invoice("OF", 300);
    // Takes the account off the stored item, so there is nothing to post its side of the pairing
    // to.
    change(PLATBY::table, ID, receipt, [](Row& row) { row.set(ANUPL, 0); });
    // The number of journal lines is kept to show that the refusal comes before anything is
    // written.
    const qint64 lines = kh.table(HLAKNIF::table).count();
    EXPECT_FALSE(hromadna_uhrada(kh, receipt, all_of({open})));
    EXPECT_TRUE(
        prompts.has_shown("nemá účet banky: doplňte ho v nastavení bankovního účtu B1 (Účet banky / středisko)."));
    EXPECT_EQ(kh.table(HLAKNIF::table).count(), lines);
    EXPECT_EQ(stored(open)[FAKTURY::ZBYFA], 300);
}

TEST_F(BulkPaymentTest, NothingIsPairedWhileAnotherStationHoldsTheBooksAndGoneInvoicesArePassedBy) {
    const QString receipt = bank(300), open = invoice("OF", 300);
    {
        const auto other = second_station();
        // The lock lasts to the end of this block, so the first attempt is refused and the one
        // after the block can succeed.
        const PostingLocks held = zamkni_hkf(other->kh, {Book::Invoices});
        ASSERT_TRUE(held);
        EXPECT_FALSE(hromadna_uhrada(kh, receipt, all_of({open})));
    }
    EXPECT_EQ(stored(receipt)[ZBYPL], 300);
    // The first id belongs to no invoice. It is passed by, and the open invoice after it is still
    // paid and settles the receipt.
    ASSERT_TRUE(hromadna_uhrada(kh, receipt, all_of({"F0000000000", open})));
    EXPECT_TRUE(stored(receipt)[ZRUPL]);
}

}
}
