/*
 * Tests the staging of invoices: typing them in the entry window FMIFAKT0, keeping them in the
 * list FMIFAKT, and booking them from there into FAKTURY and the journal. Received invoices wait
 * in FAKTURYD and issued ones in FAKTURYR until the list is saved or cleared. Some tests type
 * everything by keyboard to fix the order of the boxes, while others store staged invoices
 * directly and try only the list. Second stations change, lock or add records in between, and
 * after every test the books must still agree.
 */
#include "dictionary/afm.h"
#include "dictionary/doklfr.h"
#include "dictionary/fakturyr.h"
#include "invoices/forms/account_choice.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "ui/windows/frm_admin.h"

#include <QTest>

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

/// Invoices typed into a staging list and booked from it, without the mouse.
struct StagingWindows : PostingTest {
    /// Types one invoice with its posting into the open entry window.
    void type_invoice(FormDriver& entry, const QString& symbol, const QString& partner, const QString& amount) {
        // The first Enter leaves the box in which the window opens, and the later calls follow the
        // order in which Enter passes through the boxes. "účtovat" comes after the amount because
        // the posting is filled from it.
        entry.keys("\n" + symbol + "\n");
        entry.enter_to("AD1FA").keys(partner + "\n");
        entry.enter_to("CASFA").keys(amount + "\n");
        entry.enter_to("účtovat").keys("\n");
        entry.press("Ctrl+Return");
    }
    std::vector<Row> staged(const TableDeclaration& table) { return kh.table(table).rows(); }
    // Runs after every test of this fixture, so a test that leaves the books in disagreement fails
    // even if it does not check them itself.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

TEST_F(StagingWindows, AReceivedAndAnIssuedInvoiceGoFromEntryToTheJournal) {
    // Both amounts include 21 percent tax: 1210 is 1000 and 210, and 2420 is 2000 and 420. The
    // partner's account carries the whole amount on one side, and tax and base stand on the other.
    for (const auto& [letter, kind, entry_file, posting] :
         {std::tuple{"D", "DF", &FAKTURYD::table, QStringList{"32100 Dal 1210", "34312 MD 210", "51800 MD 1000"}},
          std::tuple{"O", "OF", &FAKTURYR::table, QStringList{"31100 MD 2420", "34322 Dal 420", "60200 Dal 2000"}}}) {
        const QString amount = QString(letter) == "D" ? "1210" : "2420";
        FormDriver list = windows.open("FMIFAKT", letter);
        list.click("Nová");
        FormDriver entry = windows.active();
        type_invoice(entry, "4711", "Novák a syn", amount);
        ASSERT_EQ(staged(*entry_file).size(), 1u) << letter;
        EXPECT_EQ(staged(*entry_file)[0][SBOFA], 1);
        // The books must agree already here, while the invoice is only staged.
        EXPECT_TRUE(books_are_true(kh));
        // Ctrl+Return saved the invoice and left the window open for a next one. As nothing is
        // typed into that one yet, Escape closes it without a question.
        entry.press("Escape");
        EXPECT_FALSE(entry.is_open());

        // Taken before the booking, so that the journal is read from here on and the second round
        // does not see the lines of the first.
        const RecordNumber from = next_line();
        prompts.will_choose(1);
        list.click("Uložit");
        EXPECT_EQ(prompts.last_text(), "Počet uložených faktur: 1.");
        EXPECT_FALSE(list.is_open());
        EXPECT_TRUE(staged(*entry_file).empty());
        EXPECT_THAT(journal(from), testing::UnorderedElementsAreArray(posting)) << letter;
        const Row booked = kh.table(FAKTURY::table).rows().back();
        EXPECT_EQ(booked[DRUFA], kind);
        EXPECT_EQ(booked[CISFA], 4711);
        // Nothing has been paid, so the whole amount is still due.
        EXPECT_EQ(booked[ZBYFA], amount.toInt());
        EXPECT_TRUE(booked[ZUCFA]);
        EXPECT_TRUE(books_are_true(kh));
    }
}

}
}

