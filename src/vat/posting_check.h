#pragma once

#include "platform/report/print_job.h"
#include "posting/vat_rates.h"
#include "vat/tax_documents.h"

namespace vorn {

class Kh;

/// What the posting check of tax documents compares: documents of some kinds, at one rate, against the lines of some
/// VAT accounts, on one side of the journal.
struct PostingCheck {
    enum class Side { Debit = 1, Credit = 2 };

    /// "PO-01-125/2", "BA-B1-12/4", "FD-FV-37", "OD-ID-12".
    static QString pozn_den(const QString& type, const QString& kind, qint64 number, int line);

    /// The tax documents and the journal lines that found no counterpart, ordered by type, kind and number. Empty when
    /// everything matched.
    MemoryRows differences(Kh& kh) const;
    /// Prints the differences, or says that there are none. False when a list is empty.
    bool tiskni(Kh& kh) const;

    PeriodRange periods;
    VatRate rate = VatRate::Reduced;
    Side side = Side::Debit;
    QString kinds;    ///< Codes of DANDOK, separated by commas.
    QString accounts; ///< Analytic accounts, separated by commas.
};

/// Adds a picked code to a list separated by commas.
QString appended_to_list(const QString& list, const QString& code);

}
