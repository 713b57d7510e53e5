#pragma once

#include "frame/kh.h"
#include "payments/crown_orders.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

/// The invoices in foreign currencies to pay, with the payees' bank data from the address book.
namespace PRIK_CM {
// clang-format off
#define VORN_LIST(F) \
    F(ANO, text, 1) \
    F(RUCNI, logical)          /* a staged invoice, known by its link code */ \
    F(ID, text, 11) \
    F(DRUFA, text, 2) \
    F(SBOFA, long_number, 10) \
    F(CASMFA, decimal, 14, 2)  /* the invoice's amount, less what was ordered before */ \
    F(ZBYFAM, decimal, 14, 2)  /* to pay now, in the invoice's currency */ \
    F(MENAFA, text, 3) \
    F(CISFA, long_number, 10) \
    F(DATFA, date)             /* the due date until the row is ticked */ \
    F(CFMFA, long_number, 10) \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30) \
    F(ULIFA, text, 30) \
    F(OBEFA, text, 30) \
    F(PL_STATK, text, 3) \
    F(PL_ZEMEP, text, 2) \
    F(PL_ZEMEB, text, 2) \
    F(PL_SWIFT, text, 11) \
    F(PL_BA1, text, 35) \
    F(PL_BA2, text, 35) \
    F(PL_ADRB1, text, 35) \
    F(PL_ADRB2, text, 35) \
    F(PL_UCET, text, 34) \
    F(PL_VYLOHY, text, 3) \
    F(PL_KLIC1, text, 2) \
    F(PL_KLIC2, text, 2) \
    F(PL_KLIC3, text, 2) \
    F(PL_KLIC4, text, 2) \
    F(PL_OSOBA, text, 35) \
    F(PL_VSYMB, text, 120)     /* the remittance text of a joined payment, or one the user typed */ \
    F(PL_HROMADNE, logical)    /* joined into another payment */ \
    F(PL_FAKTURY, memo)        /* the invoices that a joined payment pays */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Payment orders of open invoices in foreign currencies, written as the MultiCash file of foreign payments. Several
/// invoices of one partner in one currency can be joined into one payment.
///
/// Only one station prepares a foreign batch at a time, so that no invoice is ordered twice: the batch holds the
/// logical lock of the template payments (UHRADYK) while it lives, and takes it again before it writes the file, since
/// another station may take a lock that is five minutes old.
class ForeignOrders {
public:
    struct Partner {
        QString name;
        qint64 number = 0;
    };

    /// Lists nothing when another station prepares a foreign batch (the user has been told).
    explicit ForeignOrders(Kh& kh);
    /// Whether this batch holds the lock, and the window may open.
    bool held() const { return bool(lock_); }

    MemoryRows& list() { return list_; }
    Date dat;
    /// 0 shows all partners.
    qint64 partner = 0;

    /// "V Š E" first.
    const std::vector<Partner>& partners() const { return partners_; }
    const std::vector<ExportChoice>& exports() const { return exports_; }
    /// Whether the row is listed under the chosen partner.
    bool shows(const Row& row) const;
    /// Of the ticked payments that are not joined into another, whatever their currencies.
    Decimal total() const;

    void tick(RecordNumber row);
    /// Joins the ticked rows of the chosen partner in the target's currency into one payment.
    void join();
    void print_list() const;
    /// Prints the list, or writes the file of the chosen export and then marks the invoices when the user agrees.
    /// Every ticked invoice is read again before the question and after it, when the file is made: one that another
    /// station paid since it was listed is left out, named, when nothing of it is open, and is ordered for what is
    /// still open when that is less, within a joined payment too; the user is told, and asked again about the batch
    /// when that happened after the question. True when the invoices were marked and the form is to close.
    bool generuj(int choice);

private:
    void build();
    std::vector<Row> payments() const;
    struct Checked {
        std::vector<Row> payments;
        bool changed = false; ///< Some invoice was paid since it was last read, and the user was told.
    };
    /// Reads every ticked invoice again until nothing changes while the user reads what did.
    Checked checked_payments();
    /// One reading: true when it told the user what changed or asked about an invoice.
    bool check_payments();
    /// Marks the invoices of the payments as the file ordered them, reading each booked one again (`order_mark`): one
    /// that another station paid since the file was made is marked all the same, since its order stands, and the user
    /// is told to withdraw the order; one that is gone is named.
    void mark(const std::vector<Row>& paid);

    Kh& kh_;
    Lock lock_;
    MemoryRows list_;
    std::vector<Partner> partners_;
    std::vector<ExportChoice> exports_;
    /// What the batch knows of each booked invoice of the list, by its identity.
    std::map<QString, Listed> listed_;
    /// What each staged invoice of the list had to order when it was last read, by its link code.
    std::map<QString, Decimal> staged_;
};

/// The line of a joined payment's list that names one invoice: 27 characters and CR.
QString invoice_line(const Row& row);

}
