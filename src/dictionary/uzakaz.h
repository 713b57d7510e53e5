#pragma once

#include "dictionary/place.h"

/// Jobs.
namespace vorn::UZAKAZ {

// clang-format off
#define VORN_LIST(F) \
    F(ZCIS, text, 10)        /* job code, up to ten characters */ \
    F(ZNAZ, text, 20)        /* name of job */ \
    F(ZUZAV, logical)        /* job is closed */ \
    F(NTYP, number, 1)       /* cost type of job: 0 or 1 none, 2 overhead, 3 cost-bearing */ \
    F(NVAHA, decimal, 12, 2) /* weight of job when costs are spread */ \
    F(NUCT1, number, 3)      /* first synthetic account of spread costs */ \
    F(NUCT2, number, 3)      /* last synthetic account of spread costs */ \
    F(VTYP, number, 1)       /* revenue type of job, same values as NTYP */ \
    F(VVAHA, decimal, 12, 2) /* weight of job when revenues are spread */ \
    F(VUCT1, number, 3)      /* first synthetic account of spread revenues */ \
    F(VUCT2, number, 3)      /* last synthetic account of spread revenues */ \
    F(ICO, number, 8)        /* company number of customer */ \
    F(OSOBA, text, 20)       /* person responsible for job */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ZCIS, ZNAZ};
inline constexpr TableDeclaration table{"UZAKAZ", "UZAKAZ", firm_folder, columns, tags};

}
