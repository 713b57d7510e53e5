#pragma once

#include "dictionary/uhradyo.h"
#include "frame/kh.h"
#include "platform/xbase/memory_rows.h"
#include "posting/currency.h"

#include <map>
#include <memory>
#include <optional>

namespace vorn {

/// The invoices offered for payment, one row per invoice.
namespace PRIKAZYF {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)            /* the invoice's identity in FAKTURY or FAKTURYD */ \
    F(RUCNI, logical)          /* a staged invoice of FAKTURYD */ \
    F(ANO, text, 1)            /* "A" ticked */ \
    F(DRUFA, text, 2) \
    F(SBOFA, long_number, 10) \
    F(CISFA, long_number, 10)  /* variable symbol */ \
    F(CASFA, decimal, 14, 2)   /* the amount offered when the form opened; of a staged invoice its whole amount */ \
    F(ZBYFA, decimal, 14, 2)   /* what is to be paid now */ \
    F(DATFA, date)             /* due */ \
    F(SPLFA, date)             /* to be paid on */ \
    F(SMEFA, text, 1) \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30) \
    F(UCTFA, text, 23)         /* the payee's account */ \
    F(SPEFA, long_number, 10) \
    F(PLCFA, logical) \
    F(ZRUFA, logical) \
    F(KONFA, number, 4)        /* constant symbol */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The batch handed to the printer and to the file writers: the other payments, then the ticked invoices.
