#pragma once

#include "bank/statement_reader.h"
#include "dictionary/place.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
class Kh;
}

/// How the descriptions of one statement format are converted from UTF-8: a row for each two-byte form.
namespace vorn::CP_KOI8 {

// clang-format off
#define VORN_LIST(F) \
    F(KOI8_1, number, 3) /* first byte of a two-byte UTF-8 form */ \
    F(KOI8_2, number, 3) /* its second byte */ \
    F(CP1250, number, 3) /* windows-1250 code of the character */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

/// Shipped in the folder of tables that belong to no firm. The program only reads it.
inline constexpr TableDeclaration table{"CP_KOI8", "CP_KOI8", search_path, columns};

}

namespace vorn::bank {

/// The conversion of two-byte UTF-8 forms by the shipped table, which an installation may have amended; nothing where
/// an older installation has no such table, and the code page itself serves.
std::function<std::optional<int>(int first, int second)> shipped_conversion(Kh& kh);

/// The import list: one row for each movement read from a statement file.
namespace PLATBYD {
// clang-format off
#define VORN_LIST(F) \
    F(OBDPL, number, 6)        /* period of the bank account */ \
    F(CVUPL, number, 6)        /* statement number */ \
    F(CISPL, long_number, 10)  /* variable symbol */ \
    F(CASPL, decimal, 14, 2)   /* signed amount in the currency of the row */ \
    F(DATPL, date) \
    F(ADRPL, text, 20)         /* description */ \
    F(UCTPL, text, 23)         /* partner's account */ \
    F(SPEPL, long_number, 10)  /* specific symbol */ \
    F(ANUPL, number, 8)        /* ledger account of the bank account */ \
    F(STRPL, number, 3) \
    F(BANPL, text, 2)          /* code of the bank account */ \
    F(KONPL, number, 4)        /* constant symbol */ \
    F(CIZMPL, logical)         /* in a foreign currency */ \
    F(MENAPL, text, 4) \
    F(KURSPL, decimal, 14, 6)  /* crowns for the unit quantity of KURSMENA */ \
    F(KURSMENA, text, 4)       /* the currency whose rate was asked */ \
    F(VYBER, logical)          /* marked by the user */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One way of reading statements: a row of NASTIMP of the kind of bank statements.
struct ImportSetting {
    QString nazev;
    int format = 0;
    QString folder;
    /// The file takes the extension BAK once its statement is saved.
    bool rename = false;
};

/// The bank import settings in the order of the table; one named "není nastavený", of format 0, when there is none.
std::vector<ImportSetting> import_settings(Kh& kh);

/// A statement file read into an import list, looked over and corrected by the user, and saved into the bank book:
/// each movement becomes a bank item, which is paired in full with the open invoice of its symbol, or else posted by
/// the first pre-posting rule that fits it, or else left for posting later.
class StatementImport {
public:
    /// How the user confirms a rate: for a currency and a day, proposed as given.
    using AskRate = std::function<Decimal(const QString& currency, const Date& day, const Decimal& proposal)>;

    StatementImport(Kh& kh, AskRate ask_rate);

    /// Reads a file by the setting's format. The rows of accounts that the firm does not keep are left out. False,
    /// with the list unchanged, when the file is missing or cannot be read; the message names the file and its line.
    bool nahrat(const ImportSetting& setting, const QString& path);

    /// Saves every row of the list after asking, under the locks of the bank book, the invoices and the pairings, in
    /// one transaction; then renames the file when the setting wants it. The rows of a bank account that has meanwhile
    /// gone stay in the list and the file keeps its name. Under the locks, before anything is written, a statement
    /// that the bank book already holds (another station may have saved it meanwhile) is saved again only when the
    /// user wants it, and one that does not fit the book's numbering is refused. False when nothing was saved.
    bool ulozit();

    /// Whether the list holds rows of a reading; while it does, no other file is read.
    bool has_rows() const { return platbyd.record_count() > 0; }

    // The delete and mark choices of the list.
    void vymazat(const Row& row);
    void vymazat_oznacene();
    void oznacit_zaporne();
    void oznacit_kladne();
    void zrusit_oznaceni();

    /// What a save did, for the tests and the message after it.
    struct Outcome {
        int stored = 0;
        int paired = 0;
        int posted = 0;
        int kept = 0;
    };
    const Outcome& outcome() const { return outcome_; }

    MemoryRows platbyd{PLATBYD::columns};
    std::vector<ImportHeader> pomuct;

private:
    /// The accounts of the rows that are not the firm's.
    QString undated_movement(const std::vector<StatementRow>& rows) const;
    QStringList add_rows(const std::vector<StatementRow>& rows);
    bool refuse_other_accounts(const QStringList& accounts) const;
    bool fits_numbering(const std::vector<Row>& rows) const;
    bool may_save_again(const std::vector<Row>& rows) const;
    void add(const ImportItem& item);
    std::vector<Row> rows() const;
    Decimal vrat_kurs(const QString& currency, const Date& day);
    void rename_file() const;
    void mark(const std::function<bool(const Row&)>& which, bool marked);

    Kh& kh_;
    AskRate ask_rate_;
    QString path_;
    bool mazat_ = false;
    std::map<std::pair<QString, Date>, Decimal> m_kursy_;
    Outcome outcome_;
};

}
