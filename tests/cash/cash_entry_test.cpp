/*
 * Exercises the entry of new cash documents: single, split, bulk and summary ones. A test types
 * into the parts of one CashEntry, the head in pokladna and the rows in split_lines, bulk or
 * summary, and uloz stores what the chosen type calls for and answers with an outcome. Many tests
 * change the books between typing and saving, often from a second station, because the save must
 * go by the state it finds then. Stored documents, pairings, the journal and the messages shown
 * are what gets compared.
 */
#include "cash/cash_entry.h"

#include "cash/split_document.h"
#include "cash/split_editor.h"
#include "dictionary/plafa.h"
#include "dictionary/pokl.h"
#include "posting/payment_save.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"
#include "support/telling_saves.h"
#include "support/unwritable_folders.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using enum CashEntry::Outcome;
using testing::ElementsAre;

struct CashEntryTest : PostingTest {
    // The sign picks the side and the field gets the absolute value: -150 becomes 150 in CASPOVM.
    // The other side has to be cleared, or a receipt typed after an expense would leave both
    // filled, and prepocet has to come last, since it works from the finished fields.
    void type_amount(const char* type, const Decimal& amount) {
        const auto& side = amount > 0 ? CASPOPM : CASPOVM;
        clear_other_side(entry.pokladna.set(TYPPO, type).set(side, amount.abs()), side);
        entry.prepocet();
    }
    // TYPPO and CASPOPM exist in both POKLADNA and DOKLPR, so they are qualified here; the using
    // directive alone would leave them ambiguous.
    static Row line(const char* type, const Decimal& receipt, int account = 0, const QString& invoice = {}) {
        using namespace DOKLPR;
        return blank_cash_line()
            .set(DOKLPR::TYPPO, type)
            .set(DOKLPR::CASPOPM, receipt)
            .set(UCET, account)
            .set(FA_ID, invoice);
    }
    std::vector<Row> documents() { return kh.table(POKLADNA::table).rows(); }
    /// Types the invoices into the rows of a bulk receipt, one a row.
    void fill_bulk(std::initializer_list<qint64> symbols) {
        entry.pokladna.set(TYPPO, payment_type::bulk_receipt);
        for (const qint64 symbol : symbols) {
            entry.bulk.list().set(DOKLPH::CISFA, symbol);
            entry.bulk.nactifakt();
            // extend comes before the move, because the cursor then goes one row past the current
            // one.
            entry.bulk.extend();
            entry.bulk.list().move_to(entry.bulk.list().position() + 1);
        }
    }
    // Dereferences the result unchecked, so a document with this number has to be stored already;
    // with several of them the first is taken.
    Row receipt(qint64 symbol) {
        return *kh.table(POKLADNA::table).first([&](const Row& row) { return row[CISPO] == symbol; });
    }
    // Adds up the pairings that name the document as the payment; a document without pairings
    // gives 0.
    Decimal paid_by(const Row& document) {
        Decimal sum;
        for (const Row& pairing : kh.table(PLAFA::table).find_all(PLAFA::ZIDPL, document[ID]))
            sum += pairing[PLAFA::ZCASFA];
        return sum;
    }

    // Built before the test body runs, so it knows the desk, number, period and rights of that
    // moment. What a test changes afterwards is new to it.
    CashEntry entry{kh};
};

TEST_F(CashEntryTest, OffersTheTypesOfTheFirmAndTheDesk) {
    // In these rows D needs a firm with VAT. H and S come with VAT when split documents are off. R
    // needs split documents, and in a firm with VAT also desk P1 instead of PE. The letters are
    // compared in the order offered.
    const struct {
        bool vat, split;
        const char *desk, *letters;
    } cases[] = {{true, true, "PE", "FDU"},
                 {true, true, "P1", "FDUR"},
                 {true, false, "P1", "FDUHS"},
                 {false, false, "P1", "FU"},
                 {false, true, "PE", "FUR"}};
    for (const auto& [vat, split, desk, letters] : cases) {
        change_firm(kh.dod().set(DOD::DDPH, vat).set(DOD::PD_ROZ, split));
        // The new document is started after the firm was changed, so its types follow the new
        // settings.
        entry.novy_radek(desk);
        std::string offered;
        for (const CashDocumentType& type : entry.types())
            offered += type.letter;
        EXPECT_EQ(offered, letters);
    }
}

TEST_F(CashEntryTest, KeepsToThePermittedDesks) {
    grant_only({{Right::CashEntry, Access::Allowed}});
    station.osecurity.set_list(Right::CashEntry, "PE");
    // A new entry is needed, as the fixture's own was opened before the rights were narrowed. It
    // starts on PE, and asking for P1 leaves it there.
    CashEntry limited(kh);
    EXPECT_EQ(limited.pokladna[OZNPO], "PE");
    limited.novy_radek("P1");
    EXPECT_EQ(limited.pokladna[OZNPO], "PE");
    EXPECT_EQ(cash_book.permitted_units(kh).size(), 1u);
}