namespace vorn {
namespace {

TEST_F(StagingWindows, TheAccountChoiceWritesBackOnlyWhatTheUserChanged) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 7).set(AFM::FUCT, "1/0100").set(AFM::FUCT2, "2/0300"));
    windows.on_dialog("avfaktu", [&](FormDriver& dialog) {
        // The account passed in, 2/0300, is the partner's second one, so the dialog opens with
        // that box in focus.
        EXPECT_TRUE(dialog.has_focus("ucet2"));
        // Another account of the partner is changed while the dialog is already open with the old
        // values.
        change(AFM::table, AFM::FCIS, 7, [](Row& partner) { partner.set(AFM::FUCT3, "3/0800"); });
        // Two steps forward and two back pass over the third account and return to the second. The
        // third box is visited but not changed, so its old content must not overwrite 3/0800.
        dialog.keys("\t\t");
        dialog.press("BackTab").press("BackTab").keys("9/0600\n");
    });
    EXPECT_EQ(avfaktu(kh, 7, "2/0300"), "9/0600");
    const Row partner = *partners.find(AFM::FCIS, 7);
    EXPECT_EQ(partner[AFM::FUCT2], "9/0600");
    EXPECT_EQ(partner[AFM::FUCT3], "3/0800") << "another station's change stands";

    // Escape returns no account at all, and the typed 5/0100 does not reach the partner.
    windows.on_dialog("avfaktu", [](FormDriver& dialog) { dialog.keys("5/0100").press("Escape"); });
    EXPECT_EQ(avfaktu(kh, 7, "none"), std::nullopt);
    EXPECT_EQ(partners.find(AFM::FCIS, 7).value()[AFM::FUCT], "1/0100");
}

}
}

namespace vorn {
namespace {

TEST_F(StagingWindows, TheListDeletesTicksAndClears) {
    FormDriver empty = windows.open("FMIFAKT", "D");
    empty.click("Uložit");
    EXPECT_EQ(prompts.last_text(), "Soubor pořízených faktur je prázdný.");
    empty.close();

    for (const qint64 symbol : {1, 2, 3}) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, "DF", 100);
        invoice.fr = true;
        invoice.set(CISFA, symbol);
        ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    }
    FormDriver list = windows.open("FMIFAKT", "D");
    // This is the terminal sequence for the Down key; it moves off the first row before the
    // delete.
    list.keys("\x1b[B");
    prompts.will_choose(0).will_answer(Answer::Yes, "Vymazat aktuální řádek z faktur ?");
    list.click("Smazat");
    ASSERT_EQ(staged(FAKTURYD::table).size(), 2u);
    // The three invoices are filled alike, so four lines for the two that remain mean two lines
    // each: the deleted invoice took its own lines with it.
    EXPECT_EQ(kh.table(DOKLFD::table).count(), 4);

    // An open entry window blocks the clearing of the list, since it could still save into the
    // tables being emptied.
    windows.open("FMIFAKT0", "nová faktura", "D", "R");
    list = windows.window("Zadání dodavatelských faktur");
    list.click("Vymazat");
    EXPECT_EQ(prompts.last_text(), "Nejprve zavřete okno zadání faktury.");
    // Emptied so that the messages checked later come from the steps that follow.
    prompts.messages.clear();
    windows.window("Zadání dodavatelské faktury").close();

    // Clearing asks twice, so two answers are queued.
    prompts.will_answer(Answer::Yes).will_answer(Answer::Yes);
    list.click("Vymazat");
    EXPECT_EQ(prompts.last_text(), "Soubor nebylo možné vymazat !") << "this session has the tables open";
    EXPECT_FALSE(list.is_open());
    EXPECT_EQ(staged(FAKTURYD::table).size(), 2u);

    // Reading the staged rows above has the tables open in this session. They must all be closed
    // before the clearing can have them to itself.
    kh.session().close_all();
    list = windows.open("FMIFAKT", "D");
    prompts.will_answer(Answer::Yes).will_answer(Answer::Yes);
    list.click("Vymazat");
    EXPECT_FALSE(list.is_open());
    EXPECT_TRUE(staged(FAKTURYD::table).empty());
    EXPECT_TRUE(kh.table(DOKLFD::table).is_empty());
}

