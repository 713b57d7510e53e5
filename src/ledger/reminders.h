#pragma once

#include "platform/base/date.h"
#include "platform/report/print_job.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The open issued invoices of one customer that a reminder may name.
namespace UPOMP {
// clang-format off
#define VORN_LIST(F) \
    F(VYBER, logical)          /* ticked for the reminder */ \
    F(CFMFA, long_number, 10) \
    F(CISFA, long_number, 10) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(CASFA, decimal, 14, 2)   /* in the invoice's currency when it has a rate, else in crowns */ \
    F(ZBYFA, decimal, 14, 2) \
    F(CIZMFA, logical) \
    F(MENAFA, text, 3)         /* the label of those amounts: the currency, or "Kč " */ \
    F(CASMFA, decimal, 14, 2) \
    F(ZBYFAM, decimal, 14, 2) \
    F(KURSFA, decimal, 12, 3) \
    F(ID, text, 11) \
    F(CUPFA, number, 1)        /* the level of the last reminder */ \
    F(POSPL, number, 4)        /* days after the due date */ \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The texts of reminders are one record, there from the first opening of their window on; a deleted one counts.
void ensure_reminder_texts(Kh& kh);

/// The print of reminders at level 1 to 3 over the rows, with the texts kept for that level: the user's own layout of
/// the level when there is one, else the built-in one. Each customer's reminder is a document of its own.
PrintJob reminder_print(Kh& kh, int level, SchemaPointer schema, std::vector<Row> rows, Date day, bool own_address);

/// Reminders to one customer: printed at three levels with the texts kept for them, or sent by e-mail, and recorded
/// on the invoices that they name.
class Reminders {
public:
    explicit Reminders(Kh& kh);

    MemoryRows& list() { return list_; }
    /// Lists the customer's open issued invoices by currency and due date, with the days overdue at the day.
    void vyberfa(qint64 customer, Date day);
    /// Lists every open issued invoice of the customer, credit notes and overpaid ones too, and ticks those overdue at
    /// the day.
    void vyber_k_upominani(qint64 customer, Date day);

    /// Prints a reminder of the ticked invoices at level 1 to 3; nothing for a customer the address book lacks.
    void tisk_upom(int level, qint64 customer, Date day, bool own_address);
    /// The text of the e-mail, its lines closed by LF CR.
    QString email_text() const;
    /// Hands the e-mail to the customer's reminder address to the mail client.
    void email_upom(const QString& address);

    /// Records a printed reminder on the ticked invoices and on the customer.
    void record_printed(int level, qint64 customer);
    /// Records an e-mailed reminder at level 1 and unticks what it recorded.
    void record_mailed();

private:
    void list(qint64 customer, Date day, bool all_open);
    void record_on_invoices(int level);

    Kh& kh_;
    MemoryRows list_;
};

}
