/*
 * Builds two linked lists in memory, open invoices and their customers, and prints, sends and
 * records reminders from them. `vyberfa` fills both lists, ticks are set on the customers, `tisk`
 * copies those ticks onto the invoices, and `record_bulk` then works from the invoice marks alone.
 * That order matters: recording without printing first finds no fresh marks. The reminder of a
 * single customer goes through `one_`, while the balance letters read the invoice book anew.
 */
#include "ledger/bulk_reminders.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/udod.h"
#include "frame/kh.h"
#include "frame/mail.h"
#include "frame/tiskw.h"
#include "platform/xbase/transaction.h"

#include <map>
#include <set>

namespace vorn {
namespace {

// With its trailing blank the label fills the three characters of `MENAFA`, where a currency code
// otherwise stands.
constexpr const char* crowns_label = "Kč ";

// Both bounds are inclusive when `from` is below `to`: 5 to 9 admits 5 and 9. Otherwise only
// `from` itself matches, so 7 to 7 admits 7, and reversed bounds 9 to 5 admit just 9. A condition
// that is off admits everything.
bool in_range(bool on, const auto& value, const auto& from, const auto& to) {
    if (!on)
        return true;
    return from < to ? from <= value && value <= to : value == from;
}

/// The amounts of an invoice in its own currency when it has a rate; otherwise in crowns under the crowns' label.
struct Shown {
    explicit Shown(const Row& invoice)
        : in_currency(invoice[FAKTURY::CIZMFA] && !invoice[FAKTURY::KURSFA].is_zero()),
          amount(in_currency ? invoice[FAKTURY::CASMFA] : invoice[FAKTURY::CASFA]),
          open(in_currency ? invoice[FAKTURY::ZBYFAM] : invoice[FAKTURY::ZBYFA]),
          currency(in_currency ? invoice[FAKTURY::MENAFA] : QString(crowns_label)) {}

