#pragma once

#include "posting/hlaknif.h"

/// One operation of a document: its journal lines of one period, one identity and one counter document.
namespace vorn::OPRUCTS {
// clang-format off
#define VORN_LIST(F) \
    F(OBDOBI, number, 6) \
    F(ID_OPERACE, text, 11) /* empty for the new movement, and for lines stored without one */ \
    F(STYP, text, 2) \
    F(SID, text, 11) \
    F(STEXT, text, 30)      /* what the list shows */ \
    F(SZAMK, logical)       /* its period is booked, so nothing may change */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

/// Which journal lines of a document are meant.
enum class JournalView {
    Own,   ///< Those that it produced.
    Saldo, ///< Of an invoice: those of the payments, offsets and write-offs that settled it.
};

/// Shows and rewrites the journal lines of one document, operation by operation. It changes only the journal: the
/// document's remainder and its pairings stay as they are.
class PostingCorrection {
public:
    /// `document_id` names a cash document, a bank item or an invoice of the book.
    PostingCorrection(Kh& kh, const QString& document_id, JournalView view);

    /// Gathers the operations, and last a new movement. False when there is nothing to show; the user is told why.
    bool vyber_pohyby();
    /// Loads the lines of a row of `operations` into `doklad`, dropping any edits.
    void nacti_doklad(RecordNumber operation);
    /// Of the loaded operation.
    bool is_locked() const;
    /// Rewrites the loaded operation from `doklad`, which has passed its check, and loads it again.
    bool uloz();

    /// The side on which the document's own account stands.
    Side own_side() const;

    MemoryRows operations{OPRUCTS::columns};
    Doklad doklad;

private:
    /// The fields of a journal line that name this document, and those that name the other one.
    struct Ends {
        Field<QString> own_id;
        Field<QString> other_type;
        Field<QString> other_id;
    };

    bool agrees_to_first_posting() const;
    QString label(const QString& other_type, const QString& other_id, const QString& operation_id) const;
    std::vector<Row> lines_of(const Row& operation) const;
    Operation header_of(const Row& operation) const;
    Row journal_line(const Hlaknif& journal, const Row& edited) const;

    Kh& kh_;
    JournalView view_;
    Ends ends_;
    std::optional<Row> document_;
    RecordNumber loaded_ = 0;
    std::vector<Row> loaded_lines_;
};

}
