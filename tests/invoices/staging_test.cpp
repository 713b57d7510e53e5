#include "dictionary/afm.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "invoices/staged_entry.h"
#include "invoices/staging.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct StagingTest : PostingTest {
    /// Stages an invoice of a kind in a period, with the proposed posting.
    QString stage(const QString& kind, int period = 201401, const Decimal& amount = 100) {
        Faktura invoice(kh, kind.startsWith('D') ? received_entry_file : issued_entry_file);
        fill(invoice, kind, amount);
        invoice.fr = true;
        invoice.set(OBDFA, period).set(CISFA, ++symbol);
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    std::vector<int> numbers(const Staging& list) {
        std::vector<int> result;
        for (const Row& row : list.rows())
            result.push_back(row[SBOFA]);
        return result;
    }

    qint64 symbol = 1000;
    Staging issued{kh, *staging_mode("O")};
    Staging received{kh, *staging_mode("D")};
};

TEST_F(StagingTest, ProvisionalNumbersRunOnWithoutTouchingTheCounters) {
    change(DRUFAKT::table, DRUFAKT::DRUFA, "OZ", [](Row& kind) { kind.set(DRUFAKT::CISFA, 9); });
    for (const QString kind : {"OF", "OZ", "OF", "OZ", "XX"})
        stage(kind == "XX" ? "OF" : kind, kind == "XX" ? 201403 : 201401);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(1, 9, 2, 10, 0));
    EXPECT_EQ(kh.dod()[DOD::DSFAO], 1);
    EXPECT_EQ((*kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, "OZ"))[DRUFAKT::CISFA], 9);
}

TEST_F(StagingTest, MonthNumbersFollowTheBookInTheCurrentAndTheNextPeriod) {
    change_firm(kh.dod().set(DOD::OF_CIS, 2).set(DOD::FO_OBD, true).set(DOD::DOBDO, 201403));
    for (int i = 0; i < 7; ++i)
        invoice("OF", 10);
    stage("OF", 201403);
    stage("OF", 201404);
    stage("OF", 201403);
    stage("OF", 201405);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(308, 401, 309, 0));

    change_firm(kh.dod().set(DOD::FO_OBD, false));
    issued.ocisluj();
    EXPECT_THAT(numbers(issued), ElementsAre(308, 0, 309, 0));
}

TEST_F(StagingTest, FixedReceivedNumbersAreDrawnOnce) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true).set(DOD::DSFAD, 5));
    stage("DF");
    stage("DF", 201406);
    received.ocisluj(true);
    received.ocisluj(true);
    EXPECT_THAT(numbers(received), ElementsAre(5, 6));
    EXPECT_EQ(kh.dod()[DOD::DSFAD], 7);
}