// The open list follows what another station saves into the set while it is the active window: an invoice
// changed, one added and one removed.
TEST_F(StagingWindows, TheListFollowsTheSavesOfAnotherStation) {
    const auto staged_by = [&](Kh& at, const QString& partner) {
        Faktura invoice(at, received_entry_file);
        fill(invoice, "DF", 100);
        invoice.set(AD1FA, partner);
        invoice.fr = true;
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
    };
    staged_by(kh, "Novák");
    staged_by(kh, "Král");
    FormDriver list = windows.open("FMIFAKT", "D");
    const GridDriver grid(list, "staged");
    ASSERT_EQ(grid.texts("Dodavatel"), QStringList({"Novák", "Král"}));
    const auto shows = [&](const QStringList& partners) {
        // The list learns of another station's save only after a while. The wait keeps handling
        // events, so the list can refresh meanwhile, and gives up after five seconds.
        return QTest::qWaitFor([&] { return grid.texts("Dodavatel") == partners; }, 5000);
    };

    const auto other = second_station();
    Table& there = other->kh.table(FAKTURYD::table);
    Row first = there.rows().front();
    there.update(first.set(AD1FA, "Dvořák"));
    staged_by(other->kh, "Svoboda");
    // The changed invoice keeps its place at the top and the added one comes last, so the order is
    // compared as well as the names.
    EXPECT_TRUE(shows({"Dvořák", "Král", "Svoboda"})) << grid.texts("Dodavatel").join(" ").toStdString();

    // Place 1 holds "Král", the second of the two invoices staged at the start.
    there.remove(there.rows().at(1));
    EXPECT_TRUE(shows({"Dvořák", "Svoboda"})) << grid.texts("Dodavatel").join(" ").toStdString();
}

TEST_F(StagingWindows, ASaveOfAllThatAnotherStationKeepsWaitingForLeavesTheListOpen) {
    Faktura invoice(kh, received_entry_file);
    fill(invoice, "DF", 100);
    invoice.fr = true;
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    FormDriver list = windows.open("FMIFAKT", "D");
    {
        const auto other = second_station();
        // Declared after the station, so at the end of the block the lock is released first and
        // the station goes after it.
        const Lock held = other->kh.z_flock(FAKTURY::table);
        prompts.will_choose(1);
        list.click("Uložit");
        EXPECT_THAT(prompts.last_text().toStdString(), testing::StartsWith("Soubor FAKTURY má zamčený uživatel"));
        EXPECT_TRUE(list.is_open());
        // The save gave up before taking anything out of the staging table, so it can simply be
        // repeated.
        EXPECT_EQ(staged(FAKTURYD::table).size(), 1u);
    }
    prompts.will_choose(1);
    list.click("Uložit");
    // The same save succeeds once the lock is gone and counts the invoice once, so the failed
    // attempt booked nothing.
    EXPECT_EQ(prompts.last_text(), "Počet uložených faktur: 1.");
    EXPECT_FALSE(list.is_open());
    EXPECT_TRUE(staged(FAKTURYD::table).empty());
}

}
}

namespace vorn {
namespace {

TEST_F(StagingWindows, ACorrectionStepsThroughTheStagedInvoices) {
    std::vector<QString> ids;
    for (const qint64 symbol : {1, 2, 3}) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, "DF", 100);
        invoice.fr = true;
        invoice.set(CISFA, symbol);
        ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
        ids.push_back(invoice.id());
    }
    FormDriver list = windows.open("FMIFAKT", "D");
    // Given an invoice's ID in place of "R", the window opens a correction of that invoice. This
    // is the middle one of three, so there is a neighbour on both sides.
    FormDriver entry = windows.open("FMIFAKT0", "nová faktura", "D", ids[1]);
    EXPECT_TRUE(entry.is_enabled("zpět"));
    entry.fill("AD2FA", "Opraveno").click("uložit další");
    EXPECT_EQ(staged(FAKTURYD::table)[1][AD2FA], "Opraveno");
    // "uložit další" stored invoice 2 and moved on to invoice 3.
    EXPECT_EQ(entry.text("Variabilní symbol:"), "3");
    entry.fill("AD2FA", "Zahozeno").click("zpět");
    EXPECT_EQ(entry.text("Variabilní symbol:"), "2");
    // Going back does not save: "Zahozeno" was typed into invoice 3, which keeps the text it was
    // filled with.
    EXPECT_EQ(staged(FAKTURYD::table)[2][AD2FA], "Služby");
    entry.fill("AD2FA", "Podruhé").press("Ctrl+Return");
    // In a correction Ctrl+Return saves and closes the window, unlike in the entry of a new
    // invoice, where it stays open.
    EXPECT_FALSE(entry.is_open());
    EXPECT_EQ(staged(FAKTURYD::table)[1][AD2FA], "Podruhé");
    EXPECT_EQ(staged(FAKTURYD::table).size(), 3u);
}

}
}

