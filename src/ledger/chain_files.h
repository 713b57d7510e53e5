#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

#include <QStringList>

/// One invoice that a retail chain's file pays or offsets, and the invoice found for it.
namespace vorn::XFA_AHOLD {
// clang-format off
#define VORN_LIST(F) \
    F(SMER, text, 1)          /* "O" an issued invoice, "D" a received one */ \
    F(VS, long_number, 10)    /* variable symbol */ \
    F(DATUM, date)            /* as the file states it; empty when it has none */ \
    F(CASTKA, decimal, 14, 2) /* the invoice's amount as the file states it */ \
    F(ZAPOC, decimal, 14, 2)  /* paid or offset */ \
    F(PL_SKONTO, decimal, 14, 2) /* discount taken by the payer */ \
    F(IDFA, text, 11)         /* the invoice found; empty when none */ \
    F(ZBYFA, decimal, 14, 2)  /* its crowns still open; 0 when it is settled */ \
    F(AD1FA, text, 30)        /* its partner */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Kh;

/// The files by which retail chains settle many invoices at once, in the order the import menu offers them.
enum class ChainFile { AholdPayment, AholdOffset, TescoPayment, TescoOffset, ThirdChainPayment };

/// The captions of the import menu, in the order of ChainFile.
QStringList chain_file_captions();

/// What a chain's file says: one row per invoice line, in the file's order, and the pairing mark it proposes.
struct ChainFileContent {
    QString path;
    MemoryRows rows{XFA_AHOLD::columns};
    QString sparzn;
};

/// Reads the lines of a file of that kind. Without content, the message why its header does not fit.
struct ChainFileReading {
    std::optional<ChainFileContent> content;
    QString refusal;
};
ChainFileReading read_chain_lines(ChainFile kind, const QStringList& lines);

/// Asks for the file, reads it in windows-1250 and tells the user when it is none, empty or of another kind.
std::optional<ChainFileContent> nacti_soubor(Kh& kh, ChainFile kind);

// The rules by which the chains' texts read as numbers.
/// Blanks, a sign, digits, a decimal comma and decimals; it stops at anything else, and gives 0 without digits.
Decimal chain_number(const QString& text);
/// Points become commas and blanks go: both "1 234.50" and "1234,50" give 1234.50.
Decimal csv_amount(const QString& text);
/// A point becomes the comma and thousands' commas and blanks go: "12,345.67" gives 12345.67.
Decimal tesco_amount(const QString& text);
/// The last ten characters of the trimmed text, as a whole number.
qint64 last_ten_digits(const QString& text);

/// The first `count` fields of a line separated by ";", double quotes removed; none when it has fewer.
std::optional<QStringList> nacti_radek_csv(const QString& line, int count);

}
