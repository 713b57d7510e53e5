#pragma once

#include "frame/verdict.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

/// A cash book of a workbook as it will be saved: one row for each movement of the sheet.
namespace vorn::IPOKL1 {
// clang-format off
#define VORN_LIST(F) \
    F(OZNPO, text, 2) \
    F(CVUPO, long_number, 10)   /* the number the document will get */ \
    F(IRADEK, long_number, 10)  /* the row's number in the sheet's own numbering */ \
    F(RRADEK, number, 5)        /* how far the desk's numbering departs from the sheet's */ \
    F(TYPPO, text, 1) \
    F(CASPOP, decimal, 14, 2) \
    F(CASPOV, decimal, 14, 2) \
    F(DATPO, date) \
    F(NAZPO, text, 30) \
    F(NAZ2PO, text, 30)         /* with the reference behind it */ \
    F(CISPO, long_number, 10)   /* variable symbol */ \
    F(CASPOZ, decimal, 14, 2)   /* the desk's balance before the row */ \
    F(CASPOK, decimal, 14, 2)   /* and after it */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Kh;
class Transaction;

/// Reads a cash book kept in a workbook into a preview of the chosen desk's documents, numbered and balanced as they
/// will be, and saves them as unposted cash documents for the deferred posting.
class SheetImport {
public:
    static constexpr int longest_sheet = 3000;
    static constexpr int columns_read = 15;
    static constexpr int longest_cell = 20;

    explicit SheetImport(Kh& kh);

    /// Lets the user choose a workbook and puts its rows in place of the preview. False, with the preview as it was,
    /// when no workbook was chosen or it could not be read; the user has been told why.
    bool nahled(const QString& desk);
    /// Builds the preview from the first sheet's cells, as the workbook holds them.
    void fill_preview(const QString& desk, const std::vector<std::vector<Value>>& cells);

    enum class Saved {
        Done,      ///< Every row is saved; the window closes.
        Refused,   ///< Nothing is saved and the window stays, for another choice.
        Abandoned, ///< Nothing is saved because the desk is in use; the window closes.
    };
    Saved ulozit(const QString& desk);

    /// The desk's period, or the firm's cash period before a desk is chosen.
    int obdobi() const { return obdobi_; }
    /// The cells of a sheet as the texts that the import reads.
    static std::vector<QStringList> as_texts(const std::vector<std::vector<Value>>& cells);
    /// How many rows below the longest sheet the import leaves that it would read without that limit; 0 when it ends
    /// within the limit.
    static int rows_left(const Sheet& sheet);
    /// What the user is told of the rows left.
    static QString left_notice(int left);

    MemoryRows preview{IPOKL1::columns};

private:
    /// Inside the import's transaction: stores the documents, and answers the words of the first refusal.
    Verdict write(Transaction& transaction, const QString& desk, const std::vector<Row>& rows);

    Kh& kh_;
    int obdobi_;
};

}