namespace vorn {
namespace {

TEST_F(StagingWindows, EnterPassesTheEmptyPostingOnToItsButton) {
    FormDriver entry = windows.open("FMIFAKT0", "nová faktura", "D", "R");
    entry.enter_to("CASFA").keys("1210\n");
    // While the posting is empty there is nothing to type into it, so Enter goes from DDPRIZ
    // straight to the button. Pressing the button fills the posting and moves on into it.
    entry.enter_to("DDPRIZ").keys("\n");
    EXPECT_TRUE(entry.has_focus("účtovat")) << entry.focused().toStdString();
    entry.keys("\n");
    EXPECT_FALSE(entry.has_focus("účtovat")) << "the filled posting is typed into";
    // With the posting filled, a step back must no longer jump over it to DDPRIZ.
    entry.press("BackTab");
    EXPECT_FALSE(entry.has_focus("DDPRIZ")) << "and is a stop again";
}

TEST_F(StagingWindows, ABaseMovedToTheOtherRateTakesItsVatAlong) {
    FormDriver entry = windows.open("FMIFAKT0", "nová faktura", "D", "R");
    entry.enter_to("CASFA").keys("2299,98\n");
    entry.enter_to("CASFA2");
    // The whole amount is first taken at 21 percent: 2299,98 × 21 / 121 = 399,17.
    EXPECT_EQ(entry.text("DANFA2").trimmed(), "399,17");
    // The base is cleared and the reduced rate reached backwards, past the basic rate's tax.
    entry.keys("0").press("BackTab").press("BackTab");
    EXPECT_TRUE(entry.has_focus("CASFA1")) << entry.focused().toStdString();
    EXPECT_EQ(entry.text("CASFA2").trimmed(), "0,00");
    EXPECT_EQ(entry.text("DANFA2").trimmed(), "0,00");
    // With the basic rate cleared, the amount moves to the reduced one: 2299,98 × 15 / 115 rounds
    // to 300,00, which leaves a base of 1 999,98. Base and tax must move together, or the tax of
    // 399,17 would stay behind.
    EXPECT_EQ(entry.text("CASFA1").trimmed(), "1 999,98");
    EXPECT_EQ(entry.text("DANFA1").trimmed(), "300,00");
}

TEST_F(StagingWindows, EscAsksBeforeAHalfTypedInvoiceIsDropped) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 3).set(AFM::FNA1, "Hutní sklady s.r.o."));
    FormDriver entry = windows.open("FMIFAKT0", "nová faktura", "D", "R");
    entry.enter_to("CISFA").keys("880412\n");
    entry.enter_to("CFMFA").keys("3\n");
    EXPECT_EQ(entry.text("Název:"), "Hutní sklady s.r.o.");
    prompts.will_answer(Answer::No, "Ukončit zadávání bez uložení dokladu ?");
    entry.press("Escape");
    ASSERT_TRUE(entry.is_open()) << "nothing typed is dropped without the question";
    EXPECT_EQ(entry.text("Variabilní symbol:"), "880412");
    prompts.will_answer(Answer::No, "Ukončit zadávání bez uložení dokladu ?");
    // Closing the window is a second way out beside Escape and must ask the same question. Each
    // attempt uses up one queued answer.
    entry.close();
    ASSERT_TRUE(entry.is_open());
    prompts.will_answer(Answer::Yes, "Ukončit zadávání bez uložení dokladu ?");
    entry.press("Escape");
    EXPECT_FALSE(entry.is_open());
    EXPECT_TRUE(staged(FAKTURYD::table).empty());

    // An entry left as it was opened closes at once.
    FormDriver untouched = windows.open("FMIFAKT0", "nová faktura", "D", "R");
    untouched.press("Escape");
    EXPECT_FALSE(untouched.is_open());
}

TEST_F(StagingWindows, WithoutAPartnerEnterReachesTheVatIdOnceInBothEntries) {
    // The same keys fill the same boxes of a received and an issued invoice.
    for (const char* letter : {"D", "O"}) {
        SCOPED_TRACE(letter);
        FormDriver entry = windows.open("FMIFAKT0", "nová faktura", letter, "R");
        // The partner number is left empty, so no partner can supply the VAT number and Enter
        // stops in its box.
        entry.enter_to("CFMFA").keys("\n");
        EXPECT_TRUE(entry.has_focus("DIC"));
        entry.keys("CZ12345678\nNovák a syn\nNájem\n");
        EXPECT_EQ(entry.text("DIČ:"), "CZ12345678");
        EXPECT_EQ(entry.text("Název:"), "Novák a syn");
        EXPECT_EQ(entry.text("Text:"), "Nájem");
        // Typing ended in the box after the text, so three steps back would reach the VAT number
        // if it were still a stop. It is one only on the way forward.
        entry.press("BackTab").press("BackTab").press("BackTab");
        EXPECT_FALSE(entry.has_focus("DIC"));
        prompts.will_answer(Answer::Yes, "Ukončit zadávání bez uložení dokladu ?");
        entry.press("Escape");
        EXPECT_FALSE(entry.is_open());
    }
}

}
}

