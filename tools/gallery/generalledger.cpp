/*
 * Shows the general ledger: trial balances, ledgers, journals, account movements, pairing marks,
 * inventories and the income and expense analysis. Entries named after a window open it with its
 * arguments; the others build a report object and print it in several shapes under one name. Most
 * reports are bound to January 2014, where the sample firm has its postings. Those that need
 * balances brought forward call open_the_year() first, and as that changes the shared firm, later
 * entries see the opening balance too.
 */
#include "dictionary/kniha.h"
#include "frame/kh.h"
#include "gallery.h"
#include "generalledger/account_inventory.h"
#include "generalledger/account_movements.h"
#include "generalledger/forms/fmpohyby.h"
#include "generalledger/general_ledger.h"
#include "generalledger/income_expense.h"
#include "generalledger/journal_list.h"
#include "generalledger/journal_report.h"
#include "generalledger/pairing_marks.h"
#include "generalledger/report_card.h"
#include "generalledger/trial_balance.h"

namespace vorn {
namespace {

/// The opening balance of the sample firm's year, so that the ledgers show balances brought forward. The entries share
/// one firm, so it is entered once.
void open_the_year(Kh& kh) {
    using namespace KNIHA;
    Table& lines = kh.table(KNIHA::table);
    // ZUST marks an opening line, and a single such line means that the year is open already. A
    // second set would double the balances.
    if (lines.first([](const Row& line) { return line[ZUST]; }))
        return;
    // The opening lines belong together, so they are written in one transaction and committed
    // after the last of them.
    Transaction transaction(kh.session());
    // The opening balance is even: 12,500 + 386,240 + 54,450 + 212,800 = 665,990 debit and 48,990
    // + 200,000 + 417,000 = 665,990 credit. A changed amount needs a matching one on the other
    // side. The first item spells out std::tuple because the type of the list is deduced from it;
    // the others are converted to that type.
    for (const auto& [account, md, dal, text] : {std::tuple(21100, 12'500, 0, "Pokladna"),
                                                 {22100, 386'240, 0, "Běžný účet"},
                                                 {31100, 54'450, 0, "Odběratelé"},
                                                 {13200, 212'800, 0, "Zboží na skladě"},
                                                 {32100, 0, 48'990, "Dodavatelé"},
                                                 {41100, 0, 200'000, "Základní kapitál"},
                                                 {42800, 0, 417'000, "Nerozdělený zisk"}}) {
        // The period 201400 lies before January, so the lines count as brought forward and not as
        // movements of 201401, although they are dated 1 January.
        Row line = lines.blank().set(ZUST, true).set(DDRUH, "XX").set(OBDOBI, 201400).set(DAT, Date(2014, 1, 1));
        lines.append(line.set(UCET, account).set(MD, md).set(DAL, dal).set(POZN, text));
    }
    transaction.commit();
}

// Keeps the bounds the program proposes and replaces just the period, so the reports do not depend
// on the firm's current date for it.
YearToDate january(Kh& kh) {
    YearToDate bounds = YearToDate::proposed(kh);
    bounds.obdobi = 201401;
    return bounds;
}

void print_trial_balances(Kh& kh) {
    open_the_year(kh);
    // Gives four prints: synthetic and analytic accounts, both from the start of the year and for
    // one month alone.
    for (const bool analytic : {false, true})
        for (const bool one_month : {false, true})
            TrialBalance{.bounds = january(kh), .analytic = analytic, .one_month = one_month}.tiskni(kh);
}

void print_ledgers(Kh& kh) {
    open_the_year(kh);
    // One print for each shape that lists balances. The shapes that list single items are in
    // print_ledger_items(), as they are also shown in brief.
    for (const LedgerShape shape :
         {LedgerShape::Synthetic, LedgerShape::SyntheticByCentre, LedgerShape::Analytic, LedgerShape::AnalyticInGroups,
          LedgerShape::AnalyticByCentre, LedgerShape::AnalyticByPartner})
        GeneralLedger{.bounds = january(kh), .shape = shape, .tmes = true}.tiskni(kh);
}

void print_ledger_items(Kh& kh) {
    open_the_year(kh);
    // Three shapes, each in full and in brief, give six prints.
    for (const LedgerShape shape :
         {LedgerShape::ItemsOfPeriod, LedgerShape::ItemsOfPeriodByCentre, LedgerShape::ItemsOfYear})
        for (const bool brief : {false, true})
            GeneralLedger{.bounds = january(kh), .shape = shape, .brief = brief}.tiskni(kh);
}

// Builds a report for January 2014 alone, as both ends of the period are 201401. Without an
// account the report is not limited to one, and without a book it covers all of them.
JournalReport journal_report(JournalShape shape, std::optional<JournalSelection::Account> account = {},
                             JournalBook book = JournalBook::All) {
    return {
        .selection = {.book = book, .periods = {201401, 201401}, .account = account}, .shape = shape, .ipodtrh = true};
}

void print_journals(Kh& kh) {
    // Only a single book's journal lists its rows.
    journal_report(JournalShape::Journal, {}, JournalBook::Issued).tiskni(kh);
    // These shapes are summaries, so they can be taken over all books with the default selection.
    for (const JournalShape shape :
         {JournalShape::Turnovers, JournalShape::TurnoversByCentre, JournalShape::UnbalancedDocuments})
        journal_report(shape).tiskni(kh);
    // The number 311 with synthetic set stands for the whole synthetic account, which has analytic
    // accounts such as 31100 under it.
    journal_report(JournalShape::Movements, {{.number = 311, .synthetic = true}}).tiskni(kh);
    // Revenues are summed credit less debit, other accounts debit less credit.
    journal_report(JournalShape::TurnoversByPartner, {{.number = 602, .synthetic = true}}).tiskni(kh);
    // The counterpart of the print above, with an account summed debit less credit.
    journal_report(JournalShape::TurnoversByPartner, {{.number = 311, .synthetic = true}}).tiskni(kh);
}

const GallerySection generalledger([](Gallery& gallery) {
    gallery.add("FMUZAV", [](Kh&, WindowDriver& windows) { windows.open("FMUZAV", "P"); });
    gallery.add("FMUZAV-received", [](Kh&, WindowDriver& windows) { windows.open("FMUZAV", "D"); });
    gallery.add("FMDENIK-received", [](Kh&, WindowDriver& windows) { windows.open("FMDENIK", "D"); });
    gallery.add("T0DENIK", [](Kh&, WindowDriver& windows) { windows.open("T0DENIK", " "); });
    // The letter chooses the book the window opens with, and the tick then changes its form before
    // the picture.
    gallery.add("T0DENIK-cash", [](Kh&, WindowDriver& windows) { windows.open("T0DENIK", "P").tick("chk_dny"); });
    gallery.add("T0DENIK-issued", [](Kh&, WindowDriver& windows) {
        windows.open("T0DENIK", "O").choose("tvar", "Obraty na účtu podle partnerů");
    });
    gallery.add("trial-balance", print_trial_balances);
    gallery.add("general-ledger", print_ledgers);
    gallery.add("general-ledger-items", print_ledger_items);
    gallery.add("journal", print_journals);
    gallery.add("r1pohw", [](Kh&, WindowDriver& windows) {
        // The tolerance is nearly ten times the amount, so the search does not hang on an exact
        // match and has rows to print.
        windows.open("FMHLEDEJ_KC").fill("castka", "1000").fill("tolerance", "9999").click("tisk").close();
    });
    gallery.add("r0stat", [](Kh&, WindowDriver& windows) {
        windows.open("FMSTAT").fill("obdobi1", "201401").fill("obdobi2", "201412").click("tisk").close();
    });
    gallery.add("r0vysved", [](Kh&, WindowDriver& windows) { windows.open("FMVYSVED").click("opis").close(); });
    // Prints the checks of a cash desk, a bank account and the invoices of both directions. The
    // account given with the invoices must suit the direction: 31100 for issued ones, 32100 for
    // received ones.
    gallery.add("unit-checks", [](Kh& kh) {
        tiskw(kh, PrintJob("r0kontrp", check_cash_desk(kh, "P1")));
        tiskw(kh, PrintJob("r0kontrb", check_bank_account(kh, "B1")));
        // An issued invoice is booked on the debit side of 31100 and its payment on the credit
        // side. For received invoices the sides change places, and so do the two headings in the
        // next print.
        tiskw(kh,
              PrintJob("r0kontr", check_invoices(kh, 'O', 31100)).value("q_md", "Faktura").value("q_dal", "Úhrada"));
        tiskw(kh,
              PrintJob("r0kontr_df", check_invoices(kh, 'D', 32100)).value("q_md", "Úhrada").value("q_dal", "Faktura"));
    });
    gallery.add("FMPOHYBY", [](Kh&, WindowDriver& windows) {
        // The form asks for its selection in this dialog when it opens, so the script comes first.
        // The next entry opens the same dialog without a script and pictures it.
        windows.on_dialog("FMPOHYBY1", [](FormDriver& dialog) { dialog.fill("suct", "311").click("vyber_ok"); });
        windows.open("FMPOHYBY");
    });
    gallery.add("FMPOHYBY1", [](Kh& kh) { fmpohyby1(kh, MovementSelection::proposed(kh)); });
    gallery.add("movements", [](Kh& kh) {
        open_the_year(kh);
        MovementSelection selection = MovementSelection::proposed(kh);
        selection.sucet = 311;
        // The rows for account 311 are read once and serve the six prints that follow, three of
        // them the same list with different flags.
        const MemoryRows rows = account_movements(kh, selection);
        const MovementPrints prints{kh, selection};
        prints.opis_pohybu(rows, true, false);
        prints.opis_pohybu(rows, false, false);
        prints.opis_pohybu(rows, false, true);
        prints.data_uhrad(rows);
        prints.prehled_vs(rows);
        prints.po_obdobich(rows);
        // The rows read above hold account 311 only, so the movements of 211 have to be read anew
        // for the last print.
        selection.sucet = 211;
        prints.opis_pohybu(account_movements(kh, selection), true, false);
    });
    gallery.add("pairing-marks", [](Kh& kh) {
        MovementSelection selection = MovementSelection::proposed(kh);
        selection.sucet = 311;
        // The mark is the last digit of the variable symbol, so 2014002 gets "2" and shares it
        // with every other symbol ending in 2. That forms at most ten groups, of which the first
        // print below takes "1".
        MemoryRows rows = account_movements(kh, selection);
        // Marked in the list only, so that the other entries see the firm as it is.
        for (Row row : rows.rows())
            rows.update(row.set(POHYBY::SPARZN, QString::number(row[POHYBY::VARS] % 10)));
        const PairingPrints prints{kh, selection, "obdobi"};
        prints.znak(rows, "1");
        prints.opis(rows, false);
        prints.opis(rows, true);
        prints.soucty(rows);
        prints.prehled();
    });
    gallery.add("inventory", [](Kh& kh) {
        // An inventory compares balances, so the opening lines must be in the book before it is
        // printed.
        open_the_year(kh);
        MovementSelection selection = MovementSelection::proposed(kh);
        selection.sucet = 311;
        // The variants are numbered from 1 and cast to the enumeration. The last flag is on for
        // variant 2 alone.
        for (const int variant : {1, 2, 3, 4})
            AccountInventory{selection, AccountInventory::Variant(variant), variant == 2}.print(kh);
    });
    gallery.add("income-expense", [](Kh& kh) {
        using enum IncomeExpense::Analysis;
        // A choice of seven pairs of breakdown and analysis, not all combinations. Main and
        // comparison period are the same month, so both sides of a report should show equal
        // figures, which makes a difference between them easy to spot.
        for (const auto& [tvar, rozbor] : {std::pair(IncomeExpense::Breakdown::Total, Total),
                                           {IncomeExpense::Breakdown::Total, Periods},
                                           {IncomeExpense::Breakdown::Centres, Total},
                                           {IncomeExpense::Breakdown::Total, Synthetic},
                                           {IncomeExpense::Breakdown::Jobs, Analytic},
                                           {IncomeExpense::Breakdown::Total, Postings},
                                           {IncomeExpense::Breakdown::Centres, Postings}})
            IncomeExpense{.main = {201401, 201401},
                          .comparison = {201401, 201401},
                          .prumer = true,
                          .tvar = tvar,
                          .rozbor = rozbor}
                .tiskni(kh);
    });
    gallery.add("r_histz1", [](Kh&, WindowDriver& windows) { windows.open("FMHIST_ZAK").click("tisk").close(); });
    gallery.add("rkontrola1", [](Kh&, WindowDriver& windows) {
        // The amount must be filled in before "tisk", and the form is closed afterwards so that
        // the entry yields the print and not a picture of the form.
        windows.open("FMKONTROLA").fill("castka1", "1000").click("tisk").close();
    });
    gallery.add("journal-list", [](Kh& kh) {
        // The list covers all books, and its rows are passed on to the print without a further
        // selection.
        const auto listed = journal_list(kh, JournalBook::All);
        tiskw(kh, journal_list_print(listed->rows()));
    });
});

}
}
