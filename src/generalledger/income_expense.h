#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// One row of the overview of costs and revenues: a key of the breakdown with the sums of the main and of the
/// comparison range.
namespace HOSP {
// clang-format off
#define VORN_LIST(F) \
    F(KLIC, text, 10)        /* the centre or the job (group) of a breakdown; empty in total */ \
    F(KLIC_NAZEV, text, 30) \
    F(OBDOBI, number, 6) \
    F(SOBDOBI, number, 6)    /* the comparison period moved onto it */ \
    F(TR, number, 1) \
    F(SYN, number, 3) \
    F(UCET, number, 8) \
    F(VYNOS, decimal, 16, 2) \
    F(NAKLAD, decimal, 16, 2) \
    F(POHYB, decimal, 16, 2)  /* revenues less costs; the costs alone, or the revenues alone */ \
    F(SVYNOS, decimal, 16, 2) \
    F(SNAKLAD, decimal, 16, 2) \
    F(SPOHYB, decimal, 16, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One posting of the overview's single postings.
namespace HOSP_POHYB {
// clang-format off
#define VORN_LIST(F) \
    F(KLIC, text, 10) \
    F(KLIC_NAZEV, text, 30) \
    F(DTYP, text, 2) \
    F(DDRUH, text, 2) \
    F(DINTCIS, long_number, 10) \
    F(DPOR, number, 5) \
    F(DID, text, 11) \
    F(OBDOBI, number, 6) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(POZN, text, 30) \
    F(MD, decimal, 16, 2) \
    F(DAL, decimal, 16, 2) \
    F(POZN2, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The firm's costs and revenues over a range of periods against a comparison range, which may reach into the
/// previous accounting year, broken down by centre, job or job group, and within that as the user chooses.
struct IncomeExpense {
    enum class Accounts { Both = 1, Revenues, Costs };
    enum class Breakdown { Total = 1, Centres, Jobs, JobGroups };
    enum class Analysis { Total = 1, Periods, Synthetic, Analytic, Postings };

    static IncomeExpense proposed(Kh& kh);

    /// "OBDOBÍ: 2014/01-2014/03 & STŘ.: 10,20 & ZAK.: A*".
    QString podminka(const Firm& firm) const;
    /// The centres of the list; nothing, with the message, when an entry is not a number.
    std::optional<std::vector<NumberRange>> centres(Kh& kh) const;
    /// The rows of the chosen breakdown and analysis; nothing when the run was refused.
    std::optional<MemoryRows> rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    NumberRange main;
    NumberRange comparison;
    bool prumer = false;
    Accounts vyber = Accounts::Both;
    Breakdown tvar = Breakdown::Total;
    Analysis rozbor = Analysis::Total;
    QString cstr;
    QString czak = "*";
    int pocmist = 6;
};

}
