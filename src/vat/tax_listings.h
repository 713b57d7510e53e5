#pragma once

#include "platform/report/print_job.h"
#include "vat/tax_documents.h"

namespace vorn {

enum class TaxListing { Documents = 2, Summaries = 3, KeptOut = 6 };

/// Which documents a listing of tax documents shows.
struct ListingChoice {
    TaxListing shape = TaxListing::Documents;
    QString kind;            ///< Only the documents of this kind, when not empty.
    bool by_country = false; ///< With a kind: ordered by the suppliers' countries.
};

/// The collected rows together with the output tax that a buyer assesses on a purchase, as a row of its own.
MemoryRows with_assessed_tax(Kh& kh, const MemoryRows& dane);

/// The listing or summary of the collected documents; none when it would have no row.
std::optional<PrintJob> prehled(Kh& kh, const MemoryRows& dane, const ListingChoice& choice, PeriodRange periods,
                                ReturnKind kind);

}
