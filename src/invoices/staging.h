#pragma once

#include "posting/faktura.h"

#include <optional>

namespace vorn {

class Kh;
class Table;

/// One of the three staging lists: its letter, its side, its tables and the captions by which windows find it.
struct StagingMode {
    QChar letter;     ///< "D" received, "O" issued, "N" issued and imported from another program
    const char* side; ///< invoice_side::received or invoice_side::issued
    const EntryFile& file;
    const char* caption;           ///< of the staging list
    const char* entry_caption;     ///< of the entry window that blocks saving and clearing
    const char* transfer_files[2]; ///< the invoices and the lines carried to another installation
};

/// The mode of a letter; anything else gives nothing.
const StagingMode* staging_mode(const QString& letter);

/// The list of invoices that wait to be booked, with the provisional numbers it shows them under.
///
/// Every staged invoice shows the book number it is expected to get, or 0 while its period cannot be booked. The
/// numbers preview the final rule of Faktura::sb_cislo and may differ from it; only when the firm fixes received
/// numbers at entry is the final number drawn here, once.
class Staging {
public:
    Staging(Kh& kh, const StagingMode& mode);

    const StagingMode& mode() const { return mode_; }
    Table& invoices() const;
    /// The staged invoices in stored order.
    std::vector<Row> rows() const;
    bool is_received() const;

    /// Gives a staged invoice without identity or link code its own, and a crown invoice its amount in the currency.
    void repair();
    /// Ticks the invoices from this one to the end and unticks those before it; an empty identity unticks all.
    void tick(const QString& from);
    std::vector<QString> ticked() const;
    /// Completes invoices that came from elsewhere: the currency of crown invoices, the period of a kind that moved
    /// on; and tells of partners that the address book lacks.
    void complete_read_invoices();

    /// Rewrites SBOFA of every staged invoice. `first` takes the month's first numbers from the book afresh.
    void ocisluj(bool first = false);
    /// The next number of a period by the month, from the book alone.
    int nasl_sbofa(int period) const;

    /// Checks each invoice that may be booked now; the first failure is told and ends the checks.
    bool kontrola(bool ticked_only);

    struct Saved {
        int saved = 0;
        int visited = 0;
        bool completed = false; ///< false when a check failed halfway or the locks were refused
        bool locked = false;    ///< the locks were taken, so that the save was tried
    };
    /// Books the invoices whose period has come, each in a transaction of its own, and tells the count.
    Saved ulozfa(bool ticked_only);

    /// Deletes staged invoices with their posting and reverse-charge lines.
    void remove(const std::vector<QString>& ids);
    /// Empties all three tables for good. False when another window or station has them open.
    bool clear();

    /// "Faktura: 123 Novák" and a line break, before the reason an invoice failed.
    static QString failure(const Row& invoice, const QString& reason);

private:
    bool passes(Faktura& invoice);

    Kh& kh_;
    const StagingMode& mode_;
    int first_number_ = 0;      ///< of the side's current period
    int next_first_number_ = 0; ///< of the period after it
};

}
