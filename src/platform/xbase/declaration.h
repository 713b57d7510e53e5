#pragma once

#include "platform/xbase/field.h"

#include <span>

namespace vorn {

/// A table as the program declares it. A data session opens it on first use under its alias.
struct TableDeclaration {
    const char* alias;
    const char* file;                  ///< Without folder and extension.
    int place;                         ///< Which folder holds it; only the Database's locator gives this a meaning.
    std::span<const AnyField> columns; ///< In stored order.
    std::span<const AnyField> tags = {};
};

}

// clang-format off
/** Turns one list of fields into the typed constants of the enclosing namespace and their array `columns`:

    namespace vorn::STR {
    #define VORN_LIST(F)   \
        F(SCIS, number, 3) \
        F(SNAZ, text, 30)
    VORN_STRUCTURE(VORN_LIST)
    #undef VORN_LIST
    inline constexpr AnyField tags[] = {SCIS, SNAZ};
    inline constexpr TableDeclaration table{"STR", "STR", firm_folder, columns, tags};
    }

The second word names a maker in `fields`. Rows computed in memory are declared the same way, without a `table`. */
// clang-format on
#define VORN_STRUCTURE(LIST)                                                                                           \
    LIST(VORN_FIELD_CONSTANT)                                                                                          \
    inline constexpr ::vorn::AnyField columns[] = {LIST(VORN_FIELD_ENTRY)};

#define VORN_FIELD_CONSTANT(NAME, MAKER, ...)                                                                          \
    inline constexpr auto NAME = ::vorn::fields::MAKER(#NAME __VA_OPT__(, ) __VA_ARGS__);
#define VORN_FIELD_ENTRY(NAME, ...) NAME,
