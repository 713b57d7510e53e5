#pragma once

#include "dictionary/place.h"

/// Texts of reminders and of balance confirmations. One row.
namespace vorn::UDOD {

// clang-format off
#define VORN_LIST(F) \
    F(UHLAV, memo)          /* header text of reminders of level 1 */ \
    F(UPAT, memo)           /* footer text of reminders of level 1 */ \
    F(UHLAV2, memo)         /* header text of reminders of level 2 */ \
    F(UPAT2, memo)          /* footer text of reminders of level 2 */ \
    F(UHLAV3, memo)         /* header text of reminders of level 3 */ \
    F(UPAT3, memo)          /* footer text of reminders of level 3 */ \
    F(EML_HLAV, memo)       /* opening text of reminders sent by e-mail */ \
    F(EML_PAT, memo)        /* closing text of reminders sent by e-mail */ \
    F(INV_NADPIS, text, 60) /* heading of letter asking a partner to confirm the open balance */ \
    F(INV_HLAV, memo)       /* header text of that letter */ \
    F(INV_PAT, memo)        /* footer text of that letter */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"UDOD", "UDOD", firm_folder, columns};

}