TEST_F(StagingTest, BooksWhatMayBeBookedAndCountsWhatItVisited) {
    stage("DF");
    const QString later = stage("DF", 201402);
    stage("DF");
    const RecordNumber from = next_line();
    received.ocisluj(true);
    EXPECT_TRUE(received.kontrola(false));
    const Staging::Saved saved = received.ulozfa(false);
    EXPECT_EQ(saved.saved, 2);
    EXPECT_EQ(prompts.last_text(), "Počet uložených faktur: 2 z 3.");
    EXPECT_EQ(received.rows().size(), 1u);
    EXPECT_EQ(received.rows()[0][FAKTURYR::ID], later);
    EXPECT_EQ(journal(from).size(), 4);

    received.tick({});
    received.ulozfa(true);
    EXPECT_EQ(prompts.last_text(), "Nebyla uložena žádná faktura.");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, AFailingInvoiceStopsTheSaveAndThoseBeforeItStayBooked) {
    stage("DF");
    const QString wrong = stage("DF");
    stage("DF");
    change(FAKTURYD::table, FAKTURYR::ID, wrong, [](Row& row) { row.set(FAKTURYR::DRUFA, "OF"); });
    EXPECT_FALSE(received.kontrola(false));
    EXPECT_EQ(prompts.last_text(), "Faktura: 1002 Novák\nChybný druh faktury OF.");
    EXPECT_EQ(received.rows().size(), 3u);

    EXPECT_FALSE(received.ulozfa(false).completed);
    EXPECT_EQ(received.rows().size(), 2u);
    EXPECT_EQ(kh.table(FAKTURY::table).count(), 1);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, ACorrectionOfAnInvoiceBookedMeanwhileAtAnotherStationSaysWhereItWentAndKeepsWhatWasTyped) {
    const QString id = stage("DF");
    StagedEntry correction(kh, *staging_mode("D"), id);
    correction.faktura.set(AD2FA, "Oprava textu");

    const auto other = second_station();
    other->station.plug<PostingDialogs>(std::make_shared<ScriptedPostingDialogs>());
    Staging there(other->kh, *staging_mode("D"));
    there.ocisluj(true);
    ASSERT_EQ(there.ulozfa(false).saved, 1);

    EXPECT_EQ(correction.uloz(), StagedEntry::Outcome::NotSaved);
    const Row booked = kh.table(FAKTURY::table).first().value();
    EXPECT_EQ(prompts.last_text(), "Faktura byla mezitím zaúčtována do knihy faktur: DF-" +
                                       QString::number(booked[SBOFA]) +
                                       ", období 201401.\nOprava nebyla uložena. Opravte fakturu v knize faktur.");
    EXPECT_EQ(correction.faktura[AD2FA], "Oprava textu");
    EXPECT_EQ(booked[AD2FA], "Služby");
    EXPECT_TRUE(kh.table(FAKTURYD::table).is_empty());
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, AnInsertedInvoiceTakesThePlaceOfTheChosenOne) {
    const QString first = stage("DF");
    const QString second = stage("DF");
    const QString third = stage("DF");
    Table& staged = kh.table(FAKTURYD::table);
    staged.remove(*staged.find(FAKTURYR::ID, third));

    StagedEntry entry(kh, *staging_mode("D"), {}, first);
    entry.faktura.set(CISFA, 999).set(AD1FA, "Vložená").set(CASFA, 100).set(CASFA0, 100);
    EXPECT_EQ(entry.uloz(), StagedEntry::Outcome::Closes);
    std::vector<qint64> symbols;
    for (const Row& row : received.rows())
        symbols.push_back(row[CISFA]);
    EXPECT_THAT(symbols, ElementsAre(999, 1001, 1002));
    EXPECT_FALSE(staged.read(3).is_deleted()) << "the deleted row took the shift";
    EXPECT_EQ(staged.record_count(), 3) << "the invoice was saved into the blanked record";
    EXPECT_EQ(received.rows()[1][FAKTURYR::ID], first);
    EXPECT_EQ(received.rows()[2][FAKTURYR::ID], second);

    // Without a deleted record on the way the last one moves into a record appended for it.
    StagedEntry again(kh, *staging_mode("D"), {}, second);
    again.faktura.set(CISFA, 998).set(AD1FA, "Další").set(CASFA, 100).set(CASFA0, 100);
    EXPECT_EQ(again.uloz(), StagedEntry::Outcome::Closes);
    symbols.clear();
    for (const Row& row : received.rows())
        symbols.push_back(row[CISFA]);
    EXPECT_THAT(symbols, ElementsAre(999, 1001, 998, 1002));
    EXPECT_EQ(staged.record_count(), 4);
    EXPECT_EQ(staged.count(), 4);
}