TEST_F(CashEntryTest, AnExpenseIsNotStoredWithASalesKind) {
    // The tax adds up, 1000 + 210 = 1210, so the kind is what refuses the save.
    type_amount(payment_type::tax_document, -1210);
    entry.pokladna.set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_EQ(prompts.last_text(), "Daň. doklad - Pro výdej vyberte přijaté plnění.");
    EXPECT_TRUE(documents().empty());
}

TEST_F(CashEntryTest, ThePostingFollowsTheAmountAndKeepsTheUsersAccount) {
    type_amount(payment_type::universal, -100);
    entry.uctovat();
    MemoryRows& lines = entry.pokladna.doklad.lines;
    // Rows count from 1, so this is the line against the cash account. Its account is replaced as
    // a user would do it, and the next amount has to change 100 to 150 on both lines without
    // losing 51800.
    lines.update(lines.read(2).set(DOKLAD::UCET, 51800));
    type_amount(payment_type::universal, -150);
    EXPECT_THAT(as_text(entry.pokladna.doklad), ElementsAre("21100 Dal 150", "51800 MD 150"));

    // From expense to receipt the sides swap, and the account set for the expense is not carried
    // over: the receipt goes to 60200.
    type_amount(payment_type::universal, 70);
    ASSERT_EQ(entry.uloz(), Saved);
    EXPECT_THAT(journal(), ElementsAre("21100 MD 70", "60200 Dal 70"));
}

TEST_F(CashEntryTest, LeftoverLinesAreCheckedWhateverTheType) {
    type_amount(payment_type::universal, 100);
    entry.uctovat();
    MemoryRows& lines = entry.pokladna.doklad.lines;
    // Leaves 100 on one side against 90 on the other. Switching to an invoice payment of the same
    // 100 keeps these lines, and the save has to refuse them still.
    lines.update(lines.read(2).set(DOKLAD::DAL, 90));
    type_amount(payment_type::invoice, 100);
    EXPECT_EQ(entry.uloz(), WrongPosting);
    EXPECT_TRUE(documents().empty());
}

