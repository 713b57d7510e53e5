#pragma once

#include "dictionary/place.h"

/// Bank statement items.
namespace vorn::PLATBY {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)            /* identity, "B" first */ \
    F(OBDPL, number, 6)        /* period */ \
    F(BANPL, text, 2)          /* bank account code (UCTYB.DRUUC) */ \
    F(CVUPL, number, 6)        /* statement number times 1000 plus the item's order on statement */ \
    F(CISPL, long_number, 10)  /* variable symbol */ \
    F(CASPL, decimal, 16, 2)   /* amount in crowns: positive incoming, negative outgoing */ \
    F(STAVPL, number, 1)       /* posting state: 0 entered only, 1 partly posted, 2 posted */ \
    F(ZBYPL, decimal, 16, 2)   /* amount still to be posted */ \
    F(ZRUPL, logical)          /* fully posted */ \
    F(DATPL, date)             /* date of payment */ \
    F(ADRPL, text, 30)         /* description */ \
    F(UCTPL, text, 30)         /* counter-party's account number */ \
    F(SPEPL, long_number, 10)  /* specific symbol */ \
    F(KONPL, number, 4)        /* constant symbol */ \
    F(STAPL, logical)          /* passed through closing of deferred posting */ \
    F(ANUPL, number, 8)        /* account of bank account (from UCTYB) */ \
    F(STRPL, number, 3)        /* cost centre */ \
    F(ZAKPL, text, 10)         /* unused */ \
    F(TYPPL, text, 1)          /* "F" invoice payment, "D" tax document, "U" plain posting */ \
    F(DDDPL, text, 2)          /* kind of tax document (DANDOK.DRUDD) */ \
    F(CASPL0, decimal, 16, 2)  /* amount without VAT */ \
    F(CASPL1, decimal, 16, 2)  /* tax base at reduced rate */ \
    F(CASPL2, decimal, 16, 2)  /* tax base at standard rate */ \
    F(DANPL1, decimal, 16, 2)  /* VAT at reduced rate */ \
    F(DANPL2, decimal, 16, 2)  /* VAT at standard rate */ \
    F(ZALPL, decimal, 16, 2)   /* advance: part of amount outside VAT */ \
    F(DDPRIZ, number, 1)       /* VAT return: 0 of its own period, 1 regular, 2 supplementary */ \
    F(DDOBDPL, number, 6)      /* VAT period */ \
    F(DIC, text, 14)           /* supplier's VAT number */ \
    F(FAKPL, number, 6)        /* book number of last invoice paid by item */ \
    F(DRFPL, text, 2)          /* kind of that invoice */ \
    F(FOBDPL, number, 6)       /* period of that invoice */ \
    F(CIZMPL, logical)         /* item in a foreign currency */ \
    F(MENAPL, text, 3)         /* currency code */ \
    F(CASPLM, decimal, 16, 2)  /* amount in currency */ \
    F(KURSPL, decimal, 8, 3)   /* exchange rate */ \
    F(ZBYKPL, decimal, 8, 3)   /* exchange rate of amount still to be posted */ \
    F(ZBYPLM, decimal, 16, 2)  /* amount still to be posted, in currency */ \
    F(ZBYPLR, decimal, 16, 2)  /* amount still to be posted at start of year */ \
    F(ZBYPLRM, decimal, 16, 2) /* the same in currency */ \
    F(CFMPL, long_number, 10)  /* partner number (AFM.FCIS) */ \
    F(TDDPL, number, 1)        /* type of tax document issued for payment */ \
    F(CDDPL, long_number, 10)  /* register number of that tax document */ \
    F(VYSTDDPL, date)          /* date of issue of that tax document */ \
    F(POZNDDPL, text, 72)      /* note of that tax document */ \
    F(TIP, text, 40)           /* note to item */ \
    F(SALDO, text, 1)          /* user's mark on an unposted item: "O", "D", "X", "Z" or empty */ \
    F(UZIVATEL, number, 5)     /* number of user who stored the record */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, BANPL};
inline constexpr TableDeclaration table{"PLATBY", "PLATBY", firm_folder, columns, tags};

}
