#pragma once

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/pokl.h"
#include "frame/forms/menuvorn.h"
#include "frame/mail.h"
#include "support/books_check.h"
#include "support/fake_program.h"
#include "support/forms/window_driver.h"
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace vorn {

/// A firm worked through the real menu of the main window, as a bookkeeper does it.
struct FirmAtWork : WindowTest {
    FirmAtWork() { menuvorn(kh, *windows.main_window().menuBar(), menu_commands()); }

    /// A list takes a letter that follows another within a moment as the next letter of one search, which no user
    /// typing a whole document between them does.
    static FormDriver& choose_type(FormDriver& cash, const QString& letter) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        return cash.keys(letter + "\n");
    }

    /// Chooses the entry at the end of the path through the menu, as "FINANCE", "Pokladny", "Pořízení pokladny".
    void pick(const QStringList& path) { pick(windows.main_window(), path); }
    /// The same in the main window of another station.
    void pick(MainWindow& window, const QStringList& path) {
        QList<QAction*> entries = window.menuBar()->actions();
        for (const QString& caption : path) {
            const auto entry = std::ranges::find_if(
                entries, [&](const QAction* action) { return QString(action->text()).remove(u'&') == caption; });
            ASSERT_NE(entry, entries.end()) << caption.toStdString();
            if (caption == path.back())
                (*entry)->trigger();
            else
                entries = (*entry)->menu()->actions();
        }
        settle_events();
    }
    /// The work window that a menu entry opens.
    FormDriver open(const QStringList& path) {
        pick(path);
        return windows.active();
    }

    /// Each account's debits and credits in the journal and on the other accounting documents, as "21100 2420 1452".
    QStringList turnovers() {
        std::map<qint64, std::pair<Decimal, Decimal>> sums;
        kh.table(HLAKNIF::table).scan([&](const Row& line) {
            auto& [debit, credit] = sums[line[HLAKNIF::UCET]];
            debit += line[HLAKNIF::MD];
            credit += line[HLAKNIF::DAL];
        });
        kh.table(KNIHA::table).scan([&](const Row& line) {
            auto& [debit, credit] = sums[line[KNIHA::UCET]];
            debit += line[KNIHA::MD];
            credit += line[KNIHA::DAL];
        });
        QStringList texts;
        for (const auto& [account, sum] : sums)
            texts << QString::number(account) + " " + sum.first.normalized().to_string() + " " +
                         sum.second.normalized().to_string();
        return texts;
    }
    Decimal desk_balance() { return kh.table(POKL::table).find(POKL::DRUPO, "P1").value()[POKL::ZUSTPO]; }
    Row invoice(const QString& kind, qint64 symbol) {
        for (const Row& row : kh.table(FAKTURY::table).rows())
            if (row[FAKTURY::DRUFA] == kind && row[FAKTURY::CISFA] == symbol)
                return row;
        ADD_FAILURE() << "no invoice " << kind.toStdString() << " " << symbol;
        return kh.table(FAKTURY::table).blank();
    }

    /// The firm's own data: a bakery that pays VAT.
    void enter_firm_data() {
        FormDriver firm = open({"NASTAVENÍ", "Informace o firmě"});
        firm.fill("DNA1", "Pekárna Klas s.r.o.").fill("DICO", "27082440").fill("DDIC", "CZ27082440");
        // The tax office's number, without which the tax portal refuses a filing.
        firm.fill("DPHCFU", "451");
        prompts.will_answer(Answer::Yes, "uložit provedené změny");
        EXPECT_FALSE(firm.click("Uložit").is_open());
        EXPECT_EQ(kh.dod()[DOD::DNA1], "Pekárna Klas s.r.o.");
    }

    /// The partner 1, who both sells to the firm and buys from it, perhaps with a bank account.
    void add_partner(const QString& bank_account = {}) {
        FormDriver partners = open({"NASTAVENÍ", "Adresář"});
        windows.on_dialog("fmnew", [](FormDriver& dialog) {
            EXPECT_EQ(dialog.text("cisX"), "1");
            dialog.enter_to("Založit").keys("\n");
        });
        partners.click("cmb_novy");
        FormDriver partner = windows.window("Oprava partnera č: 1");
        partner.fill("FNA1", "Mlýn Zrno a.s.").fill("FICO", "12345").click("cmb_dic");
        if (!bank_account.isEmpty())
            partner.fill("FUCT", bank_account);
        prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        partner.click("Uložit");
        partners.close();
        const Row mill = kh.table(AFM::table).find(AFM::FCIS, 1).value();
        EXPECT_EQ(mill[AFM::FNA1], "Mlýn Zrno a.s.");
        EXPECT_EQ(mill[AFM::FDIC], "CZ00012345");
    }

    /// Types an invoice of the partner 1 into a new staging list of the book and books it; a received one may be
    /// paid to the partner's first bank account. The base goes to the kind's account, or to the one given, and the
    /// tax to the usual kind of tax document, or to the one given.
    void enter_invoice(const QString& book, qint64 symbol, const QString& amount, bool to_account = false,
                       const QString& base_account = {}, const QString& tax_kind = {}) {
        FormDriver list = open({"FAKTURY", book, "Ruční zadání"});
        list.click("Nová");
        FormDriver entry = windows.active();
        entry.keys("\n" + QString::number(symbol) + "\n");
        windows.on_dialog("avfaktu", [&](FormDriver& accounts) { accounts.press(to_account ? "Return" : "Esc"); });
        entry.enter_to("CFMFA").keys("1\n");
        entry.enter_to("CASFA").keys(amount + "\n");
        if (!tax_kind.isEmpty())
            entry.choose("DDDFA", tax_kind);
        entry.enter_to("účtovat").keys("\n");
        if (!base_account.isEmpty())
            entry.keys(base_account + "\n");
        book_typed(list, entry);
    }

    /// Saves the invoice typed in the entry, leaves it, and books the staging list with it.
    void book_typed(FormDriver& list, FormDriver& entry) {
        entry.press("Ctrl+Return");
        EXPECT_TRUE(books_are_true(kh));
        entry.press("Escape");
        book_staged(list);
    }
    /// Books the staging list, which holds one invoice; the list closes.
    void book_staged(FormDriver& list) {
        prompts.will_choose(1);
        list.click("Uložit");
        EXPECT_EQ(prompts.last_text(), "Počet uložených faktur: 1.");
        EXPECT_FALSE(list.is_open());
    }

    /// Prints through the print dialog into a PDF, which the user does not mail; once the mail window is turned off,
    /// the PDF goes to the mail client unasked.
    void print_to_pdf(const QString& file) {
        windows.on_dialog("fm_tiskw", [this, file](FormDriver& dialog) {
            prompts.will_pick(path(file));
            if (!MailSettings::load(kh.paths()).nezobrazovat)
                windows.on_dialog("fm_mail", [](FormDriver& mail) { mail.click("Konec"); });
            dialog.choose("tiskarna", "Export do souboru");
            dialog.enter_to("tisk").keys("\n");
            dialog.press("Esc");
        });
    }

    FakeProgram printers{"lpstat", R"(if [ $1 = -d ]; then echo "default: Laser"; else echo Laser; fi)"};
    FakeProgram mail_client{"xdg-email"};
    /// Keeps what is printed as a PDF named after the printer.
    FakeProgram spooler{"lp", "for file; do :; done; cp $file " + path().toUtf8() + "/$2.pdf"};
};

}
