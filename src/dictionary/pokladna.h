#pragma once

#include "dictionary/place.h"

/// Cash documents. A split document is a header row and lines that name it in IDH.
namespace vorn::POKLADNA {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)            /* identity, "P" first */ \
    F(HLAV, logical)           /* header row of a split document (the lines of document refer to it) */ \
    F(IDH, text, 11)           /* identity of header row for a line of a split document */ \
    F(DPOR, number, 3)         /* order of line within a split document */ \
    F(OBDPO, number, 6)        /* period */ \
    F(CVUPO, long_number, 10)  /* document number within the cash desk */ \
    F(OZNPO, text, 2)          /* cash desk code (POKL.DRUPO) */ \
    F(TYPPO, text, 1)          /* "F" invoice payment, "D" tax document, "U" plain posting */ \
    F(DATPO, date)             /* date of movement */ \
    F(CASPOZ, decimal, 16, 2)  /* balance of desk before this document */ \
    F(CASPOP, decimal, 16, 2)  /* receipt amount in crowns */ \
    F(CASPOV, decimal, 16, 2)  /* expense amount in crowns */ \
    F(STAVPO, number, 1)       /* posting state: 0 entered only, 1 partly posted, 2 posted */ \
    F(ZBYPO, decimal, 16, 2)   /* amount still to be posted */ \
    F(ZRUPO, logical)          /* fully posted (also when paired with invoices) */ \
    F(CVUPOH, long_number, 10) /* number of collective document that the document belongs to */ \
    F(CFMPO, long_number, 10)  /* partner number (AFM.FCIS) */ \
    F(NAZPO, text, 30)         /* partner name */ \
    F(NAZ2PO, text, 30)        /* description of movement */ \
    F(STAPO, logical)          /* passed through closing of deferred posting */ \
    F(ZUCPO, logical)          /* unused */ \
    F(ANUPO, number, 8)        /* account of cash desk (from POKL) */ \
    F(STRPO, number, 3)        /* cost centre (from POKL) */ \
    F(ZAKPO, text, 10)         /* unused */ \
    F(DDDPO, text, 2)          /* kind of tax document (DANDOK.DRUDD) */ \
    F(CASPO0, decimal, 16, 2)  /* amount without VAT (untaxed part) */ \
    F(CASPO1, decimal, 16, 2)  /* tax base at reduced rate */ \
    F(CASPO2, decimal, 16, 2)  /* tax base at standard rate */ \
    F(DANPO1, decimal, 16, 2)  /* VAT at reduced rate */ \
    F(DANPO2, decimal, 16, 2)  /* VAT at standard rate */ \
    F(ZALPO, decimal, 16, 2)   /* advance: part of amount outside VAT */ \
    F(CISPO, long_number, 10)  /* variable symbol */ \
    F(DDPRIZ, number, 1)       /* VAT return: 0 of its own period, 1 regular, 2 supplementary */ \
    F(DDOBDPO, number, 6)      /* VAT period */ \
    F(DUZPPO, date)            /* date of taxable supply */ \
    F(PDP_ANO, logical)        /* reverse charge applies */ \
    F(DIC, text, 14)           /* supplier's VAT number */ \
    F(FAKPO, number, 6)        /* book number of last invoice paid by document */ \
    F(DRFPO, text, 2)          /* kind of that invoice */ \
    F(FOBDPO, number, 6)       /* period of that invoice */ \
    F(CIZMPO, logical)         /* document in a foreign currency */ \
    F(MENAPO, text, 3)         /* currency code */ \
    F(CASPOZM, decimal, 16, 2) /* desk balance before the document, in currency */ \
    F(CASPOPM, decimal, 16, 2) /* receipt in currency */ \
    F(CASPOVM, decimal, 16, 2) /* expense in currency */ \
    F(KURSPO, decimal, 8, 3)   /* exchange rate */ \
    F(ZBYKPO, decimal, 8, 3)   /* exchange rate of amount still to be posted */ \
    F(ZBYPOM, decimal, 16, 2)  /* amount still to be posted, in currency */ \
    F(ZBYPOR, decimal, 16, 2)  /* amount still to be posted at start of this year */ \
    F(ZBYPORM, decimal, 16, 2) /* the same in currency */ \
    F(TDDPO, number, 1)        /* type of tax document issued for payment */ \
    F(CDDPO, long_number, 10)  /* register number of that tax document */ \
    F(VYSTDDPO, date)          /* date of issue of that tax document */ \
    F(POZNDDPO, text, 72)      /* note of that tax document */ \
    F(TIP, text, 40)           /* note to document */ \
    F(UZIVATEL, number, 5)     /* number of user who stored the record */ \
    F(UZ_POKL, number, 5)      /* person: cashier (user number) */ \
    F(UZ_UCT, number, 5)       /* person: posted by (user number) */ \
    F(UZ_SCHV, number, 5)      /* person: approved by (user number) */ \
    F(UZ_ROZP, number, 5)      /* person: budget administrator (user number) */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, OZNPO};
inline constexpr TableDeclaration table{"POKLADNA", "POKLADNA", firm_folder, columns, tags};

}
