/*
 * Lists the desktop's buttons in five groups, each button with its texts, its icon, the right it
 * needs and the command behind it. Building the list opens nothing: a command runs only when it is
 * called with a Kh, and then registers a form by name, with an argument where one form serves
 * several purposes. Invoicing alone asks first, through a popup menu, which of two forms is
 * wanted.
 */
#include "frame/forms/desktop_shortcuts.h"

#include "frame/kh.h"
#include "ui/icons.h"
#include "ui/windows/form_register.h"

#include <QMenu>

namespace vorn {
namespace {

// Gives a name to the last value of a shortcut, which is false where it is left out. Only the
// browsing buttons set it; the others need the full right.
constexpr bool for_readers = true;
// Shared by the journal buttons of four groups, so that they look alike.
constexpr const char* journal_icon = "view-calendar-journal";

// The form's name and the argument are captured by value, because the command is called long after
// this function has returned. So opens("T0DENIK", "P") keeps both and later calls frm_reg with
// them; without an argument an empty Value is passed.
std::function<void(Kh&)> opens(const QString& form, Value argument = {}) {
    return [=](Kh& kh) { frm_reg(kh, form, argument); };
}

void fakturace(Kh& kh) {
    QMenu popup(QApplication::activeWindow());
    const QAction* issue = popup.addAction("Tisk faktury");
    const QAction* copies = popup.addAction("Opisy, opravy");
    // Waits for the choice and yields null when the menu is dismissed. Null equals neither action,
    // so nothing is opened then.
    const QAction* chosen = popup.exec(QCursor::pos());
    if (chosen == issue)
        frm_reg(kh, "FMTIFAKT", "", "");
    if (chosen == copies)
        frm_reg(kh, "FMOPISY");
}

// FMPOKL appears twice: plain for browsing, and with true for deferred posting. Each use has its
// own right, so the argument and the right must be changed together.
std::vector<Shortcut> cash() {
    return {
        {"cmb_po_por", "Pořízení", "Pořízení pokladních dokladů", icons::add, Right::CashEntry, opens("FMPOKL0")},
        {"cmb_po", "Prohlížení", "Prohlížení pokladních dokladů", icons::details, Right::CashBrowse, opens("FMPOKL"),
         for_readers},
        {"cmb_po_tisk", "Pokl.kniha", "Tisk pokladní knihy", icons::print, Right::CashBook, opens("T0POKL")},
        {"cmb_po_den", "Deník", "Tisky z účetního deníku pokladny", journal_icon, Right::CashJournal,
         opens("T0DENIK", "P")},
        {"cmb_po_uct", "Odlož.účt.", "Odložené účtování pokladny", icons::post, Right::CashDeferred,
         opens("FMPOKL", true)},
    };
}

// Follows the cash group, with FMBANK in both roles. The journal form is the same T0DENIK, told
// apart by "B" here and "P" there.
std::vector<Shortcut> bank() {
    return {
        {"cmb_ba_por", "Pořízení", "Pořízení výpisů z banky", icons::add, Right::BankEntry, opens("FMBANK0")},
        {"cmb_ba_imp", "Nahrání", "Nahrání banky ze souboru", icons::import_file, Right::BankImport, opens("FMIBANK")},
        {"cmb_ba", "Prohlížení", "Prohlížení bankovních výpisů", icons::details, Right::BankBrowse, opens("FMBANK"),
         for_readers},
        {"cmb_ba_tisk", "Sb.banky", "Tisk sborníku banky", icons::print, Right::BankBook, opens("T0BANK")},
        {"cmb_ba_den", "Deník", "Tisky z účetního deníku banky", journal_icon, Right::BankJournal,
         opens("T0DENIK", "B")},
        {"cmb_ba_uct", "Odlož.účt.", "Odložené účtování banky", icons::post, Right::BankDeferred,
         opens("FMBANK", true)},
    };
}

// Each form here gets "D". The issued invoices use the same five forms with "O", so a wrong letter
// would open the other side's invoices under this group's rights.
std::vector<Shortcut> received() {
    return {
        {"cmb_df_por", "Pořízení", "Pořízení dodavatelských faktur", icons::add, Right::ReceivedEntry,
         opens("FMIFAKT", "D")},
        {"cmb_df", "Prohlížení", "Prohlížení sborníku dodavatelských faktur", icons::details, Right::ReceivedBrowse,
         opens("FMFAKT", "D"), for_readers},
        {"cmb_df_tisk", "Sb.faktur", "Tisk sborníku faktur", icons::print, Right::ReceivedBook, opens("T0FAKT", "D")},
        {"cmb_df_den", "Deník", "Tisky z účetního deníku dodavatelských faktur", journal_icon, Right::ReceivedJournal,
         opens("T0DENIK", "D")},
        {"cmb_df_nepl", "Neuhraz.", "Neuhrazené faktury", "view-calendar-upcoming-events", Right::ReceivedUnpaid,
         opens("FMNEPL", "D")},
    };
}

// The first button takes the function itself instead of a call of opens, since it has two forms to
// choose from. The single right of the button covers both items of its menu, which checks none of
// its own.
std::vector<Shortcut> issued() {
    return {
        {"cmb_of_fa", "Fakturace", "Tisk odběratelských faktur (fakturace)", icons::edit, Right::Issuing, fakturace},
        {"cmb_of_por", "Pořízení", "Pořízení odběratelských faktur", icons::add, Right::IssuedEntry,
         opens("FMIFAKT", "O")},
        {"cmb_of", "Prohlížení", "Prohlížení sborníku odběratelských faktur", icons::details, Right::IssuedBrowse,
         opens("FMFAKT", "O"), for_readers},
        {"cmb_of_tisk", "Sb.faktur", "Tisk sborníku faktur", icons::print, Right::IssuedBook, opens("T0FAKT", "O")},
        {"cmb_of_den", "Deník", "Tisky z účetního deníku odběratelských faktur", journal_icon, Right::IssuedJournal,
         opens("T0DENIK", "O")},
        {"cmb_of_nepl", "Neuhraz.", "Neuhrazené faktury", "view-calendar-upcoming-events", Right::IssuedUnpaid,
         opens("FMNEPL", "O")},
    };
}

// The icon is plain text, so a name without a constant in icons, such as "office-report", can
// stand here directly.
std::vector<Shortcut> general_ledger() {
    return {
        {"cmb_od_por", "Pořízení OD", "Pořízení ostatních dokladů", icons::add, Right::DocumentsEntry,
         opens("FMIDOKL1", -1)},
        {"cmb_od", "Ost.doklady", "Prohlížení ostatních dokladů", icons::details, Right::DocumentsBrowse,
         opens("FMIDOKL"), for_readers},
        {"cmb_kniha", "Hlavní kniha", "Tisk hlavní knihy", icons::print, Right::GeneralLedger, opens("T0HKNIHA")},
        {"cmb_pohyby", "Pohyby", "Pohyby na účtech / párování na účtu", icons::find, Right::AccountMovements,
         opens("FMPOHYBY")},
        {"cmb_hosp", "Nákl./výnosy", "Náklady a výnosy", "office-chart-bar", Right::IncomeAndExpenses, opens("T0HOSP")},
        {"cmb_vykazy", "Výkazy", "Výsledovky / Rozvahy / Cash Flow", "office-report", Right::Statements,
         opens("FMVYKAZY")},
    };
}

}

// The list is made anew on each call. Names, captions, tips and headings are bare pointers to
// literals, which stay valid in any copy; a text put together at run time would need an owner.
std::vector<ShortcutGroup> desktop_shortcuts() {
    return {{" POKLADNA", cash()},
            {" BANK. ÚČTY", bank()},
            {" DOD. FAKTURY", received()},
            {" ODB. FAKTURY", issued()},
            {" HL. KNIHA ", general_ledger()}};
}

}
