#pragma once

#include <QString>
#include <vector>

namespace vorn {

/// The rights by the numbers under which they are stored.
enum class Right {
    Everything = 1,
    RepairStructures = 2,
    Stations = 3,
    Backup = 4,
    Restore = 5,
    PrintSettings = 6,
    UpdateCheck = 7,
    Administration = 8,

    Partners = 10,
    Accounts = 11,
    CostCentres = 12,
    Jobs = 13,
    TaxDocumentKinds = 14,
    Currencies = 15,
    FirmSettings = 20,
    ActionSettings = 21,

    CashSettings = 40,
    CashEntry = 41, ///< Its list names the permitted cash desks.
    CashBrowse = 45,
    CashBalances = 46,
    CashDeferred = 47,
    CashBook = 48,
    CashReports = 49,
    CashJournal = 50,
    CashClosing = 51,
    CashExchange = 52,
    CashExchangeSettings = 53,
    CashRevaluation = 54,

    BankSettings = 60,
    BankEntry = 61, ///< Its list names the permitted bank accounts.
    BankImport = 62,
    BankBrowse = 65,
    BankBalances = 66,
    BankDeferred = 67,
    BankBook = 68,
    BankJournal = 70,
    BankClosing = 71,
    BankRules = 72,
    BankImportSettings = 73,
    BankRevaluation = 74,

    InvoiceKinds = 80,
    ReceivableBlocks = 81,

    IssuedBrowse = 100,
    IssuedEntry = 101,
    IssuedImport = 102,
    Issuing = 103,
    IssuingSettings = 104,
    IssuedUnposted = 105,
    IssuedBook = 106,
    IssuedUnpaid = 107,
    IssuedReports = 108,
    IssuedJournal = 110,
    IssuedClosing = 111,
    IssuedImportSettings = 112,
    IssuedImports = 113, ///< Kept in users' rights, but nothing asks for it.
    IssuedRevaluation = 114,

    ReceivedBrowse = 120,
    ReceivedEntry = 121,
    PaymentOrders = 122,
    ForeignPaymentOrders = 123,
    ReceivedUnposted = 125,
    ReceivedBook = 126,
    ReceivedUnpaid = 127,
    ReceivedReports = 128,
    ReceivedJournal = 130,
    ReceivedClosing = 131,
    PaymentOrderSettings = 133,
    ReceivedRevaluation = 134,

    LedgerBalances = 140,
    LedgerPosting = 141,
    AutomaticPairing = 142,
    LedgerTransfer = 143,
    LedgerCarryOver = 144,
    LedgerOpeningState = 145,
    LedgerOpeningEntry = 146, ///< Kept in users' rights, but nothing asks for it.
    PaymentBalance = 147,
    Offsets = 148,

    VatReturn = 150,
    VatCheck = 151,
    OtherTaxDocuments = 152,
    AdvanceTaxDocuments = 153,
    CreditNotes = 154,
    Journal = 155,

    DocumentsBrowse = 160,
    DocumentsEntry = 161,
    DocumentsImport = 162,
    OpeningBalanceEntry = 163,
    DocumentKinds = 165,
    DocumentsImportSettings = 166,
    OpeningBalanceLoad = 167,

    GeneralLedger = 170,
    TrialBalance = 171,
    AccountMovements = 172,
    IncomeAndExpenses = 174,
    Statements = 175,
    Graphs = 176,
    SpreadsheetExports = 177,
    RunActions = 180,
    ParentUnitExport = 181,
    ParentUnitImport = 182,
    ExportReports = 190,

    ConsolidationExport = 201,
    InstallationExport = 202,
    InstallationImport = 203,
};

enum class Access {
    Forbidden = 1,
    Allowed = 2,
    Restricted = 3, ///< Read only, entry only or copies only, depending on the right.
};

/// The rights of one user. Every right begins forbidden.
class Security {
public:
    static constexpr int session_size = 250;
    static constexpr int editing_size = 500;

    explicit Security(int size = session_size);

    /// What the user may do, with Right::Everything taken into account.
    Access pravo_pristupu(Right right) const;
    bool allows(Right right) const { return pravo_pristupu(right) == Access::Allowed; }
    bool restricts(Right right) const { return pravo_pristupu(right) == Access::Restricted; }
    /// Allowed or restricted.
    bool povol_menu(Right right) const;
    /// Whether a cash desk or bank account is on the right's list. An empty list permits all.
    bool permits(Right right, const QString& code) const;

    // The values as stored, for the rights editor.
    int size() const { return int(entries_.size()); }
    Access stored(Right right) const;
    QString list(Right right) const;
    void set(Right right, Access access);
    void set_list(Right right, const QString& codes);

private:
    struct Entry {
        Access access = Access::Forbidden;
        QString list;
    };
    std::vector<Entry> entries_;
};

}
