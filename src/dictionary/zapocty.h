#pragma once

#include "dictionary/place.h"

/// Offsets.
namespace vorn::ZAPOCTY {

// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)            /* identity, "Z" first */ \
    F(ZCISLO, long_number, 10) /* number of offset */ \
    F(ZDATUM, date)            /* date of offset */ \
    F(ZCFM1, long_number, 10)  /* first partner's number */ \
    F(ZFNA1, text, 30)         /* first partner's name */ \
    F(ZCFM2, long_number, 10)  /* second partner's number */ \
    F(ZSOU, logical)           /* agreed */ \
    F(ZUCT, logical)           /* posted */ \
    F(ZUCTD, date)             /* date of posting */ \
    F(ZSTAV, text, 20)         /* state as the list shows it */ \
    F(ZNADPIS, text, 60)       /* heading of printed offset */ \
    F(ZTEXT, memo)             /* text of printed offset */ \
    F(ZTEXTP, memo)            /* footer text of printed offset */ \
    F(ZFAKTURY, memo)          /* list of invoices and amounts in older form */ \
    F(DRUH, number, 1)         /* kind: 0 agreement, 1 unilateral offset */ \
    F(KE_DNI, date)            /* date as of which the offset is made */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID, ZCISLO};
inline constexpr TableDeclaration table{"ZAPOCTY", "ZAPOCTY", firm_folder, columns, tags};

}