    // Has to stay the first member: members are initialised in the order of declaration, and the
    // other three read it.
    bool in_currency;
    Decimal amount;
    Decimal open;
    QString currency;
};

}

BulkReminders::BulkReminders(Kh& kh) : kh_(kh), invoices_(POM1::columns), customers_(POM2::columns), one_(kh) {}

// Both lists are gathered in one scan and replaced only after it. An invoice row shows amounts in
// the invoice's own currency, but the customer's sums add crowns, so the two need not agree for a
// foreign invoice.
void BulkReminders::vyberfa(const BulkReminderChoice& choice) {
    using namespace FAKTURY;
    const Date today = kh_.datum();
    std::vector<Row> listed;
    std::map<qint64, Row> by_customer;
    const Table& partners = kh_.table(AFM::table);
    kh_.table(FAKTURY::table).scan([&](const Row& invoice) {
        // Credit balances are left out here along with settled and received invoices: a remainder
        // of -50 is no debt to remind of.
        if (invoice[ZRUFA] || invoice[ZBYFA] <= 0 || invoice[SMEFA] == "D")
            return;
        if (!in_range(choice.by_due, invoice[DATFA], choice.due_from, choice.due_to) ||
            !in_range(choice.by_customer, invoice[CFMFA], choice.customer_from, choice.customer_to))
            return;
        const Shown shown(invoice);
        // `POSPL` is negative before the due date: an invoice due in three days gets -3. `CASFA`
        // and `ZBYFA` hold the amounts to show, while `CASMFA` and `ZBYFAM` are carried over as
        // stored.
        listed.push_back(invoices_.blank()
                             .set(POM1::CFMFA, invoice[CFMFA])
                             .set(POM1::LLCFM, invoice[CFMFA])
                             .set(POM1::CISFA, invoice[CISFA])
                             .set(POM1::PRIFA, invoice[PRIFA])
                             .set(POM1::DATFA, invoice[DATFA])
                             .set(POM1::CASFA, shown.amount)
                             .set(POM1::ZBYFA, shown.open)
                             .set(POM1::CIZMFA, invoice[CIZMFA])
                             .set(POM1::MENAFA, shown.currency)
                             .set(POM1::CASMFA, invoice[CASMFA])
                             .set(POM1::ZBYFAM, invoice[ZBYFAM])
                             .set(POM1::KURSFA, invoice[KURSFA])
                             .set(POM1::SMEFA, invoice[SMEFA])
                             .set(POM1::ID, invoice[ID])
                             .set(POM1::CUPFA, invoice[CUPFA])
                             .set(POM1::POSPL, today - invoice[DATFA])
                             .set(POM1::AD2FA, invoice[AD2FA]));
        // The sums of the list stay in crowns.
        const auto partner = partners.find(AFM::FCIS, invoice[CFMFA]);
        // An invoice whose customer is not among the partners stays in the invoice list but adds
        // no customer row, so it cannot be ticked.
        if (!partner)
            return;
        // The first invoice of a customer creates his row and copies the partner's details; later
        // ones only add to the counts and sums. The map keeps customers in the order of their
        // numbers.
        auto [entry, is_new] = by_customer.try_emplace(invoice[CFMFA], customers_.blank());
        Row& customer = entry->second;
        if (is_new)
            customer.set(POM2::CFMFA, invoice[CFMFA])
                .set(POM2::FNA1, (*partner)[AFM::FNA1])
                .set(POM2::FOBE, (*partner)[AFM::FOBE])
                .set(POM2::UPOM_EML, (*partner)[AFM::UPOM_EML])
                .set(POM2::UPOM_ADR, (*partner)[AFM::UPOM_ADR])
                .set(POM2::UPOM_DAT, (*partner)[AFM::UPOM_DAT]);
        customer.add(POM2::POCET, 1).add(POM2::ZBYFA, invoice[ZBYFA]);
        // An invoice due today is not yet overdue.
        if (invoice[DATFA] < today)
            customer.add(POM2::POC_SPL, 1).add(POM2::CAS_SPL, invoice[ZBYFA]);
    });
    // Keeps each customer's invoices together, and within them those of one currency, by due date.
    sort_rows(listed, {SortKey(POM1::CFMFA), SortKey(POM1::MENAFA), SortKey(POM1::DATFA)});
    invoices_.clear();
    for (const Row& row : listed)
        invoices_.append(row);
    customers_.clear();
    for (const auto& [number, customer] : by_customer)
        customers_.append(customer);
}

// Besides printing, this sets the marks that `record_bulk` reads.
void BulkReminders::tisk(int level, Date day, bool own_address) {
    std::set<qint64> ticked;
    customers_.scan([&](const Row& customer) {
        if (customer[POM2::VYBER])
            ticked.insert(customer[POM2::CFMFA]);
    });
    std::vector<Row> reminded;
    for (Row row : invoices_.rows()) {
        // The mark is written for unticked customers too, which clears what an earlier print left
        // behind.
        invoices_.update(row.set(POM1::VYBER, ticked.contains(row[POM1::CFMFA])));
        if (row[POM1::VYBER])
            reminded.push_back(row);
    }
    tiskw(kh_, reminder_print(kh_, level, invoices_.schema(), reminded, day, own_address)
                   .lookup("AFM", kh_.table(AFM::table), "FCIS", "llcfm"));
}

// Run it after `tisk` and with the same level, since the level is not kept between the two. The
// date recorded is the working date, not the day printed on the reminders.
void BulkReminders::record_bulk(int level) {
    Table& invoices = kh_.table(FAKTURY::table);
    Table& partners = kh_.table(AFM::table);
    // One transaction covers the invoices and partners of all the marked rows.
    Transaction transaction(kh_.session());
    for (Row row : invoices_.rows([](const Row& row) { return row[POM1::VYBER]; })) {
        if (auto invoice = invoices.find(FAKTURY::ID, row[POM1::ID]))
            invoices.update(
                invoice->set(FAKTURY::UPOFA, kh_.datum()).set(FAKTURY::CUPFA, level).set(FAKTURY::PUPFA, true));
        // A customer with several invoices is updated once for each, with the same date, so the
        // repeats change nothing.
        if (auto partner = partners.find(AFM::FCIS, row[POM1::CFMFA]))
            partners.update(partner->set(AFM::UPOM_DAT, kh_.datum()));
        // Dropping the mark keeps a second call from recording the same reminders again before
        // another print.
        invoices_.update(row.set(POM1::CUPFA, level).set(POM1::VYBER, false));
    }
    transaction.commit();
}

void BulkReminders::vyber_odberatele(qint64 customer) {
    one_.vyber_k_upominani(customer, kh_.datum());
}

// `one_` does the recording; the loop then brings the customer's row in the list into line, so the
// list need not be built again.
void BulkReminders::record_one(int level, qint64 customer) {
    one_.record_printed(level, customer);
    for (Row row : customers_.rows([&](const Row& row) { return row[POM2::CFMFA] == customer; }))
        customers_.update(row.set(POM2::UPOM_DAT, kh_.datum()).set(POM2::UPOM_EML, false));
}

// No customer is passed, so the text is that of whatever `one_` holds: `vyber_odberatele` comes
// first.
void BulkReminders::email(const QString& to) {
    const QString address = to.trimmed();
    const MailSettings settings = MailSettings::load(kh_.paths());
    if (settings.smtp.isEmpty()) {
        one_.email_upom(address);
        return;
    }
    send_through_smtp(kh_, settings.account(kh_.station()),
                      {.addr_to = address, .subject = "Upomínka", .text = one_.email_text().trimmed()});
}

void BulkReminders::tisk_seznamu(bool own_address) {
    tiskw(kh_, PrintJob("invpohl1", customers_)
                   .lookup("AFM", kh_.table(AFM::table), "FCIS", "cfmfa")
                   .value("ihlav", own_address)
                   .value("lldat", kh_.datum()));
}

// Reads the book instead of `invoices_`, because that list has no credit balances. The customer
// range of the choice is not applied, as the ticks already name the customers.
void BulkReminders::tisk_oznacenych(const BulkReminderChoice& choice, bool own_address) {
    using namespace FAKTURY;
    std::set<qint64> ticked;
    customers_.scan([&](const Row& customer) {
        if (customer[POM2::VYBER])
            ticked.insert(customer[POM2::CFMFA]);
    });
    MemoryRows letters(UPOMP::columns);
    std::vector<Row> rows;
    kh_.table(FAKTURY::table).scan([&](const Row& invoice) {
        // Only a zero remainder is passed over, so a credit of -50 appears in the letter.
        if (invoice[ZRUFA] || invoice[ZBYFA].is_zero() || invoice[SMEFA] == "D" || !ticked.contains(invoice[CFMFA]) ||
            !in_range(choice.by_due, invoice[DATFA], choice.due_from, choice.due_to))
            return;
        const Shown shown(invoice);
        // `CUPFA` shows the next reminder level, 1 for an invoice with 0. It goes only into the
        // printed row; the invoice is not changed.
        rows.push_back(letters.blank()
                           .set(UPOMP::CFMFA, invoice[CFMFA])
                           .set(UPOMP::CISFA, invoice[CISFA])
                           .set(UPOMP::PRIFA, invoice[PRIFA])
                           .set(UPOMP::DATFA, invoice[DATFA])
                           .set(UPOMP::CASFA, shown.amount)
                           .set(UPOMP::ZBYFA, shown.open)
                           .set(UPOMP::CIZMFA, invoice[CIZMFA])
                           .set(UPOMP::MENAFA, shown.currency)
                           .set(UPOMP::KURSFA, invoice[KURSFA])
                           .set(UPOMP::CASMFA, invoice[CASMFA])
                           .set(UPOMP::ZBYFAM, invoice[ZBYFAM])
                           .set(UPOMP::AD1FA, invoice[AD1FA])
                           .set(UPOMP::CUPFA, invoice[CUPFA] + 1)
                           .set(UPOMP::ID, invoice[ID]));
    });
    sort_rows(rows, {SortKey(UPOMP::CFMFA), SortKey(UPOMP::MENAFA), SortKey(UPOMP::DATFA)});
    tiskw(kh_, PrintJob("invpohl2", letters.schema(), rows)
                   .prefer("INV_POHLED")
                   .lookup("AFM", kh_.table(AFM::table), "FCIS", "cfmfa")
                   .record("UDOD", kh_.only_row(UDOD::table))
                   .value("ihlav", own_address)
                   .value("lldat", kh_.datum()));
}

}
