/*
 * Describes the main menu as trees of Bar values and turns them into Qt menus. Functions such as
 * cash_desks and vat return the trees; menuvorn passes them to fill, which walks them recursively
 * and hands the commands to add_command. A command carries a Gate that is evaluated whenever its
 * menu is about to open, so a change of rights or firm needs no rebuilding. A chosen command runs
 * with a Kh created for that one run. Work that needs the tables to itself is wrapped by alone,
 * which first insists that no form is open.
 */
#include "frame/forms/menuvorn.h"

#include "frame/conversion.h"
#include "frame/forms/fm_prostrw.h"
#include "frame/forms/fm_zheslo.h"
#include "frame/kh.h"
#include "frame/structure_repair.h"
#include "ui/guarded.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/tlb_hlavni.h"

#include <QMenuBar>
#include <QScopeGuard>

namespace vorn {
namespace {

/// When a command is enabled.
struct Gate {
    // Neither constructor is explicit, so the menu tables can write a Right or the name of a plain
    // function where a gate is expected. The rights are asked anew at each call; nothing is cached
    // here.
    Gate(Right right) : is_open([right](const Kh& kh) { return kh.rights().povol_menu(right); }) {}
    Gate(bool (*rule)(const Kh&)) : is_open(rule) {}

    std::function<bool(const Kh&)> is_open;
};

bool everyone(const Kh&) {
    return true;
}

// Keeps an entry visible but disabled. It suits a Bar without a command, such as "Další výkazy" in
// general_ledger: a disabled action can't be triggered, so the empty Command is never called.
bool nobody(const Kh&) {
    return false;
}

bool administrator(const Kh& kh) {
    return kh.user().pr_admin;
}

// Both conditions must hold, the right to the accounts and a state-funded organisation. The firm
// can change while the program runs, so the answer may differ from one opening of the menu to the
// next.
bool keeps_pap(const Kh& kh) {
    return kh.rights().povol_menu(Right::Accounts) && kh.firm().utyp_org == OrganisationType::StateFunded;
}

/// A command, a submenu or, without a prompt, a separator.
struct Bar {
    // fill tells the kinds apart by content: an empty prompt makes a separator, an empty list of
    // bars a command, and anything else a submenu. A submenu must therefore hold at least one bar,
    // or it would become a command with nothing to run.
    QString prompt;
    Gate gate = everyone;
    Command command = {};
    std::vector<Bar> bars = {};
};
using Bars = std::vector<Bar>;

Bar separator() {
    return {};
}

// fill doesn't look at a submenu's gate; the commands inside are gated one by one. A user may thus
// open a submenu in which every entry is disabled.
Bar submenu(const QString& prompt, Bars bars) {
    return {prompt, everyone, {}, std::move(bars)};
}

Bar opens(const QString& prompt, Gate gate, const QString& form, Value argument = {}, Value par1 = {}) {
    return {prompt, std::move(gate), [=](Kh& kh) { frm_reg(kh, form, argument, par1); }};
}

/// For a command that needs the tables to itself.
Command alone(Command command) {
    return [command](Kh& kh) {
        FrmAdmin& manager = frm_app(kh);
        // The check is made at the click, not when the menu is built. With a form open the user
        // gets a message and the command doesn't run.
        if (manager.posledni() > 0)
            return kh.inform("Nejprve uzavřete všechny okna aplikace !");
        // The toolbar is disabled while the command works. The scope guard enables it again on
        // every way out, an exception included, so a failed command can't leave it disabled.
        manager.tool().setEnabled(false);
        const auto restore = qScopeGuard([&] { manager.tool().setEnabled(true); });
        command(kh);
    };
}

// The scope is bound here, while the repair and the check for open forms wait for the click.
Command repairs(RepairScope scope) {
    return alone([scope](Kh& kh) { opravas(kh, scope); });
}

Bars session(const MenuCommands& commands) {
    return {
        {"Změna firmy", everyone, commands.change_firm},
        {"Změna uživatele", everyone, commands.change_user},
        separator(),
        opens("Vysvědčení", everyone, "FMVYSVED"),
        separator(),
        {"Konec", everyone, commands.end_program},
    };
}

// FMIMPPO serves two of the imports, told apart by the argument; "DALKW" is the one value its
// caption rule knows by name.
Bars cash_exchange() {
    return {
        opens("Export pokladny", Right::CashExchange, "FMEXPPO"),
        opens("Import pokladny", Right::CashExchange, "FMIMPPO", ""),
        opens("Import pokladny - DALKw", Right::CashExchange, "FMIMPPO", "DALKW"),
        opens("Import pokladny z BRIXELU", Right::CashExchange, "FMIMPPO_MA"),
        opens("Import pokladny z XLS", Right::CashExchange, "FMIMPPO_XLS"),
        separator(),
        opens("Nastavení cest pro EXP/IMP", Right::CashExchangeSettings, "FMNASTIPO"),
    };
}

// "P" stands for the cash desks in the forms shared by the four books: T0DENIK, FMDENIK and
// FMUZAV. T0FYZIC is offered here under CashBook and among the supplier reports under
// ReceivedReports, so either right leads to it.
Bars cash_desks() {
    return {
        opens("Pořízení pokladny", Right::CashEntry, "FMPOKL0"),
        separator(),
        opens("Pokladní doklady", Right::CashBrowse, "FMPOKL"),
        opens("Zůstatky v pokladnách", Right::CashBalances, "FMZUSTPOKL"),
        opens("Odložená účtování", Right::CashDeferred, "FMPOKL", true),
        opens("Tisky pokladních knih", Right::CashBook, "T0POKL"),
        submenu("Další sestavy", {opens("Opisy pokladních dokladů", Right::CashBook, "FMOPISY_PD"),
                                  opens("Hlášení fyzických osob", Right::CashBook, "T0FYZIC")}),
        separator(),
        submenu("Účetní deník", {opens("Tisky z deníků", Right::CashJournal, "T0DENIK", "P"),
                                 opens("Prohlížení deníku", Right::CashJournal, "FMDENIK", "P")}),
        opens("Uzavření období v pokladnách", Right::CashClosing, "FMUZAV", "P"),
        separator(),
        submenu("Import a export", cash_exchange()),
        opens("Přepočet kursových rozdílů", Right::CashRevaluation, "FMKURSP"),
        separator(),
        opens("Nastavení pokladen", Right::CashSettings, "FMNPOKL"),
    };
}

// "B" selects the banks in the shared journal and closing forms. FMBANK appears twice, without an
// argument for the statements and with true for the deferred postings, each under its own right.
Bars banks() {
    return {
        opens("Ruční zadání", Right::BankEntry, "FMBANK0"),
        opens("Nahrání banky ze souboru", Right::BankImport, "FMIBANK"),
        separator(),
        opens("Prohlížení banky", Right::BankBrowse, "FMBANK"),
        opens("Zůstatky v bance", Right::BankBalances, "FMZUSTBANK"),
        opens("Odložená účtování", Right::BankDeferred, "FMBANK", true),
        opens("Tisk bankovních výpisů", Right::BankBook, "T0BANK"),
        separator(),
        submenu("Účetní deník", {opens("Tisky z deníku", Right::BankJournal, "T0DENIK", "B"),
                                 opens("Prohlížení deníku", Right::BankJournal, "FMDENIK", "B")}),
        opens("Uzavření období v bankách", Right::BankClosing, "FMUZAV", "B"),
        opens("Přepočet kursových rozdílů", Right::BankRevaluation, "FMKURSB"),
        separator(),
        opens("Nastavení importů z banky", Right::BankImportSettings, "FMNASTIPL"),
        opens("Předkontace plateb", Right::BankRules, "FMPREDK_BA"),
        opens("Nastavení bankovních účtů", Right::BankSettings, "FMNBANK"),
    };
}

// "D" marks the supplier side in the shared forms. For FMFAKT a second argument of true selects
// the unposted invoices, which have a separate right, ReceivedUnposted.
Bars suppliers() {
    return {
        opens("Ruční zadání", Right::ReceivedEntry, "FMIFAKT", "D"),
        separator(),
        opens("Prohlížení faktur", Right::ReceivedBrowse, "FMFAKT", "D"),
        opens("Příkazy k úhradě v Kč", Right::PaymentOrders, "FMPRIKAZ"),
        opens("Příkazy k úhradě v CM", Right::ForeignPaymentOrders, "FMPRIKAZ2"),
        opens("Nezaúčtované faktury", Right::ReceivedUnposted, "FMFAKT", "D", true),
        opens("Tisk sborníků", Right::ReceivedBook, "T0FAKT", "D"),
        submenu("Další sestavy", {opens("Neuhrazené faktury", Right::ReceivedUnpaid, "FMNEPL", "D"),
                                  opens("Ostatní sestavy", Right::ReceivedReports, "T2FAKT", "D"),
                                  opens("Hlášení fyzických osob", Right::ReceivedReports, "T0FYZIC")}),
        submenu("Účetní deník", {opens("Tisky z deníku", Right::ReceivedJournal, "T0DENIK", "D"),
                                 opens("Prohlížení deníku", Right::ReceivedJournal, "FMDENIK", "D"),
                                 opens("Průvodky k fakturám", Right::ReceivedJournal, "FMPRUVODKY", "D")}),
        opens("Uzavření období", Right::ReceivedClosing, "FMUZAV", "D"),
        opens("Přepočet kurzových rozdílů", Right::ReceivedRevaluation, "FMKURSFA", "D"),
        separator(),
        opens("Nastavení E-plateb", Right::PaymentOrderSettings, "FMNASTDF"),
    };
}

// Writing invoices and setting up the invoicing are two separate rights: Issuing above the
// separator and IssuingSettings below it.
Bars issuing() {
    return {
        opens("Faktura za zboží", Right::Issuing, "FMTIFAKT", "", ""),
        opens("Příprava fakturace", Right::Issuing, "FMPRIPRAVA"),
        opens("Zálohová faktura", Right::Issuing, "FMTIFAKTZ", "", ""),
        opens("Daňové doklady - §44", Right::Issuing, "FMTIFAKTI", "", ""),
        opens("Penalizační faktura", Right::Issuing, "FMTIFAKTP", "", ""),
        opens("Opisy, opravy", Right::Issuing, "FMOPISY"),
        separator(),
        opens("Ceník položek", Right::IssuingSettings, "FMCENIK"),
        opens("Nastavení fakturace", Right::IssuingSettings, "FMNASTVF"),
        opens("Typy vystavovaných faktur", Right::IssuingSettings, "FMNDR_VF"),
        opens("Nastavení faktur v cizích jazycích", Right::IssuingSettings, "FMNFAKTC"),
    };
}

// The entries go by the one right IssuedUnpaid, except for the blocks themselves in FMBLOKYPOH,
// which have ReceivableBlocks.
Bars debtors() {
    return {
        opens("Neuhrazené faktury", Right::IssuedUnpaid, "FMNEPL", "O"),
        separator(),
        opens("Upomínky - jednotlivě", Right::IssuedUnpaid, "FMUPOMJ"),
        opens("Texty upomínek, odsouhlasení", Right::IssuedUnpaid, "FMNASTUPOM"),
        opens("Upomínky - hromadně", Right::IssuedUnpaid, "FMUPOM"),
        separator(),
        opens("Insolvenční rejstřík", Right::IssuedUnpaid, "FMINSOLV"),
        opens("Sestava po blocích pohledávek", Right::IssuedUnpaid, "FMBLOKY"),
        opens("Bloky pohledávek", Right::ReceivableBlocks, "FMBLOKYPOH"),
    };
}

// The counterpart of suppliers(), with "O" for the customer side. The import shares the form
// FMIFAKT with manual entry and passes "N", the third mode that the form's caption rule accepts.
Bars customers() {
    return {
        submenu("Vydávání faktur", issuing()),
        opens("Ruční zadání", Right::IssuedEntry, "FMIFAKT", "O"),
        opens("Import faktur", Right::IssuedImport, "FMIFAKT", "N"),
        separator(),
        opens("Prohlížení faktur", Right::IssuedBrowse, "FMFAKT", "O"),
        opens("Nezaúčtované faktury", Right::IssuedUnposted, "FMFAKT", "O", true),
        opens("Tisk sborníků", Right::IssuedUnpaid, "T0FAKT", "O"),
        submenu("Neplatiči", debtors()),
        submenu("Další sestavy", {opens("Ostatní sestavy", Right::IssuedReports, "T2FAKT", "O")}),
        submenu("Účetní deník", {opens("Tisky z deníku", Right::IssuedJournal, "T0DENIK", "O"),
                                 opens("Prohlížení deníku", Right::IssuedJournal, "FMDENIK", "O"),
                                 opens("Průvodky k fakturám", Right::IssuedJournal, "FMPRUVODKY", "O")}),
        opens("Přepočet kurzových rozdílů", Right::IssuedRevaluation, "FMKURSFA", "O"),
        opens("Uzavření období", Right::IssuedClosing, "FMUZAV", "O"),
        separator(),
        opens("Nastavení importů", Right::IssuedImportSettings, "FMNASTIFA"),
    };
}

// The three commands for viewing share LedgerBalances. The other five have a right each, so one
// can be granted without the rest.
Bars ledger() {
    return {
        opens("Zůstatky", Right::LedgerBalances, "FMZUSTFA"),
        opens("Účtování", Right::LedgerPosting, "FMUCTFAS"),
        opens("Prohlížení spárování", Right::LedgerBalances, "FMPLAFA"),
        separator(),
        opens("Zahraniční neuhrazené", Right::LedgerBalances, "T0FAKTZ"),
        opens("Automatické spárování", Right::AutomaticPairing, "FMAUTSPAR"),
        opens("Přeúčtování pohledávek a závazků", Right::LedgerTransfer, "FMPREUCT_FA"),
        separator(),
        opens("Aktualizace neuhrazených faktur z minulého roku", Right::LedgerCarryOver, "FMAKTUAL_FA"),
        opens("Počáteční stav saldokonta faktur", Right::LedgerOpeningState, "FMPOCSTAV_FA"),
    };
}

Bars invoices() {
    return {
        submenu("Dodavatelé", suppliers()),
        submenu("Odběratelé", customers()),
        separator(),
        submenu("Saldokonta", ledger()),
        opens("Platební bilance", Right::PaymentBalance, "FMBILANCE"),
        opens("Zápočty", Right::Offsets, "FMZAPOC"),
        separator(),
        opens("Druhy faktur", Right::InvoiceKinds, "FMNFAKT"),
    };
}

// The journal here isn't tied to one book: T0DENIK and FMDENIK get a single blank, which pick
// trims to an empty key. That matches none of D, O, P and B, so the caption is the journal's bare
// name.
Bars vat() {
    return {
        opens("Přiznání k DPH", Right::VatReturn, "T0DANE"),
        opens("Ověření DIČ", everyone, "FMDIC"),
        opens("Kontrola zaúčtování", Right::VatCheck, "FMDANEKO"),
        opens("Jiné daňové doklady", Right::OtherTaxDocuments, "FMDANEJI"),
        opens("Daňové doklady k zálohám", Right::AdvanceTaxDocuments, "FMTISKDD"),
        opens("Dobropisy", Right::CreditNotes, "FMDOBROPISY"),
        separator(),
        submenu("Účetní deník", {opens("Tisky z deníku", Right::Journal, "T0DENIK", " "),
                                 opens("Prohlížení deníku", Right::Journal, "FMDENIK", " "), separator(),
                                 opens("Odemčení / uzamčení položek", Right::Journal, "FMZAMKY")}),
    };
}

// The negative numbers are modes of FMIDOKL1 and must stay in step with other_document in
// form_captions.cpp. FMUZAV_ROK is told apart in the same way, with 1 for the preliminary opening
// and 2 for the opening state posted in the previous year.
Bars entries() {
    return {
        opens("Nový ost,. účetní doklad", Right::DocumentsEntry, "FMIDOKL1", -1),
        opens("Import zaúčtování", Right::DocumentsImport, "FMIDOKL1", -2),
        opens("Druhy ost.úč. dokladů", Right::DocumentKinds, "FMNDR_ID"),
        opens("Nastavení importů", Right::DocumentsImportSettings, "FMNIMP_ID"),
        separator(),
        submenu("Počáteční stavy",
                {opens("Ruční zadání počáteční rozvahy", Right::OpeningBalanceEntry, "FMIDOKL1", -3),
                 opens("Předběžný počátek", Right::OpeningBalanceLoad, "FMUZAV_ROK", 1),
                 opens("Počáteční stav se zaúčtováním v min.roce", Right::OpeningBalanceLoad, "FMUZAV_ROK", 2)}),
        submenu("Nadřízené složky",
                {opens("Export období pro nadřízenou složku", Right::ParentUnitExport, "FMNS_EXP"),
                 opens("Import dat za období z podřízených složek", Right::ParentUnitImport, "FMNS_IMP")}),
    };
}

Bars reports() {
    return {
        opens("Hlavní kniha", Right::GeneralLedger, "T0HKNIHA"),
        opens("Předvaha", Right::TrialBalance, "T0PREDV"),
        separator(),
        opens("Pohyby na účtech", Right::AccountMovements, "FMPOHYBY"),
        opens("Náklady a výnosy", Right::IncomeAndExpenses, "T0HOSP"),
        opens("Výkazy", Right::Statements, "FMVYKAZY"),
        submenu("Další sestavy", {opens("Hledání částky", Right::AccountMovements, "FMHLEDEJ_KC"),
                                  opens("Historie pohybů", Right::AccountMovements, "FMHIST_ZAK"),
                                  opens("Kontrola zaúčtování dokladů", Right::AccountMovements, "FMKONTROLA")}),
        separator(),
        opens("Přehled dokladů", Right::DocumentsBrowse, "FMIDOKL"),
        opens("Statistika", Right::DocumentsBrowse, "FMSTAT"),
    };
}

Bars general_ledger() {
    return {
        submenu("Vstupy", entries()),
        separator(),
        submenu("Sestavy", reports()),
        opens("Grafy", Right::Graphs, "FMGRAFY"),
        opens("Exporty do XLS", Right::SpreadsheetExports, "FMEXPORTY"),
        Bar{"Další výkazy", nobody},
        opens("Spouštení ostatních akcí", Right::RunActions, "FMS_AKCE"),
    };
}

Bars settings() {
    return {
        opens("Adresář", Right::Partners, "FMAFM"),
        separator(),
        opens("Syntetické účty", Right::Accounts, "FMSU"),
        opens("Analytické účty", Right::Accounts, "FMAU"),
        opens("Nákladová střediska", Right::CostCentres, "FMSTR"),
        opens("Zakázky", Right::Jobs, "FMZAK"),
        opens("Operace PAP", keeps_pap, "FMPAP_OPERACE"),
        separator(),
        opens("Daňové doklady", Right::TaxDocumentKinds, "FMDD"),
        opens("Druhy plnění - režim PDP", Right::TaxDocumentKinds, "FMPDP_CIS"),
        opens("Měny", Right::Currencies, "FMMENY"),
        separator(),
        opens("Informace o firmě", Right::FirmSettings, "FMINFO"),
        separator(),
        opens("Nastavení ostatních akcí", Right::ActionSettings, "FMO_AKCE"),
    };
}

// Structure repair, reindexing, conversion, backup and restore go through alone; the other
// commands may be started beside open forms. The repair appears three times with different scopes:
// the firm's under RepairStructures, those of the program's settings and the template firm under
// Administration. A new command that needs the tables to itself has to be wrapped as well.
Bars administration(const MenuCommands& commands) {
    return {
        {"Změna hesla", everyone, zmenheslo},
        opens("Uživatelé", administrator, "FMUZIVATEL"),
        separator(),
        {"Oprava struktur", Right::RepairStructures, repairs(RepairScope::Firm)},
        {"Reindexace souborů", Right::RepairStructures, alone(opravai)},
        {"Konverze dat na verzi 9", Right::RepairStructures, alone(konverze_na9)},
        separator(),
        opens("Export - Orvelin", Right::ConsolidationExport, "FMORVELIN"),
        opens("Export zálohy na FTP", Right::InstallationExport, "FMEXP_VSE"),
        opens("Import z další instalace (z FTP)", Right::InstallationImport, "FMIMP_VSE"),
        separator(),
        {"Prostředí", everyone, prostrw},
        opens("Přihlášené stanice", Right::Stations, "FMSTANICE"),
        opens("Administrátorské činnosti", Right::Administration, "FMADMIN"),
        opens("Globální nastavení programu", Right::Administration, "FMPRG_NAST"),
        {"Oprava struktur nastavení programu", Right::Administration, repairs(RepairScope::Settings)},
        {"Oprava struktur vzorové firmy", Right::Administration, repairs(RepairScope::TemplateFirm)},
        separator(),
        {"Záloha dat", Right::Backup, alone(commands.zuloz)},
        {"Obnovení ze záloh", Right::Restore, alone(commands.zobnov)},
        {"Spustit program TeamViewer", everyone, commands.stahni_tv},
        separator(),
        opens("Nastavení tisku", Right::PrintSettings, "FMNASTTISK"),
        opens("Uživatelské sestavy", Right::PrintSettings, "FMUZIV_REP"),
        {"Kontrola nové verze na internetu", Right::UpdateCheck, commands.aktual},
    };
}

void add_command(Kh& kh, QMenu& menu, const Bar& bar) {
    QAction* action = menu.addAction(bar.prompt);
    // The gate is copied, since the Bar belongs to a temporary list that is gone once the menu is
    // built. kh is held by reference and must outlive the menus.
    const auto apply_gate = [&kh, action, gate = bar.gate] { action->setEnabled(gate.is_open(kh)); };
    // The state is set at once and again each time the menu is about to show, so changed rights or
    // another firm take effect at the next opening.
    apply_gate();
    QObject::connect(&menu, &QMenu::aboutToShow, action, apply_gate);
    // The whole Bar is copied for the same reason as the gate: the click comes after the lists are
    // gone.
    QObject::connect(action, &QAction::triggered, action, [&kh, bar] {
        Kh session(kh.station()); // Whatever the command opens is closed with it.
        guarded(
            session, [&] { bar.command(session); }, bar.prompt);
    });
}

// Entries appear in the order in which the tables list them. The order of the tests matters: a
// separator has no bars either, so the empty prompt must be checked before the empty list.
void fill(Kh& kh, QMenu& menu, const Bars& bars) {
    for (const Bar& bar : bars) {
        if (bar.prompt.isEmpty())
            menu.addSeparator();
        else if (bar.bars.empty())
            add_command(kh, menu, bar);
        else
            fill(kh, *menu.addMenu(bar.prompt), bar.bars);
    }
}

}

// The commands are copied into the bars and from there into the connections, so the caller's
// MenuCommands needn't outlive this call.
void menuvorn(Kh& kh, QMenuBar& menu_bar, const MenuCommands& commands) {
    // Puts the & that marks the access key before the first occurrence of hot_key: "FAKTURY" with
    // A becomes "F&AKTURY". The prompt must contain that letter, in the same case. It is passed by
    // value because insert changes it.
    const auto pad = [&](QString prompt, QChar hot_key, const Bars& bars) {
        fill(kh, *menu_bar.addMenu(prompt.insert(prompt.indexOf(hot_key), u'&')), bars);
    };
    pad("KONEC", u'K', session(commands));
    pad("FINANCE", u'F', {submenu("Pokladny", cash_desks()), submenu("Banky", banks())});
    // FINANCE already uses F, so this pad answers to A. The seven letters must stay distinct for
    // each key to open one menu.
    pad("FAKTURY", u'A', invoices());
    pad("DPH", u'D', vat());
    pad("HL.KNIHA", u'H', general_ledger());
    pad("NASTAVENÍ", u'N', settings());
    pad("SPRÁVA", u'S', administration(commands));
}

}
