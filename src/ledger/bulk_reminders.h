#pragma once

#include "ledger/reminders.h"

namespace vorn {

/// The open issued invoices that the bulk reminders may name, one for each invoice.
namespace POM1 {
// clang-format off
#define VORN_LIST(F) \
    F(VYBER, logical)          /* its customer is ticked */ \
    F(CFMFA, long_number, 10) \
    F(LLCFM, long_number, 10)  /* the customer again, as the reminder prints him */ \
    F(CISFA, long_number, 10) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(CASFA, decimal, 14, 2)   /* in the invoice's currency when it has a rate, else in crowns */ \
    F(ZBYFA, decimal, 14, 2) \
    F(ZRUFA, logical) \
    F(CIZMFA, logical) \
    F(MENAFA, text, 3) \
    F(CASMFA, decimal, 14, 2) \
    F(ZBYFAM, decimal, 14, 2) \
    F(KURSFA, decimal, 12, 3) \
    F(SMEFA, text, 1) \
    F(ID, text, 11) \
    F(CUPFA, number, 1)        /* the level of the last reminder */ \
    F(POSPL, number, 5)        /* days after the due date */ \
    F(AD2FA, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The customers with open issued invoices, with what they owe and what of it is overdue.
namespace POM2 {
// clang-format off
#define VORN_LIST(F) \
    F(VYBER, logical) \
    F(CFMFA, long_number, 10) \
    F(FNA1, text, 40) \
    F(FOBE, text, 30) \
    F(UPOM_EML, logical) \
    F(UPOM_ADR, text, 40) \
    F(UPOM_DAT, date) \
    F(POCET, number, 5)         /* invoices listed */ \
    F(ZBYFA, decimal, 16, 2)    /* their remainders in crowns */ \
    F(POC_SPL, number, 5)       /* of them overdue */ \
    F(CAS_SPL, decimal, 16, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Which open invoices the bulk reminders list: both conditions off take them all.
struct BulkReminderChoice {
    bool by_due = false;
    Date due_from = Date(1999, 1, 1);
    Date due_to;
    bool by_customer = false;
    qint64 customer_from = 0;
    qint64 customer_to = 9'999'999'999;
};

/// The dunning desk: the customers with open issued invoices, reminders to all the ticked ones at once and to one at a
/// time, the record of each reminder on its invoices and customer, and the inventory of receivables.
class BulkReminders {
public:
    explicit BulkReminders(Kh& kh);

    MemoryRows& invoices() { return invoices_; }
    MemoryRows& customers() { return customers_; }
    /// The reminder of one customer.
    Reminders& one() { return one_; }

    /// Lists the open issued invoices and their customers, by the choice and the working date. Ticks are lost.
    void vyberfa(const BulkReminderChoice& choice);
    /// Prints the reminders of every ticked customer at the level, dated `day`.
    void tisk(int level, Date day, bool own_address);
    /// Records the printed level on every invoice of a ticked customer, and the working date on the customer.
    void record_bulk(int level);

    /// Lists the customer's invoices for his own reminder.
    void vyber_odberatele(qint64 customer);
    /// Records a printed reminder of the customer, or with level 1 an e-mailed one, and takes the marks off his row.
    void record_one(int level, qint64 customer);
    /// Sends the customer's reminder to his reminder address: through the SMTP server of the mail settings when they
    /// name one, otherwise by the mail client.
    void email(const QString& address);

    /// The list of customers, ticked or not.
    void tisk_seznamu(bool own_address);
    /// A letter asking each ticked customer to confirm his open balances, credit balances too.
    void tisk_oznacenych(const BulkReminderChoice& choice, bool own_address);

private:
    Kh& kh_;
    MemoryRows invoices_;
    MemoryRows customers_;
    Reminders one_;
};

}
