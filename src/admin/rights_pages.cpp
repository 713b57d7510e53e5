#include "admin/rights_pages.h"

namespace vorn {
namespace {

using enum Right;

constexpr const char* read_only = "Pouze číst";
constexpr const char* entry_only = "Jen pořídit";
constexpr const char* copies_only = "Jen opisy";

}

std::vector<RightLine> general_rights() {
    return {
        {Everything, "Přístup ke všem volbám bez omezení:"},
        {ExportReports, "Export tiskových sestav do PDF:"},
    };
}

std::vector<RightsPage> rights_pages() {
    return {
        {"Pokladny",
         {
             {CashSettings, "Nastavení pokladen:", read_only},
             {CashEntry, "Pořízení pokladny:", entry_only},
             {CashBrowse, "Prohlížení pokladen:", read_only},
             {CashBalances, "Zůstatky v pokladnách:"},
             {CashDeferred, "Odložená účtování:"},
             {CashBook, "Pokladní knihy:"},
             {CashReports, "Další sestavy:"},
             {CashJournal, "Účetní deník:"},
             {CashClosing, "Uzávření období v pokl.:"},
             {CashExchange, "Export / Import:"},
             {CashExchangeSettings, "Exp. / Imp. - nastavení:"},
             {CashRevaluation, "Přepočet kurzových rozdílů:"},
         }},
        {"Banky",
         {
             {BankSettings, "Nastavení bank. účtů:", read_only},
             {BankEntry, "Pořízení banky:", entry_only},
             {BankImport, "Nahrání banky:"},
             {BankBrowse, "Prohlížení banky:", read_only},
             {BankBalances, "Zůstatky v bance:"},
             {BankDeferred, "Odložená účtování:"},
             {BankBook, "Sborník banky:"},
             {BankJournal, "Účetní deník:"},
             {BankClosing, "Uzavření období v bance:"},
             {BankRules, "Předkontace plateb"},
             {BankImportSettings, "Nastavení importu:"},
             {BankRevaluation, "Přepočet kurzových rozdílů:"},
         }},
        {"Dod.faktury",
         {
             {InvoiceKinds, "Druhy faktur:", read_only},
             {ReceivedBrowse, "Prohlížení faktur:", read_only},
             {ReceivedEntry, "Pořízení faktur:"},
             {PaymentOrders, "Příkazy k úhradě v Kč:"},
             {ForeignPaymentOrders, "Příkazy k úhradě v CM:"},
             {ReceivedUnposted, "Nezaúčtované faktury:"},
             {ReceivedBook, "Sborník faktur:"},
             {ReceivedUnpaid, "Neuhrazené faktury:"},
             {ReceivedReports, "Ostatní sestavy:"},
             {ReceivedJournal, "Účetní deník:"},
             {ReceivedClosing, "Uzavření období:"},
             {PaymentOrderSettings, "Nastavení e-plateb:"},
             {ReceivedRevaluation, "Přepočet kurzových rozdílů:"},
         },
         "Dodavatelé:"},
        {"Odb.faktury",
         {
             {ReceivableBlocks, "Bloky pohledávek:", read_only},
             {IssuedBrowse, "Prohlížení faktur:", read_only},
             {IssuedEntry, "Pořízení faktur:"},
             {IssuedImport, "Import faktur:"},
             {Issuing, "Vystavování faktur:", copies_only},
             {IssuingSettings, "Nastavení fakturace:", read_only},
             {IssuedUnposted, "Nezaúčtované faktury:"},
             {IssuedBook, "Sborník faktur:"},
             {IssuedUnpaid, "Neuhrazené faktury:"},
             {IssuedReports, "Ostatní sestavy:"},
             {IssuedJournal, "Účetní deník:"},
             {IssuedClosing, "Uzavření období:"},
             {IssuedImportSettings, "Nastavení importů (nabídka):"},
             {IssuedImports, "Nastavení importů:"},
             {IssuedRevaluation, "Přepočet kurzových rozdílů:"},
         },
         "Odběratelé:"},
        {"Saldokonta",
         {
             {LedgerBalances, "Zůstatky:"},
             {LedgerPosting, "Účtování:"},
             {AutomaticPairing, "Automatické spárování:"},
             {LedgerTransfer, "Přeúčt.pohled.a závazků:"},
             {LedgerCarryOver, "Aktualizace faktur z min. roku:"},
             {LedgerOpeningState, "Aktualizace neuhraz.faktur:"},
             {LedgerOpeningEntry, "Zad. poč.stavu saldokonta:"},
             {PaymentBalance, "Platební bilance:"},
             {Offsets, "Zápočty:"},
         }},
        {"DPH",
         {
             {VatReturn, "Přiznání k DPH:"},
             {VatCheck, "Kontrola zaúčtování:"},
             {OtherTaxDocuments, "Jine daň. doklady:"},
             {AdvanceTaxDocuments, "Daň.dokl. k přijatým zálohám:"},
             {CreditNotes, "Dobropisy:"},
             {Journal, "Účení deník:"},
         }},
        {"Hl.kniha",
         {
             {DocumentsBrowse, "Ostatní doklady:", read_only},
             {DocumentsEntry, "Pořízení ost.dokl.:"},
             {DocumentsImport, "Import dokladů:"},
             {OpeningBalanceEntry, "Pořízení poč. rozv.:", read_only},
             {DocumentKinds, "Druhy ost. dokladů:", read_only},
             {DocumentsImportSettings, "Nastavení importů:", read_only},
             {OpeningBalanceLoad, "Nahrání poč. rozv."},
             {GeneralLedger, "Hlavní kniha:"},
             {TrialBalance, "Předvahy:"},
             {AccountMovements, "Pohyby na účtech:"},
             {IncomeAndExpenses, "Hospodaření:"},
             {Statements, "Tisk výkazů:"},
             {Graphs, "Grafy:"},
             {SpreadsheetExports, "Exporty do XLS:"},
             {RunActions, "Spouštění ost. akcí:"},
             {ParentUnitExport, "Export pro nadř.složku:"},
             {ParentUnitImport, "Import z podříz.složek:"},
         }},
        {"Nastavení",
         {
             {Partners, "Adresář:", read_only},
             {Accounts, "Účtový rozvrh:", read_only},
             {CostCentres, "Střediska:", read_only},
             {Jobs, "Zakázky:", read_only},
             {TaxDocumentKinds, "Daňové doklady:", read_only},
             {Currencies, "Měny:", read_only},
             {FirmSettings, "Informace o firmě:", read_only},
             {ActionSettings, "Nastavení ost. akcí:"},
         }},
        {"Správa",
         {
             {RepairStructures, "Oprava struktur a reindexace:"},
             {Stations, "Přihlášené stanice:"},
             {Backup, "Záloha dat:"},
             {Restore, "Obnovení ze záloh:"},
             {PrintSettings, "Nastavení tisku:"},
             {UpdateCheck, "Aktualizace na internetu:"},
             {Administration, "Administrátorské činnosti, globální nastavení:"},
             {ConsolidationExport, "Export do prog. Orvelin:"},
             {InstallationExport, "Export zálohy na FPT:"},
             {InstallationImport, "Import z další instalace:"},
         }},
    };
}

}
