#pragma once

#include "dictionary/place.h"
#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;

/// A row of the profit and loss statement of a non-profit or state-funded organisation, as shipped.
namespace NEZISK_V {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) \
    F(OZN, text, 6)       /* mark printed beside the row */ \
    F(NAZEV, text, 80) \
    F(UCET, number, 3)    /* the account the row stands for, where it is one */ \
    F(OZN_RAD, number, 3) /* number printed in the full form */ \
    F(ZKRAC, logical)     /* the row belongs to the short form */ \
    F(NETISK, logical)    /* gets no number in the short form */ \
    F(TZ, logical)        /* underlined in the full form */ \
    F(ZKRAC_TZ, logical)  /* underlined in the short form */ \
    /* the row into which this one is added at each level, and "-" where it is subtracted */ \
    F(S1, number, 4) F(Z1, text, 1) F(S2, number, 4) F(Z2, text, 1) F(S3, number, 4) F(Z3, text, 1) \
    F(S4, number, 4) F(Z4, text, 1) F(S5, number, 4) F(Z5, text, 1) F(S6, number, 4) F(Z6, text, 1) \
    F(S7, number, 4) F(Z7, text, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"NEZISK_V", "NEZISK_V", search_path, columns};
}

/// A row of the balance sheet: the same without NETISK.
namespace NEZISK_R {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) F(OZN, text, 6) F(NAZEV, text, 80) F(UCET, number, 3) F(OZN_RAD, number, 3) \
    F(ZKRAC, logical) F(TZ, logical) F(ZKRAC_TZ, logical) \
    F(S1, number, 4) F(Z1, text, 1) F(S2, number, 4) F(Z2, text, 1) F(S3, number, 4) F(Z3, text, 1) \
    F(S4, number, 4) F(Z4, text, 1) F(S5, number, 4) F(Z5, text, 1) F(S6, number, 4) F(Z6, text, 1) \
    F(S7, number, 4) F(Z7, text, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"NEZISK_R", "NEZISK_R", search_path, columns};
}

/// A range of synthetic accounts led to a row of the profit and loss statement.
namespace NEZISK_VU {
#define VORN_LIST(F) F(UCET, number, 3) F(UCET2, number, 3) F(RADEK, number, 4) F(ZNAM, text, 1)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"NEZISK_VU", "NEZISK_VU", search_path, columns};
}

/// The same for the balance sheet, with the row of a debit-type account whose balance lies on the credit side.
namespace NEZISK_RU {
#define VORN_LIST(F) F(UCET, number, 3) F(UCET2, number, 3) F(RADEK, number, 4) F(ZNAM, text, 1) F(RADEK2, number, 4)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"NEZISK_RU", "NEZISK_RU", search_path, columns};
}

/// The four tables that lay out one kind of organisation's statements.
struct NonprofitDefinitions {
    TableDeclaration vysledovka;
    TableDeclaration vysledovka_ucty;
    TableDeclaration rozvaha;
    TableDeclaration rozvaha_ucty;
};

inline constexpr NonprofitDefinitions nonprofit_definitions{NEZISK_V::table, NEZISK_VU::table, NEZISK_R::table,
                                                            NEZISK_RU::table};
inline constexpr NonprofitDefinitions state_funded_definitions{
    {"PRISP_V", "PRISP_V", search_path, NEZISK_V::columns},
    {"PRISP_VU", "PRISP_VU", search_path, NEZISK_VU::columns},
    {"PRISP_R", "PRISP_R", search_path, NEZISK_R::columns},
    {"PRISP_RU", "PRISP_RU", search_path, NEZISK_RU::columns}};

/// A computed row of the profit and loss statement, with the main and the secondary (economic) activity apart.
namespace NZ_VYSL1 {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4)   /* in the short form the number printed */ \
    F(OZN, text, 6) \
    F(NAZEV, text, 80) \
    F(UCET, number, 3) \
    F(PORADI, number, 3)  /* printed sequence number */ \
    F(PTZ, logical)       /* underlined in the chosen form */ \
    F(PTS, logical) \
    F(TZ, number, 3)      /* underlined rows above it */ \
    F(HLAVNI, decimal, 16, 2) \
    F(VEDLEJSI, decimal, 16, 2) \
    F(CELKEM, decimal, 16, 2) \
    F(MINULE, decimal, 16, 2) /* the previous range, not split */ \
    F(ZKRAC, logical) \
    F(NETISK, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A computed row of the balance sheet.
namespace NZ_ROZV1 {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) F(OZN, text, 6) F(NAZEV, text, 80) F(UCET, number, 3) F(PORADI, number, 3) \
    F(ZKRAC, logical) F(PTZ, logical) F(PTS, logical) F(TZ, number, 3) \
    F(ZUSTATEK, decimal, 16, 2) /* balance at the end period */ \
    F(MINULE, decimal, 16, 2)   /* balance at the end of the previous range */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// What the user chose for a statement of a non-profit or state-funded organisation.
struct NonprofitChoice {
    enum class Previous { None = 1, EndOfYear, SamePeriod };
    enum class Units { Crowns = 1, Thousands, WholeThousands };

    /// The year from its first month to the lowest current period of the books.
    static NonprofitChoice proposed(Kh& kh);

    int obdobi1 = 0;
    int obdobi2 = 0;
    bool rozvaha = false;
    bool zkraceny = false;
    Previous minule = Previous::None;
    Units castky = Units::Crowns;
    Date sestaveno;
};

/// A computed statement and what its layouts print beside the rows.
struct NonprofitStatement {
    MemoryRows rows; ///< NZ_VYSL1 or NZ_ROZV1, in row order; the short form holds only its own rows.
    bool rozvaha = false;
    bool zkraceny = false;
    bool with_previous = false; ///< The previous range was read.
    NonprofitChoice::Units castky = NonprofitChoice::Units::Crowns;
    int qqobd1 = 0, qqobd2 = 0; ///< The current range; a balance sheet's starts at the opening period.
    int qqsobd1 = 0, qqsobd2 = 0;
    QString textobd; ///< The head of the previous column.
    Date ke_dni;     ///< The last day of the end period.
    Date sestaveno;

    /// "vysledovka1", "vysledovka1m" or "rozvaha1".
    QString layout() const;
    /// The kind of the corrections dialog: "V1N", "V2N" or "R2N".
    QString correction_kind() const;
};

/// Computes the profit and loss statement or the balance sheet from the general ledger and the journal, with the
/// previous year's from the folder the firm names. Nothing when the tables could not be read; it has said why.
std::optional<NonprofitStatement> compute_nonprofit_statement(Kh& kh, const NonprofitDefinitions& definitions,
                                                              const NonprofitChoice& choice);

void print_nonprofit_statement(Kh& kh, const NonprofitStatement& statement);
/// Writes the rows' amounts to a spreadsheet file; true only when it was written.
bool export_nonprofit_statement(Kh& kh, const NonprofitStatement& statement, const QString& file);

}
