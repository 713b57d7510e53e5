#pragma once

#include "dictionary/doklad.h"
#include "platform/xbase/memory_rows.h"
#include "posting/kontrola.h"

/// What a posting line has besides its stored fields while it is being worked on.
namespace vorn::DOKLAD {
inline constexpr auto ZAMK = fields::logical("ZAMK");      ///< The document's own line, or a locked journal line.
inline constexpr auto PRECN = fields::integer("PRECN");    ///< The record that it was loaded from; 0 for a new line.
inline constexpr auto ANAZEV = fields::text("ANAZEV", 30); ///< The account's name.
inline constexpr auto PAP_ZKR = fields::text("PAP_ZKR", 10);

inline constexpr AnyField line_columns[] = {UCET,   STR,  ZAK,   MD,     DAL,    POZN,   SPARZN,
                                            SPARID, ZAMK, PRECN, ANAZEV, PAP_ID, PAP_ZKR};
}

namespace vorn {

enum class Side { Md, Dal };

// These serve any row with the fields of a posting line: of a Doklad, of the journal, of a staged invoice.
Assignment assignment_of(const Row& line);
void assign(Row& line, const Assignment& assignment);
/// A line without an amount is never checked and never written.
bool has_amount(const Row& line);

/// The posting lines of one document on their way to the journal: proposed by the document, corrected by the user,
/// and checked. Amounts may be negative, and then stay on their own side.
class Doklad {
public:
    explicit Doklad(Kh& kh) : kh_(kh) {}

    /// Removes all lines.
    void zap();
    /// Adds a line under the cost-centre and job rule, rounded to hellers; nothing when both amounts are 0.
    void pridej_radek(const Assignment& assignment, const Decimal& md, const Decimal& dal, const QString& sparzn = {});
    void pridej_radek(const Assignment& assignment, Side side, const Decimal& amount, const QString& sparzn = {});
    /// Adds the line on the document's own account, which is shown locked.
    void add_own_line(const Assignment& assignment, Side side, const Decimal& amount, const QString& sparzn = {});
    /// Adds the line that makes the two sides equal, opposite the first line.
    void pridej_rozdil(const Assignment& assignment = {});
    /// Adds a line as it is stored elsewhere, without applying any rule, and returns it for marking.
    Row add_stored_line(const Row& stored);
    /// Replaces the lines by all that the journal holds of a document.
    void load_from_journal(const QString& document_id);

    /// Checks every line, correcting its centre and job, and then the balance.
    bool zkontroluj();
    const QString& kontrola_chyba() const { return kontrola_chyba_; }
    /// After a failed check, the line to correct: the faulty one, or the first empty one. 0 when there is none.
    RecordNumber line_to_correct() const { return line_to_correct_; }

    Decimal suma_md() const { return lines.sum(DOKLAD::MD); }
    Decimal suma_dal() const { return lines.sum(DOKLAD::DAL); }
    Decimal rozdil() const { return suma_md() - suma_dal(); }
    /// The side of the first line.
    Side strana() const;
    /// The amount that makes the two sides equal when it is added to this one.
    Decimal missing_on(Side side) const { return side == Side::Dal ? rozdil() : -rozdil(); }
    bool has_amounts() const { return lines.first(has_amount).has_value(); }

    MemoryRows lines{line_schema()};

private:
    /// One for every document, made once: a bank statement makes a document for each of its items.
    static SchemaPointer line_schema();

    Kh& kh_;
    QString kontrola_chyba_;
    RecordNumber line_to_correct_ = 0;
};

constexpr Side opposite(Side side) {
    return side == Side::Md ? Side::Dal : Side::Md;
}

constexpr const Field<Decimal>& amount_field(Side side) {
    return side == Side::Md ? DOKLAD::MD : DOKLAD::DAL;
}

}