TEST_F(StagingTest, AnAdvanceInvoiceIsStagedWithoutThePostingProposedBefore) {
    StagedEntry entry(kh, *staging_mode("D"));
    entry.faktura.set(CISFA, 5).set(AD1FA, "Záloha").set(CASFA, 500).set(CASFA0, 500);
    entry.faktura.uctovat();
    entry.zmena_druhu("DZ");
    ASSERT_EQ(entry.uloz(), StagedEntry::Outcome::Saved);
    const Row advance = received.rows().front();
    EXPECT_FALSE(advance[FAKTURYR::MUC]);
    EXPECT_TRUE(kh.table(DOKLFD::table).is_empty());

    const RecordNumber from = next_line();
    received.ulozfa(false);
    EXPECT_TRUE(journal(from).empty());
    EXPECT_EQ(kh.table(FAKTURY::table).rows().back()[ANUFA], 31400);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, DatesGiveTheDueDateAndTheVatReturn) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 7).set(AFM::FSPL, 30).set(AFM::FUCT, "1/0100").set(AFM::FSPE, 77));
    change_firm(kh.dod().set(DOD::DF_DDOBD, true).set(DOD::NE_KDATFA, true));
    StagedEntry entry(kh, *staging_mode("D"));
    Faktura& invoice = entry.faktura;
    entry.take_partner(*partners.find(AFM::FCIS, 7));
    invoice.set(PRIFA, Date(2014, 2, 3)).set(DUZPFA, Date(2014, 1, 30));
    EXPECT_TRUE(entry.receipt_date_left());
    EXPECT_EQ(invoice[DATFA], Date(2014, 3, 5));
    EXPECT_EQ(invoice[DDPRIZ], 1);
    EXPECT_EQ(invoice[DDOBDFA], 201402);
    invoice.set(DDDFA, "A4");
    entry.vat_period_rule();
    EXPECT_EQ(invoice[DDPRIZ], 0);
    invoice.set(DDPRIZ, 2).set(DDOBDFA, 201312);
    entry.vat_period_rule();
    EXPECT_EQ(invoice[DDPRIZ], 2) << "a supplementary return is chosen by hand";
    entry.received_reset();
    EXPECT_EQ(invoice[DDPRIZ], 0);

    invoice.set(DUZPFA, Date(2013, 12, 30));
    entry.duzp_left();
    EXPECT_EQ(prompts.last_text(), "Toto období je již uzavřeno!\nFaktura bude uložena do aktuálního období.");
    EXPECT_EQ(invoice[OBDFA], 201401);

    entry.take_account("2/0300");
    EXPECT_EQ(invoice[SPEFA], 0);
    entry.take_account("1/0100");
    EXPECT_EQ(invoice[SPEFA], 77);
}

TEST_F(StagingTest, DatesFarFromTheWorkingDateAreQuestioned) {
    StagedEntry entry(kh, *staging_mode("D"));
    entry.faktura.set(PRIFA, kh.datum() + 61);
    prompts.will_answer(Answer::No, "Chybné datum! POKRAČOVAT ?");
    EXPECT_FALSE(entry.receipt_date_left());
    entry.faktura.set(PRIFA, kh.datum()).set(DATFA, kh.datum() + 61);
    prompts.will_answer(Answer::Yes, "Chybné datum! POKRAČOVAT ?");
    EXPECT_TRUE(entry.due_date_left());
}

TEST_F(StagingTest, AForeignKindBringsItsCurrencyAndRate) {
    StagedEntry entry(kh, *staging_mode("D"));
    ASSERT_TRUE(entry.zmena_druhu("DE"));
    EXPECT_EQ(entry.faktura[MENAFA], "EUR");
    EXPECT_EQ(entry.faktura[KURSFA], 25);
    EXPECT_TRUE(entry.typed_in_currency());
    entry.faktura.set(CASMFA, 100);
    entry.currency_typed();
    EXPECT_EQ(entry.faktura[CASFA], 2500);

    StagedEntry issued(kh, *staging_mode("O"));
    change_firm(kh.dod().set(DOD::DOZKC, true));
    ASSERT_TRUE(issued.zmena_druhu("OE"));
    EXPECT_FALSE(issued.typed_in_currency()) << "the firm types issued foreign invoices in crowns";
    issued.faktura.set(CASFA, 500);
    issued.crowns_typed();
    EXPECT_EQ(issued.faktura[CASMFA], 20);
}

TEST_F(StagingTest, AFixedNumberIsDrawnAtTheSaveAndToldWhenItMoved) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true).set(DOD::DSFAD, 5));
    StagedEntry entry(kh, *staging_mode("D"));
    EXPECT_EQ(entry.faktura[SBOFA], 5);
    change_firm(kh.dod().set(DOD::DSFAD, 8));
    entry.faktura.set(CISFA, 1).set(AD1FA, "Novák").set(CASFA, 100).set(CASFA0, 100);
    ASSERT_EQ(entry.uloz(), StagedEntry::Outcome::Saved);
    EXPECT_EQ(prompts.last_text(), "Došlo ke změně sborníkového čísla na 8 !");
    EXPECT_EQ(received.rows()[0][SBOFA], 8);
    EXPECT_EQ(kh.dod()[DOD::DSFAD], 9);
}

}
}
