#pragma once

#include "dictionary/place.h"

/// Cash desks.
namespace vorn::POKL {

// clang-format off
#define VORN_LIST(F) \
    F(DRUPO, text, 2)          /* cash desk code, two characters */ \
    F(NAZPO, text, 20)         /* name of cash desk */ \
    F(UCTPO, number, 8)        /* analytic account of cash desk */ \
    F(STRPO, number, 3)        /* cost centre of cash desk */ \
    F(UD1POP, number, 8)       /* VAT account at reduced rate for receipts */ \
    F(UD2POP, number, 8)       /* VAT account at basic rate for receipts */ \
    F(UD1POV, number, 8)       /* VAT account at reduced rate for expenses */ \
    F(UD2POV, number, 8)       /* VAT account at basic rate for expenses */ \
    F(PREPOP, number, 8)       /* proposed counter-account of receipts (the user may overwrite it) */ \
    F(PREPOV, number, 8)       /* proposed counter-account of expenses */ \
    F(STAPOP, number, 8)       /* account of unidentified receipts */ \
    F(STAPOV, number, 8)       /* account of unidentified expenses */ \
    F(CISPO, logical)          /* receipts and expenses share one number series */ \
    F(CISPOP, number, 6)       /* next receipt number (the next number of shared series when CISPO is set) */ \
    F(CISPOV, number, 6)       /* next expense number when there are two series */ \
    F(ZUSTPO, decimal, 16, 2)  /* current balance of cash desk in crowns */ \
    F(CIZMPO, logical)         /* cash desk is in a foreign currency */ \
    F(MENAPO, text, 3)         /* its currency (MENY code) */ \
    F(ZUSTMPO, decimal, 16, 2) /* current balance in that currency */ \
    F(ZAKPO, text, 10)         /* unused */ \
    F(OBDJP, number, 6)        /* current period of this cash desk (when DOD.DOBDJP is set) */ \
    F(OBDJP_POR, number, 6)    /* period in which documents of this cash desk are entered */ \
    F(IMP_ANO, logical)        /* cash documents of this desk may be imported from another installation */ \
    F(UZ_POKL, number, 5)      /* user number of cashier printed on documents */ \
    F(UZ_UCT, number, 5)       /* user number of person who posted */ \
    F(UZ_SCHV, number, 5)      /* user number of person who approved */ \
    F(UZ_ROZP, number, 5)      /* user number of budget manager */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {DRUPO, NAZPO};
inline constexpr TableDeclaration table{"POKL", "POKL", firm_folder, columns, tags};

}
