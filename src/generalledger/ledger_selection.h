#pragma once

#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace vorn {

class Kh;
struct Firm;

/// Whole numbers from one to another, both included.
struct NumberRange {
    int from = 0;
    int to = std::numeric_limits<int>::max();

    bool contains(int number) const { return from <= number && number <= to; }
    bool operator==(const NumberRange&) const = default;
};

/// The cost centre that stands for all of them.
constexpr int every_centre = 999;

/// The centres meant by one typed number: 999 is all, and a number that ends in 99 is its whole hundred.
NumberRange centres_of(int centre);
int highest_account(const Firm& firm);
/// "*" stands for any run of characters and "?" for exactly one. An empty mask matches only "no job".
bool matches_job_mask(QStringView job, QStringView mask);
/// Whether a period lies from one to another, both included. Older data keep some periods as YYMM; such a period is
/// compared with the months of the bounds.
bool o_betw(int period, int from, int to);

/// The number of the document by which the year-end closing books the closing entries into KNIHA.
constexpr qint64 closing_document = 99999;

/// Which ledger rows a report reads. The closing of the books, period YYYY13, is never among them.
struct LedgerSelection {
    NumberRange periods;
    /// Read besides `periods`.
    std::optional<int> opening_period;
    NumberRange accounts;
    std::vector<NumberRange> centres{NumberRange{}};
    std::optional<QString> job_mask;
    bool with_opening_lines = true;
    bool with_exported_rows = false;
    /// Leaves out the closing entries of KNIHA, which the year-end closing writes into the closed year.
    bool without_closing_document = false;
    /// Reads the periods kept as YYMM as well, by `o_betw`.
    bool with_short_periods = false;

    bool has_period(int period) const;
    bool has_centre(int centre) const;
};

/// What the dialogs of the general ledger and of the trial balance ask: the year up to a period, within some bounds.
struct YearToDate {
    /// Up to the latest period in which anything is posted, with all accounts, centres and jobs.
    static YearToDate proposed(Kh& kh);

    LedgerSelection selection(const Firm& firm) const;
    QString centres_text() const;

    int obdobi = 0;
    NumberRange accounts;
    NumberRange centres{0, every_centre};
    QString job_mask = "*";
};

}