// The payment is checked again under the posting locks, since the station waited for may have paid out the same
// money; a refusal there is told once the locks are let go, so that another station's cash save goes through while
// the box is open.
TEST_F(CashEntryTest, ARefusalUnderThePostingLocksIsToldOnceTheyAreLetGo) {
    const auto other = second_station();
    type_amount(payment_type::universal, -6'000);
    // Paid out after the 6'000 was typed: 10'000 - 5'000 leaves 5'000, too little for it.
    cash(-5'000);
    std::optional<CashEntry::Outcome> there;
    // Reacts to the refusal alone. The save of the other station needs the posting locks, so it
    // can end in Saved only if they are free while the box is open.
    prompts.while_shown = [&](const Message& message) {
        if (!message.text.contains("menší než nula"))
            return;
        CashEntry entry_there(other->kh);
        clear_other_side(entry_there.pokladna.set(TYPPO, payment_type::universal).set(CASPOPM, 100), CASPOPM);
        entry_there.prepocet();
        there = entry_there.uloz();
    };
    // Called directly instead of through uloz, so that the refusal comes from the check under the
    // locks. The writing step must not be reached, hence the failure inside it.
    EXPECT_FALSE(payment_save::lock_and_write(kh, entry.pokladna, {Book::Cash}, [](const PostingLocks&, Transaction&) {
        ADD_FAILURE() << "written under the locks";
        return Verdict::stores();
    }));
    prompts.while_shown = {};
    EXPECT_EQ(prompts.last_text(), "Zůstatek v pokladně je menší než nula.");
    EXPECT_EQ(there, Saved) << other->prompts.texts().join("\n").toStdString();
    // The payment of 5'000 and the other station's receipt; the refused 6'000 left no row.
    EXPECT_EQ(documents().size(), 2u);
}

TEST_F(CashEntryTest, NumberBalanceAndPeriodAreThoseAtTheSave) {
    type_amount(payment_type::universal, -6'000);
    // Stored after the entry was opened and typed, so the refusal depends on the balance being
    // read again: 10'000 - 5'000 - 6'000 is below zero.
    cash(-5'000);
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_EQ(prompts.last_text(), "Zůstatek v pokladně je menší než nula.");

    type_amount(payment_type::universal, -50);
    cash(10);
    change_firm(kh.dod().set(DOD::DOBDP, 201402));
    // The entry's date lies outside the period that has just changed. The first save reports that
    // and stores nothing, having moved the date to the last day of February, so that the same call
    // then succeeds without typing.
    EXPECT_EQ(entry.uloz(), WrongDate);
    ASSERT_EQ(entry.uloz(), Saved);
    const Row saved = documents().back();
    // Third on the desk after the two documents stored meanwhile, although none of them existed
    // when the entry was opened.
    EXPECT_EQ(saved[CVUPO], 3);
    EXPECT_EQ(saved[OBDPO], 201402);
    EXPECT_EQ(saved[DATPO], Date(2014, 2, 28));
    // The remainder of an expense carries a minus sign.
    EXPECT_EQ(saved[ZBYPO], -50);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ARefusedLockWritesNothingOfAnyType) {
    type_amount(payment_type::universal, 100);
    // Fills in 100 for each of the four types beforehand, so that the loop needs to change just
    // the type and a refusal cannot come from empty rows.
    entry.split_lines.append(line("U", 100, 60200));
    entry.bulk.list().set(DOKLPH::UHRADA, 100);
    entry.summary.line.set(CASPOV, 100);
    entry.summary.accept();
    const auto other = second_station();
    const Lock held = other->kh.z_flock(HLAKNIF::table);
    for (const char* type : {"U", "R", "H", "S"}) {
        entry.pokladna.set(TYPPO, type);
        EXPECT_EQ(entry.uloz(), Refused) << type;
        // A refusal must leave the typed amount in the entry. The absolute value is compared
        // because the summary document is an expense and the others are receipts.
        EXPECT_EQ(entry.amount().abs(), 100) << type;
    }
    EXPECT_TRUE(documents().empty());
}

TEST_F(CashEntryTest, ASaveInAFirmThatCannotBeWrittenSaysWhyAndWritesNothing) {
    type_amount(payment_type::universal, 100);
    {
        // The folder can be written again at the end of the block, before the documents are read
        // and the fixture finishes.
        const UnwritableFolders share({path("DATA")});
        EXPECT_EQ(entry.uloz(), Refused);
    }
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("Přístup byl odepřen."));
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("Požádejte správce o právo zápisu do složky"));
    EXPECT_TRUE(documents().empty());
}

TEST_F(CashEntryTest, ASplitLinePairsOnlyAnAgreeingInvoiceInCrownsAndOnlyOnce) {
    const QString crowns = invoice("OF", 300);
    const QString euros = invoice("OE", 100, 25);
    type_amount(payment_type::split, 4'000);
    // The euro invoice is worth 100 * 25 = 2'500, exactly the line's amount, and is still not
    // paired. The line of 0 makes no document. 200 does not agree with the invoice of 300, the
    // first 300 does, and the second finds it paid.
    for (const Row& row : {line("F", 2'500, 31110, euros), line("U", 0), line("F", 200, 31100, crowns),
                           line("F", 300, 31100, crowns), line("F", 300, 31100, crowns)})
        entry.split_lines.append(row);
    ASSERT_EQ(entry.uloz(), Saved);

    std::vector<Decimal> open;
    for (const Row& document : documents())
        open.push_back(document[ZBYPO]);
    // Head first, then the four parts. The head keeps 4'000 - 2'500 - 200 - 300 - 300 = 700; among
    // the parts just the paired one is down to 0.
    EXPECT_THAT(open, ElementsAre(700, 2'500, 200, 0, 300));
    // Four parts from five lines: the skipped one leaves no gap in the numbering.
    EXPECT_EQ(documents().back()[DPOR], 4);
    EXPECT_EQ(stored(euros)[FAKTURY::ZBYFAM], 100);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ASplitVoucherListsEveryAccountWhenTheFirmWantsIt) {
    const auto prints = capture_prints(station);
    type_amount(payment_type::split, 121);
    entry.split_lines.append(line("D", 121, 60400).set(CASPO2, 100).set(DANPO2, 21));
    entry.tisk_dokladu();
    EXPECT_THAT(as_text(prints->last().rows), ElementsAre("60400 Dal 100"));
    // The setting is read at printing, so the same entry now lists the desk's 121 and the tax of
    // 21 too, ordered by account.
    change_firm(kh.dod().set(DOD::PD_ROZ_UC, true));
    entry.tisk_dokladu();
    EXPECT_THAT(as_text(prints->last().rows), ElementsAre("21100 MD 121", "34322 Dal 21", "60400 Dal 100"));
}

TEST_F(CashEntryTest, PartsAddedAfterAClosingGoIntoTheCurrentPeriodFromTheAccountOfUnidentifiedPayments) {
    type_amount(payment_type::split, 500);
    entry.split_lines.append(line("U", 200));
    ASSERT_EQ(entry.uloz(), Saved);
    const QString id = documents().front()[ID];
    // Sets the marks of a closed document directly in the table; together with the next line the
    // head now belongs to a past period.
    change(POKLADNA::table, ID, id, [](Row& head) { head.set(STAPO, true).set(ANUPO, 37990); });
    change_firm(kh.dod().set(DOD::DOBDP, 201402));

    Pokladna head(kh);
    ASSERT_TRUE(head.nacti(id));
    // Starts from the part of 200 already stored, which is why the editor offers 500 - 200 = 300
    // for the new line.
    MemoryRows lines = stored_parts(kh, head.row);
    SplitEditor editor(kh, head, lines);
    EXPECT_EQ(editor.line[CASPOPM], 300);
    editor.line.set(TYPPO, "U").set(CISPO, 77).set(DOKLPR::UCET, 60200);
    ASSERT_TRUE(editor.accept());
    ASSERT_TRUE(add_parts(kh, head, lines));

    // The added part is posted against 37990 from the head, not against the desk's 21100, and the
    // journal header gets the current period, not that of the head.
    EXPECT_THAT(journal(), ElementsAre("37990 MD 300", "60200 Dal 300"));
    EXPECT_EQ(kh.table(HLAKNIF::table).read(1)[HLAKNIF::OBDOBI], 201402);
    EXPECT_EQ(documents().back()[CISPO], 77);
    EXPECT_EQ(documents().back()[ANUPO], 37990);
    EXPECT_TRUE(stored(id)[ZRUPO]);
    // The head was settled by the first call, so the same lines must not be added twice.
    EXPECT_FALSE(add_parts(kh, head, lines)) << "as by a second station that opened the editor at the same time";
}

TEST_F(CashEntryTest, TheEntrysSavesRefuseToRunInsideAnotherSave) {
    const auto typed = [this](const char* type, const Decimal& amount) {
        auto typed = std::make_shared<CashEntry>(kh);
        const auto& side = amount > 0 ? CASPOPM : CASPOVM;
        clear_other_side(typed->pokladna.set(TYPPO, type).set(side, amount.abs()), side);
        typed->prepocet();
        return typed;
    };
    // Each entry gives a name and a function that prepares something to save and returns the save
    // itself. The returned function outlives the preparing one, so what it works on is held by
    // shared pointers.
    check_telling_saves(
        *this, {{"a cash document",
                 [&] { return [entry = typed(payment_type::universal, 100)] { return entry->uloz() == Saved; }; }},
                {"a split document",
                 [&] {
                     auto entry = typed(payment_type::split, 500);
                     entry->split_lines.append(line("U", 200));
                     return [entry] { return entry->uloz() == Saved; };
                 }},
                {"the parts added to a split document", [&] {
                     auto split = typed(payment_type::split, 500);
                     split->split_lines.append(line("U", 200));
                     EXPECT_EQ(split->uloz(), Saved);
                     // The loop does not stop at the first head: if earlier cases have stored
                     // split documents as well, the one just saved is the last found.
                     QString head_id;
                     for (const Row& document : documents())
                         if (document[HLAV])
                             head_id = document[ID];
                     auto head = std::make_shared<Pokladna>(kh);
                     EXPECT_TRUE(head->nacti(head_id));
                     auto lines = std::make_shared<MemoryRows>(stored_parts(kh, head->row));
                     // The editor can go once accept has run, since the accepted line lies in
                     // lines and the head is held apart.
                     SplitEditor editor(kh, *head, *lines);
                     editor.line.set(TYPPO, "U").set(CISPO, 78).set(DOKLPR::UCET, 60200);
                     EXPECT_TRUE(editor.accept());
                     return [this, head, lines] { return add_parts(kh, *head, *lines); };
                 }}});
}

TEST_F(CashEntryTest, TheSplitEditorNumbersItsLinesAndCorrectsTheHead) {
    numbered_invoice("DF", 88, 400);
    SplitEditor editor(kh, entry.pokladna, entry.split_lines);
    // A line with nothing typed is refused. After a number and take_invoice the same line is
    // accepted, with 32100 filled in for the supplier's invoice.
    EXPECT_FALSE(editor.accept());
    editor.line.set(CISPO, 88);
    editor.take_invoice();
    ASSERT_TRUE(editor.accept());
    EXPECT_EQ(entry.split_lines.read(1)[DOKLPR::UCET], 32100);
    // accept stores the line and moves on to a blank one.
    EXPECT_EQ(editor.line[DOKLPR::UCET], 0);

    editor.line.set(TYPPO, "U").set(CASPOPM, 150).set(DOKLPR::UCET, 99999);
    EXPECT_FALSE(editor.accept());
    // An account of 0 is accepted where 99999 was refused, so an account may be left open but not
    // be a wrong one.
    editor.line.set(DOKLPR::UCET, 0);
    ASSERT_TRUE(editor.accept());
    editor.go_up();
    editor.insert();
    std::vector<int> numbers;
    for (const Row& row : entry.split_lines.rows())
        numbers.push_back(row[DPOR]);
    // Three rows, yet the numbers reach just 2: the inserted blank one shares its number with a
    // neighbour.
    EXPECT_THAT(numbers, ElementsAre(1, 1, 2));

    editor.correct_head();
    // An expense of 400 less a receipt of 150 makes the head an expense of 250.
    EXPECT_EQ(entry.pokladna[CASPOV], 250);
    editor.go_up();
    editor.remove();
    // With the invoice line gone, the receipt of 150 remains. The head already has an amount, so
    // changing it is asked about, and on yes it turns from an expense of 250 into a receipt of
    // 150.
    prompts.will_answer(Answer::Yes, "Opravit celkovou částku dokladu na 150,00");
    editor.correct_head();
    EXPECT_EQ(entry.amount(), 150);
}

TEST_F(CashEntryTest, ABulkRowFollowsItsInvoiceNumber) {
    numbered_invoice("OF", 1, 234.56_d);
    numbered_invoice("OF", 2, 500);
    numbered_invoice("DF", 3, 900);
    Cursor& list = entry.bulk.list();
    // Does what leaving the number field does and gives back the payment that nactifakt proposes
    // for the current row.
    const auto paid_after_typing = [&](qint64 number) {
        list.set(DOKLPH::CISFA, number);
        entry.bulk.nactifakt();
        return list[DOKLPH::UHRADA];
    };
    // 234,56 is proposed as whole crowns, 235.
    EXPECT_EQ(paid_after_typing(1), 235);
    list.set(DOKLPH::UHRADA, 200);
    // The same number typed again keeps the user's 200; another number brings a new proposal.
    EXPECT_EQ(paid_after_typing(1), 200);
    EXPECT_EQ(paid_after_typing(2), 500);
    // The supplier's invoice is not one that a receipt can pay, so the row loses both its amount
    // and the link to the invoice before.
    EXPECT_EQ(paid_after_typing(3), 0);
    EXPECT_EQ(list[DOKLPH::FA_ID], "");

    paid_after_typing(2);
    // Makes a second row, in which an invoice already listed gets 0 and a message.
    entry.bulk.insert();
    EXPECT_EQ(paid_after_typing(2), 0);
    EXPECT_EQ(prompts.last_text(), "Faktura je již zadaná.");
}

TEST_F(CashEntryTest, ABulkReceiptOfAnInvoicePaidElsewhereSinceItWasTypedIsSavedOnlyKnowingly) {
    const QString paid = numbered_invoice("OF", 1, 500);
    entry.pokladna.set(TYPPO, payment_type::bulk_receipt);
    entry.bulk.list().set(DOKLPH::CISFA, 1);
    entry.bulk.nactifakt();
    // The invoice is paid by bank after the row took it over, so the row still holds the old 500.
    ASSERT_TRUE(pair(bank(500), paid));

    prompts.will_answer(Answer::No, "byla mezitím uhrazena bankovní platbou B");
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_TRUE(documents().empty());
    // Answering no keeps the typed rows, so the user can correct them.
    EXPECT_EQ(entry.amount(), 500);
}

TEST_F(CashEntryTest, ABulkReceiptNamesEveryInvoiceThatAnotherStationPaidMeanwhileInOneQuestion) {
    const QString first = numbered_invoice("OF", 1, 500);
    const QString second = numbered_invoice("OF", 2, 300);
    numbered_invoice("OF", 3, 200);
    fill_bulk({1, 2, 3});
    {
        const auto other = second_station();
        // Shares the fixture's dialogs, so that pairing on the other station is answered too.
        other->station.plug<PostingDialogs>(dialogs);
        for (const auto& [invoice, amount] : {std::pair{first, 500_d}, std::pair{second, 300_d}}) {
            Banka item(other->kh);
            item.cvupl3 = 5;
            item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
            ASSERT_TRUE(item.uloz());
            ASSERT_TRUE(item.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, invoice)));
        }
    }

    prompts.will_answer(Answer::No, "Přesto spárovat platby s těmito fakturami ?");
    EXPECT_EQ(entry.uloz(), Refused);
    const QString asked = prompts.last_text();
    // Both paid invoices stand in one text, and the next check makes sure that it was the sole
    // message.
    EXPECT_EQ(asked.count("byla mezitím uhrazena bankovní platbou B"), 2) << asked.toStdString();
    EXPECT_EQ(prompts.take_texts().size(), 1U);
    EXPECT_TRUE(documents().empty());
}

TEST_F(CashEntryTest, ABulkReceiptOfInvoicesPaidMeanwhilePairsWhatIsStillOpenAndSaysWhatIsLeftOnTheReceipts) {
    const QString partly = numbered_invoice("OF", 2001, 4'000);
    const QString wholly = numbered_invoice("OF", 2005, 500);
    fill_bulk({2001, 2005});
    {
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        // 100 paid against 4'000 needs a decision about the difference; this one keeps the other
        // 3'900 open on the invoice.
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        for (const auto& [invoice, amount] : {std::pair{partly, 100_d}, std::pair{wholly, 500_d}}) {
            Banka item(other->kh);
            item.cvupl3 = 5;
            item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
            ASSERT_TRUE(item.uloz());
            ASSERT_TRUE(item.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, invoice)));
        }
    }

    prompts.will_answer(Answer::Yes, "Přesto spárovat platby s těmito fakturami ?");
    ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
    // The receipts were typed for 4'000 and 500. The first is paired with the 3'900 still open and
    // keeps 100, the second finds nothing to pay and keeps its whole 500. Both are stored, since
    // the money was received.
    EXPECT_EQ(paid_by(receipt(2001)), 3'900);
    EXPECT_EQ(receipt(2001)[ZBYPO], 100);
    EXPECT_TRUE(stored(partly)[FAKTURY::ZRUFA]);
    EXPECT_EQ(paid_by(receipt(2005)), 0);
    EXPECT_EQ(receipt(2005)[ZBYPO], 500);
    EXPECT_EQ(stored(wholly)[FAKTURY::ZBYFA], 0);
    const QString told = prompts.last_text();
    // The expected words are put together after the save, because the labels of the receipts come
    // from the stored rows.
    for (const QString& part : {"měla k úhradě už jen 3 900,00 Kč: doklad " + cash_book.label(receipt(2001)) +
                                    " s ní byl spárován na tuto částku a zbývá na něm zaúčtovat 100,00 Kč.",
                                "už nemá nic k úhradě: doklad " + cash_book.label(receipt(2005)) +
                                    " s ní spárován nebyl a zbývá na něm zaúčtovat 500,00 Kč."})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << "\n" << told.toStdString();
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ABulkReceiptChecksAgainAtTheWriteEveryInvoiceItPaysAndNotOnlyThoseItAskedAbout) {
    const QString asked = numbered_invoice("OF", 2001, 500);
    const QString unasked = numbered_invoice("OF", 2002, 300);
    fill_bulk({2001, 2002});
    const auto other = second_station();
    const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
    other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    other->station.plug<PostingDialogs>(other_dialogs);
    const auto paid_elsewhere = [&](const QString& invoice, const Decimal& amount) {
        Pokladna part(other->kh);
        fill(part, amount);
        ASSERT_TRUE(part.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, invoice)));
    };
    // Happens before the save, so this invoice is the one the question names.
    paid_elsewhere(asked, 100);
    // While the user reads the question about 2001, 2002 is paid in part too.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        // Pays once, at the first message. The report after the save is a message too and must not
        // trigger another payment.
        if (std::exchange(once, false))
            paid_elsewhere(unasked, 100);
    };

    // The message names the invoice by its own number, OF-1, while the rows and helpers go by the
    // symbol 2001.
    prompts.will_answer(Answer::Yes, "Faktura OF-1 (Novák) byla mezitím částečně uhrazena");
    ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
    prompts.while_shown = {};
    // Had the save relied on what it knew before the question, it would have paired 300 with an
    // invoice that had 200 open. The rest of 100 stays on the receipt.
    EXPECT_EQ(paid_by(receipt(2002)), 200);
    EXPECT_EQ(receipt(2002)[ZBYPO], 100);
    EXPECT_TRUE(stored(unasked)[FAKTURY::ZRUFA]);
    EXPECT_EQ(paid_by(receipt(2001)), 400);
    const QString told = prompts.last_text();
    for (const QString& part :
         {"Faktura OF-2 (Novák) měla k úhradě už jen 200,00 Kč: doklad " + cash_book.label(receipt(2002)) +
              " s ní byl spárován na tuto částku a zbývá na něm zaúčtovat 100,00 Kč.",
          QString("Faktura OF-1 (Novák) měla k úhradě už jen 400,00 Kč")})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << "\n" << told.toStdString();
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ABulkReceiptRefusesAnInvoiceInEurosInWordsAndPaysTheOthers) {
    const QString euros = invoice("OE", 100, 25);
    // Gives the euro invoice a symbol that can be typed into a bulk row.
    change(FAKTURY::table, FAKTURY::ID, euros, [](Row& row) { row.set(FAKTURY::CISFA, 3001); });
    const QString crowns = numbered_invoice("OF", 3002, 500);
    fill_bulk({3001, 3002});
    EXPECT_TRUE(prompts.has_shown("Faktura " + invoice_named(stored(euros)) +
                                  " je v měně EUR. Hromadnou úhradou lze uhradit jen faktury v Kč; tuto fakturu "
                                  "uhraďte samostatným pokladním dokladem."))
        << prompts.texts().join("\n").toStdString();
    // The refused euro row adds nothing to the total, so the save below makes one receipt, not
    // two.
    ASSERT_EQ(entry.bulk.suma_h(), 500);

    ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
    ASSERT_EQ(documents().size(), 1U) << "no receipt waits unpaired for the euro invoice";
    EXPECT_EQ(paid_by(receipt(3002)), 500);
    EXPECT_TRUE(stored(crowns)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(euros)[FAKTURY::ZBYFAM], 100);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ASplitLineWhoseInvoiceAnotherStationPaidMeanwhileIsPairedForWhatIsOpenOrTold) {
    const QString partly = numbered_invoice("OF", 2001, 4'000);
    const QString wholly = numbered_invoice("OF", 2005, 500);
    // 4'500 is the sum of both invoices, so the lines use up the whole head.
    type_amount(payment_type::split, 4'500);
    SplitEditor editor(kh, entry.pokladna, entry.split_lines);
    for (const qint64 symbol : {2001, 2005}) {
        editor.line.set(TYPPO, payment_type::invoice).set(CISPO, symbol);
        editor.take_invoice();
        ASSERT_TRUE(editor.accept());
    }
    {
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        for (const auto& [invoice, amount] : {std::pair{partly, 100_d}, std::pair{wholly, 500_d}}) {
            Pokladna part(other->kh);
            fill(part, amount);
            ASSERT_TRUE(part.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, invoice)));
        }
    }
    // The other station's two payments are cash documents in the same table, so the refused save
    // is checked by comparing counts rather than by an empty table.
    const int before = int(documents().size());

    prompts.will_answer(Answer::No, "Přesto spárovat platby s těmito fakturami ?");
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_EQ(int(documents().size()), before);

    // The same entry is saved again without retyping. The invoices are still paid elsewhere, so
    // the question comes once more.
    prompts.will_answer(Answer::Yes, "Přesto spárovat platby s těmito fakturami ?");
    ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
    const auto part = [&](qint64 symbol) {
        return *kh.table(POKLADNA::table).first([&](const Row& row) {
            // A part has the ID of its head in IDH; asking for it leaves out documents that stand
            // alone.
            return row[CISPO] == symbol && !row[IDH].isEmpty();
        });
    };
    EXPECT_EQ(paid_by(part(2001)), 3'900);
    EXPECT_EQ(part(2001)[ZBYPO], 100);
    EXPECT_TRUE(stored(partly)[FAKTURY::ZRUFA]);
    EXPECT_EQ(paid_by(part(2005)), 0);
    EXPECT_EQ(part(2005)[ZBYPO], 500);
    const QString told = prompts.last_text();
    for (const QString& words : {"měla k úhradě už jen 3 900,00 Kč: doklad " + cash_book.label(part(2001)) +
                                     " s ní byl spárován na tuto částku a zbývá na něm zaúčtovat 100,00 Kč.",
                                 "už nemá nic k úhradě: doklad " + cash_book.label(part(2005)) +
                                     " s ní spárován nebyl a zbývá na něm zaúčtovat 500,00 Kč."})
        EXPECT_TRUE(told.contains(words)) << words.toStdString() << "\n" << told.toStdString();
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, OfACrownAndAForeignInvoiceOfOneNumberTheBulkReceiptAndTheSplitLineTakeTheDesksCurrency) {
    // Both orders of storing are tried, so that taking simply the first invoice with the number
    // would fail in one of them.
    for (const bool euros_first : {true, false}) {
        SCOPED_TRACE(euros_first ? "the euro invoice stored first" : "the crown invoice stored first");
        // Each round has its own symbol, otherwise the second would also find the invoices and
        // receipts of the first.
        const qint64 symbol = euros_first ? 3001 : 3002;
        QString euros, crowns;
        const auto add_euros = [&] {
            euros = invoice("OE", 100, 25);
            change(FAKTURY::table, FAKTURY::ID, euros, [&](Row& row) { row.set(FAKTURY::CISFA, symbol); });
        };
        if (euros_first)
            add_euros();
        crowns = numbered_invoice("OF", symbol, 500);
        if (!euros_first)
            add_euros();

        entry.pokladna.set(TYPPO, payment_type::split);
        SplitEditor editor(kh, entry.pokladna, entry.split_lines);
        editor.line.set(TYPPO, payment_type::invoice).set(CISPO, symbol);
        editor.take_invoice();
        EXPECT_EQ(editor.line[DOKLPR::FA_ID], crowns);
        Pokladna foreign(kh);
        // The rate of 25 puts this document on a foreign desk, where the same symbol has to lead
        // to the euro invoice.
        fill(foreign, 10, 25);
        SplitEditor on_foreign_desk(kh, foreign, entry.split_lines);
        on_foreign_desk.line.set(TYPPO, payment_type::invoice).set(CISPO, symbol);
        on_foreign_desk.take_invoice();
        EXPECT_EQ(on_foreign_desk.line[DOKLPR::FA_ID], euros);
        // Both editors worked on these lines; they are emptied before the entry is used for a bulk
        // receipt.
        entry.split_lines.clear();

        fill_bulk({symbol});
        EXPECT_FALSE(prompts.has_shown("je v měně EUR")) << prompts.texts().join("\n").toStdString();
        ASSERT_EQ(entry.bulk.suma_h(), 500);
        ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(paid_by(receipt(symbol)), 500);
        EXPECT_TRUE(stored(crowns)[FAKTURY::ZRUFA]);
        EXPECT_EQ(stored(euros)[FAKTURY::ZBYFAM], 100);
        // Clears the messages, so that the next round's check for the euro refusal looks at its
        // own.
        prompts.take_texts();
    }
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, ASplitLineWhoseInvoiceIsPaidInFullDuringTheQuestionAboutAnotherPaysItNoMoreAndSaysSo) {
    const QString asked = numbered_invoice("OF", 2001, 500);
    const QString unasked = numbered_invoice("OF", 2002, 1'000);
    type_amount(payment_type::split, 1'500);
    SplitEditor editor(kh, entry.pokladna, entry.split_lines);
    for (const qint64 symbol : {2001, 2002}) {
        editor.line.set(TYPPO, payment_type::invoice).set(CISPO, symbol);
        editor.take_invoice();
        ASSERT_TRUE(editor.accept());
    }
    const auto other = second_station();
    const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
    other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    other->station.plug<PostingDialogs>(other_dialogs);
    const auto paid_elsewhere = [&](const QString& invoice, const Decimal& amount) {
        Pokladna part(other->kh);
        fill(part, amount);
        ASSERT_TRUE(part.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, invoice)));
    };
    paid_elsewhere(asked, 100);
    // While the user reads the question about 2001, 2002 is paid in full.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        // Paid in full this time, once and while the question about the other invoice is open, so
        // the answer given cannot have taken it into account.
        if (std::exchange(once, false))
            paid_elsewhere(unasked, 1'000);
    };

    prompts.will_answer(Answer::Yes, "Faktura OF-1 (Novák) byla mezitím částečně uhrazena");
    ASSERT_EQ(entry.uloz(), Saved) << prompts.texts().join("\n").toStdString();
    prompts.while_shown = {};
    const auto part = [&](qint64 symbol) {
        return *kh.table(POKLADNA::table).first([&](const Row& row) {
            return row[CISPO] == symbol && !row[IDH].isEmpty();
        });
    };
    // A second payment of 1'000 would take the remainder below zero. The part is stored unpaired
    // and keeps its 1'000 to be posted, while the other pays the 400 still open.
    EXPECT_EQ(stored(unasked)[FAKTURY::ZBYFA], 0) << "not paid twice";
    EXPECT_EQ(paid_by(part(2002)), 0);
    EXPECT_EQ(part(2002)[ZBYPO], 1'000);
    EXPECT_EQ(paid_by(part(2001)), 400);
    EXPECT_TRUE(prompts.last_text().contains("Faktura OF-2 (Novák) už nemá nic k úhradě: doklad " +
                                             cash_book.label(part(2002)) +
                                             " s ní spárován nebyl a zbývá na něm zaúčtovat 1 000,00 Kč."))
        << prompts.last_text().toStdString();
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashEntryTest, AnItemWithVatOnTopOwesAndDeductsIt) {
    entry.pokladna.set(TYPPO, payment_type::summary_expense);
    // The amount equals the base of 100, so the tax of 21 is not contained in what is paid but
    // comes on top.
    entry.summary.line.set(CASPOV, 100).set(DDDPO, "A4").set(CASPO2, 100).set(DANPO2, 21).set(DOKLPS::UCET, 50100);
    // The typed line has to be accepted before the save, which works from the accepted items.
    entry.summary.accept();
    ASSERT_EQ(entry.uloz(), Saved);
    // The tax is owed on 34322 and deducted on 34312 with the same 21, so the cash account pays
    // out 100 and both sides still come to 121.
    EXPECT_THAT(journal(), ElementsAre("21100 Dal 100", "34322 Dal 21", "34312 MD 21", "50100 MD 100"));
}

}
}