namespace vorn {
namespace {

TEST_F(StagingWindows, ThePartnersNumberAndNameAreStoredTogetherHoweverThePartnerBoxIsLeft) {
    Table& partners = kh.table(AFM::table);
    // Partners 6 and 7 share a company number, so typing it cannot settle on one of them and
    // brings up a list. Number 5 is left out on purpose, to stand for an unknown partner.
    for (const auto& [number, name, company] : {std::tuple(3, "Hutní sklady s.r.o.", 0), std::tuple(4, "Lesy a.s.", 0),
                                                std::tuple(6, "Alfa", 12345678), std::tuple(7, "Beta", 12345678)})
        partners.append(partners.blank().set(AFM::FCIS, number).set(AFM::FNA1, name).set(AFM::FICO, company));
    const auto cancel_lookup = [this] {
        windows.on_dialog("hledafm", [](FormDriver& lookup) { lookup.press("Escape"); });
    };
    const auto escape = [this](FormDriver& entry) {
        // The answer No keeps the entry open, so that the partner box can be examined after the
        // Escape.
        prompts.will_answer(Answer::No, "Ukončit zadávání bez uložení dokladu ?");
        entry.press("Escape");
    };
    // One way of leaving the partner box, with the number and name that must stand in the entry
    // and in the stored row afterwards.
    struct Case {
        const char* what;
        std::function<void(FormDriver&)> leave;
        qint64 partner;
        const char* name;
    };
    const Case cases[] = {
        {"Esc leaves the box",
         [&](FormDriver& entry) {
             // Number 4 exists, so it is taken over together with its name although the box was
             // left by Escape. In the other cases nothing was settled, and partner 3 comes back.
             entry.keys("4");
             escape(entry);
         },
         4, "Lesy a.s."},
        {"Esc leaves the list of the partners with that company number",
         [&](FormDriver& entry) {
             cancel_lookup();
             entry.keys("12345678\n");
         },
         3, "Hutní sklady s.r.o."},
        {"Esc leaves the address book opened by F4",
         [&](FormDriver& entry) {
             cancel_lookup();
             // The address book is closed without a choice, so the typed 5 must not stay beside
             // the name of partner 3.
             entry.keys("5").press("F4");
             escape(entry);
         },
         3, "Hutní sklady s.r.o."},
        {"a new partner is declined",
         [&](FormDriver& entry) {
             prompts.will_answer(Answer::No, "Zavést nového partnera pod číslem 5 do adresáře ?");
             entry.keys("5\n");
         },
         3, "Hutní sklady s.r.o."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormDriver entry = windows.open("FMIFAKT0", "nová faktura", "D", "R");
        // The account choice may come up for the partner, so its handler is in place before any
        // key is sent.
        windows.on_dialog("avfaktu", [](FormDriver& dialog) { dialog.press("Escape"); });
        entry.keys("\n880412\n");
        entry.enter_to("CFMFA").keys("3\n");
        entry.enter_to("CASFA").keys("1210\n");
        entry.enter_to("účtovat").keys("\n");
        // Goes back to the partner box of an invoice that is otherwise complete, so a wrong number
        // or name could be saved right away.
        entry.click("CFMFA");
        c.leave(entry);
        EXPECT_EQ(entry.text("CFMFA").toLongLong(), c.partner);
        EXPECT_EQ(entry.text("Název:"), c.name);
        entry.press("Ctrl+Return");
        // Rows of earlier cases stay in the table, and the last one belongs to this case.
        const Row stored = staged(FAKTURYD::table).back();
        EXPECT_EQ(stored[CFMFA], c.partner);
        EXPECT_EQ(stored[AD1FA].trimmed(), c.name);
        entry.press("Escape");
        ASSERT_FALSE(entry.is_open()) << prompts.texts().join("\n").toStdString();
        // Empties the messages, so that a failure in the next case prints only its own.
        prompts.take_texts();
    }
}

}
}
