#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row_set.h"

/// The user's preferences for the sizes of the entry forms. The table lies in the start folder, outside the dictionary.
namespace vorn::ST_FORMS {

// clang-format off
#define VORN_LIST(F) \
    F(NAZEV, text, 15)    /* key of the form */ \
    F(POPIS, text, 20)    /* description */ \
    F(NASTAV, logical)    /* the sizes are to be applied */ \
    F(SIRKA, number, 3)   /* width in per cent */ \
    F(VYSKA, number, 3)   /* height in per cent */ \
    F(PISMO, number, 2)   /* font size in points */ \
    F(TXVYSKA, number, 2) /* height of a box in points */ \
    F(TUCNE, logical)     /* bold font */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

namespace vorn {

class Kh;

/// The table with a row for each entry form, created when missing. Where it cannot be had, as in a folder that is
/// read-only, the error is logged and the rows are empty.
std::shared_ptr<RowSet> open_st_forms(Kh& kh);

}