namespace PRIKAZY {
// clang-format off
#define VORN_LIST(F) \
    F(ANO, text, 1) \
    F(DRUFA, text, 2) \
    F(SBOFA, long_number, 10) \
    F(CISFA, long_number, 10) \
    F(CASFA, decimal, 14, 2) \
    F(ZBYFA, decimal, 14, 2) \
    F(PRIFA, date) \
    F(SPLFA, date) \
    F(DATFA, date) \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30) \
    F(UCTFA, text, 23) \
    F(SPEFA, long_number, 10) \
    F(KONFA, number, 4) \
    F(ID, text, 11) \
    F(PLCFA, logical) \
    F(ZRUFA, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The copy of a confirmed batch kept in "#PRIKAZY", one row per payment.
namespace PRIKAZY_KOPIE {
// clang-format off
#define VORN_LIST(F) \
    F(CISFA, long_number, 10) \
    F(CASFA, decimal, 14, 2) \
    F(ZBYFA, decimal, 14, 2) \
    F(DATFA, date) \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30) \
    F(UCTFA, text, 23) \
    F(SPEFA, long_number, 10) \
    F(KONFA, number, 8)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// What a batch knows of one booked invoice it lists.
struct Listed {
    /// What it had open when it was last read.
    Amounts open;
    /// Whether the bank has paid the orders made for it before, once the user was asked.
    std::optional<bool> orders_paid;
    /// Of one in crowns marked as ordered beside a part: that the user wants the rest ordered too.
    bool rest_wanted = false;
};

/// The questions of the output that need a window.
class CrownOrderDialogs {
public:
    virtual ~CrownOrderDialogs() = default;
    /// The payer's account and bank printed on the orders; false when the user went back.
    virtual bool payer(QString& account, QString& bank) = 0;
    /// The accounting-file number and the path of a bank file; false when the user went back.
    virtual bool generation(int& accounting_file, QString& path) = 0;
};

/// One entry of the output list: printing, or an export setting by its record in NASTIMP.
struct ExportChoice {
    QString caption;
    RecordNumber record = 0;
};

/// A batch of domestic payment orders in crowns: the open invoices offered for ticking, the other payments kept in
/// UHRADYO from one opening to the next, and the output that prints the orders or writes a bank file and then marks
/// the invoices as ordered.
///
/// Only one station prepares a batch at a time: the other payments are open for this session alone while it lives.
class CrownOrders {
public:
    /// Nothing when the other payments are held by another station (the user has been told).
    static std::unique_ptr<CrownOrders> open(Kh& kh);
    ~CrownOrders();
    CrownOrders(const CrownOrders&) = delete;
    CrownOrders& operator=(const CrownOrders&) = delete;

    MemoryRows& offer() { return offer_; }
    Table& others() { return kh_.table(UHRADYO::table); }
    Date dat;

    Decimal sumfakt() const;
    Decimal sumost() const;
    Decimal sumcelk() const { return sumfakt() + sumost(); }

    /// A click or Enter in the tick: a ticked row is unticked; an unticked one is ticked, and gets the form's date,
    /// only when its account passes the check. False, with the reason told, when it does not.
    bool pridej_fa(RecordNumber row);
    /// A tick typed into the cell, or an account edited: the tick stands only while the account passes.
    void keep_tick_valid(RecordNumber row);
    void untick_all();
    /// Sets the payment date of one invoice, or of every other payment with an amount.
    void set_date(RecordNumber row);
    void set_date_of_others();

    /// A new or entered other payment without a date gets the form's.
    void date_other(Row& other);
    /// An other payment is to be paid on the form's date.
    void redate_other(Row other);
    /// Adds a template payment as another payment of the form's date.
    void add_from_template(const Row& templ);
    /// Keeps the current other payment as a template.
    void store_as_template(const Row& other);
    void remove_other(const Row& other);
    /// Reads the payments of a file of other payments or of a batch copy; the typed-in ones whose amount is 0 go.
    bool load_others(const QString& path);
    /// Writes all other payments into a file.
    void save_others(const QString& path);

    std::vector<ExportChoice> exports() const { return exports_; }
    /// The batch as the writers take it.
    MemoryRows napln() const;

    /// The output of the chosen entry: prints the orders or writes the file, asks whether it went well and, on Yes,
    /// marks the invoices of the batch as it went out. After each dialog and right before each print or the file, the
    /// ticked invoices are read again (`checked_batch`). Without a print or a file nothing is asked or marked. True
    /// when the batch was confirmed, and the form is to close.
    bool output(int choice, CrownOrderDialogs& dialogs);
    /// The list of the batch.
    void print_list();
    /// Asks the register of VAT payers about the payees of the ticked invoices and prints what it says.
    void overeni_platcu();

private:
    explicit CrownOrders(Kh& kh);
    void build_offer();
    void build_exports();

    /// A batch that was printed or written, with its ticked invoices as they were then.
    struct Made {
        MemoryRows batch;
        std::vector<Row> invoices;
    };
    Made made_of(MemoryRows batch) const;
    std::optional<Made> write_bank_file(const Row& setting, CrownOrderDialogs& dialogs);
    /// Nothing when the user left the payer's dialog, or the print dialog without a print.
    std::optional<Made> print_orders(CrownOrderDialogs& dialogs);
    /// The batch as it goes to the bank: every ticked invoice, booked or staged, is read again first. One that another
    /// station paid or changed since it was offered is left out, named, when nothing of it is to order, and is ordered
    /// for what it has to order when that is less than its row; the user is told (`order_now`, `staged_order_now`).
    MemoryRows checked_batch();
    /// Marks the invoices that went out, reading each again (`order_mark`): one that another station paid since it went
    /// out is marked all the same, since its order stands, and the user is told to withdraw the order.
    void confirm(const Made& made, bool printed);

    Kh& kh_;
    MemoryRows offer_;
    /// What the batch knows of each booked invoice of the offer, by its identity.
    std::map<QString, Listed> offered_;
    /// What each staged invoice of the offer had to order when it was last read, by its identity.
    std::map<QString, Decimal> staged_;
    std::vector<ExportChoice> exports_;
};

/// What of an invoice with that open remainder and that amount is still to be ordered, when `ordered` was ordered in
/// part before: at most what is open, and at most what was not ordered yet. In the invoice's sign; 0 when nothing is.
Decimal still_to_order(const Decimal& open, const Decimal& amount, const Decimal& ordered);
/// Of a booked invoice, in its currency and sign, by what it has open and its marks.
Decimal still_to_order(const Row& booked);
/// Of a booked invoice, what may be ordered while the orders made for it before still wait at the bank: what is open
/// less what they ask, never more than `still_to_order`. In the invoice's sign.
Decimal while_orders_wait(const Row& booked);
/// Of a staged invoice, in its currency: its amount less what was ordered, 0 when it is ordered in full.
Decimal staged_to_order(const Row& staged);

/// What one reading of a batch showed the user: words to tell once the reading is done, and whether a question was
/// asked meanwhile. Either way the batch is read again, since another station may have paid meanwhile.
struct Reading {
    QStringList told;
    bool asked = false;
    bool showed() const { return asked || !told.isEmpty(); }
};

/// What of a booked invoice that a batch orders for `amount` (positive) is to be ordered now that it is read again: all
/// of it while that much is still to order, else what is, in the invoice's currency, and 0 when nothing is. When
/// another station paid the invoice since it had `listed.open` open, that becomes what it has now and the words for
/// the user go to `reading`; an invoice that is gone is ordered as it stands and named when it is marked. When orders
/// made before may still wait at the bank, so that the bank would be asked for more than is open, the user is asked
/// whether they were paid, once; unpaid, only what is open beyond them is ordered.
Decimal order_now(Kh& kh, const QString& id, Listed& listed, const Decimal& amount, Reading& reading);
/// Likewise of a staged invoice, read again as `now` (nothing when it is gone, booked or removed meanwhile); `name`
/// names it as the batch lists it. `listed` is what it had to order when last read, and becomes what it has: when
/// another station changed it, the user is told, and the order asks no more than it has to order now.
Decimal staged_order_now(Kh& kh, const std::optional<Row>& now, const QString& name, Decimal& listed,
                         const Decimal& amount, Reading& reading);
/// How a staged invoice is named in the words of a batch: "VS 123 (Novák)".
QString staged_named(const Row& offered);

/// How a booked invoice whose order went out for `amount` (positive) is marked once the user confirms the batch, read
/// again inside the marking's transaction; `listed` is what it had open when the order was made.
struct OrderMark {
    /// The order asks at least what is still to order now: the invoice is ordered in full, else the order adds to what
    /// was ordered in part, so that it is offered again for no more than the order left.
    bool in_full = false;
    /// Another station paid or changed it since the order was made, so that the order asks more than it has to order.
    /// The invoice is marked all the same, since its order stands, and these words tell the user to withdraw or
    /// correct the order; empty otherwise.
    QString withdraw;
};
/// `printed` tells orders on paper from a file for the bank.
OrderMark order_mark(Kh& kh, const Row& invoice, const Amounts& listed, const Decimal& amount, bool printed);
/// Of a staged invoice read again inside the marking's transaction; `listed` is what it had to order when the order
/// was made, `name` names it.
OrderMark staged_order_mark(Kh& kh, const Row& staged, const QString& name, const Decimal& listed,
                            const Decimal& amount, bool printed);

/// Whether the account of a payment may be ticked or kept among the other payments.
bool payable_account(const QString& account);
/// What keeps the payer's account of an export setting out of a bank file; nothing when the bank can take it.
std::optional<QString> payer_account_refusal(const QString& account);

}
