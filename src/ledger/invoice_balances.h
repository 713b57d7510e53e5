#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The open balance of one invoice kind, or of a kind on one account.
namespace ZUSTFA_SUM {
// clang-format off
#define VORN_LIST(F) \
    F(ZALOHOVA, logical) F(SMEFA, text, 1) F(DRUFA, text, 2) \
    F(DATUM, date)          /* received or sent, of one invoice of the group */ \
    F(ZBYFA, decimal, 16, 2) F(POCET, number, 8) F(DRU_NAZ, text, 30) \
    F(ANUFA, number, 8) F(UCT_NAZ, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One open invoice under its account, or its account and centre.
namespace ZUSTFA_POL {
// clang-format off
#define VORN_LIST(F) \
    F(OBDFA, number, 6) F(SBOFA, number, 6) F(DRUFA, text, 2) F(SMEFA, text, 1) F(PRIFA, date) F(DATFA, date) \
    F(CASFA, decimal, 16, 2) F(CISFA, long_number, 10) F(ZBYFA, decimal, 16, 2) F(AD1FA, text, 30) \
    F(AD2FA, text, 30) F(ZPUFA, text, 1) F(OZBFA, text, 2) F(CVUFA, number, 6) F(ZPLFA, date) \
    F(CFMFA, long_number, 10) F(ZALOHOVA, logical) \
    F(KONTO, text, 14)      /* " " posted or "N" not, the account, and in the shape by centres "/" the centre */ \
    F(RECN, number, 8)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The open balances of the invoice ledger, now or at the end of a period, summed by kind (and account) or listed by
/// account (and centre).
struct InvoiceBalances {
    enum class Shape { ByKind = 1, ByKindAndAccount, ByAccount, ByAccountAndCentre };
    enum class Invoices { All = 1, Received, Issued };

    static InvoiceBalances proposed(Kh& kh);

    /// Nothing when no invoice was saved up to the chosen period.
    std::optional<MemoryRows> rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when nothing was printed or written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    Shape shape = Shape::ByKind;
    bool as_at = false; ///< The state at the end of `obdobi`, in place of now.
    int obdobi = 0;
    Invoices vyber = Invoices::All;
    bool zalohove = true;
};

}
