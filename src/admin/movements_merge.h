#pragma once

// The parts of the merge of what another installation has recorded into this firm, which its files share: the tables,
// what the merge found and took, and the steps of each register.

#include "admin/installation_transfer.h"
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "ledger/offsets.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "posting/books_audit.h"
#include "posting/currency.h"
#include "posting/pla_fa.h"
#include "posting/remainder.h"

#include <set>
#include <unordered_map>

namespace vorn {
namespace movements_merge {

/// The tables of the merge, in the order in which they are opened; the first five are held exclusively.
inline const TableDeclaration* const merged_tables[] = {
    &DOD::table,     &DODN::table,     &OPERACE::table,  &HLAKNIF::table,  &PLAFA::table,   &POKL::table,
    &UCTYB::table,   &DRUFAKT::table,  &DRUDOKL::table,  &POKLADNA::table, &PLATBY::table,  &FAKTURY::table,
    &ZAPOCTY::table, &ZAPOC_FA::table, &IDOKLADY::table, &KNIHA::table,    &DANE_ID::table,
};
constexpr int held_exclusively = 5;
/// Every merged document has its identity under this name.
constexpr auto identity = fields::text("ID", 11);

}

/// What this firm took from other installations: each document by its identity there and the identity that it has
/// here, which differ where the identity there named another document here. A later package finds its documents by
/// it, whatever changed in them there meanwhile, and tells what it brought from what this firm recorded in the same
/// registers. Rows are only added; a later one for the same document stands, and a row holds for good, whatever the
/// later packages of its branch hold. Each row names the installation and unit that sent it, which tell one branch's
/// rows from another's; a memory made before it did lacks the field, and its rows are of the branch that merged last.
/// A row written before the unit was known by its identity names its folder, and is that unit's.
namespace IMP_ID {

// clang-format off
#define VORN_LIST(F) \
    F(TABULKA, text, 10)     /* table of the document */ \
    F(ID_POB, text, 11)      /* its identity in the other installation */ \
    F(ID, text, 11)          /* its identity here */ \
    F(POBOCKA, text, 40)     /* of an older memory: the desks and bank accounts of the package, no longer written */ \
    F(ODESILATEL, text, 100) /* the installation and unit that sent it, as TransferSender::key */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_POB, ID};
inline constexpr TableDeclaration table{"IMP_ID", "IMP_ID", firm_folder, columns, tags};

}

namespace movements_merge {

/// A document taken in this run, or an invoice whose remainder a taken pairing lowered.
struct Taken {
    QChar type;
    QString kind;
    int period = 0;
    bool saldo = false;
};

/// A table's rows by their identity, kept as the merge adds to them.
class ById {
public:
    explicit ById(Table& table, const AnyField& id = identity) : table_(table), id_(id) {
        table.scan([&](const Row& row) { numbers_[row.value(id_).to_text()] = row.number(); });
    }
    std::optional<Row> find(const QString& identity) const {
        const auto found = numbers_.find(identity);
        return found == numbers_.end() ? std::nullopt : std::optional(table_.read(found->second));
    }
    bool contains(const QString& identity) const { return numbers_.contains(identity); }
    Row append(const Row& source) {
        Row added = table_.append(table_.blank().copy_from(source));
        numbers_[added.value(id_).to_text()] = added.number();
        return added;
    }
    Table& table() const { return table_; }

private:
    Table& table_;
    AnyField id_;
    std::unordered_map<QString, RecordNumber> numbers_;
};

/// An identity that an installation drew, the kind, "_" or its space and the counter's digits, by the last eight
/// digits, which come from the clock; one drawn by a merge, or of another form, gives nothing. Only the inference for
/// packages that record nothing of what is shared goes by it, and it holds only while the clocks agree.
inline QString drawn_order(const QString& identity) {
    return identity.size() == 11 && identity[1] != u'$' ? identity.mid(3) : QString();
}

inline QString statement_text(const Row& item) {
    const int cvupl = item[PLATBY::CVUPL];
    return QString::number(cvupl / 1000).rightJustified(3) + '/' + QString::number(cvupl % 1000).rightJustified(3, '0');
}

/// The fields of a document present in both installations whose change the user is told of.
using Fields = std::initializer_list<const char*>;
inline const Fields cash_compared = {"DATPO", "OBDPO",  "CASPOP", "CASPOV", "NAZPO",  "CISPO", "NAZ2PO",
                                     "DDDPO", "CASPO0", "CASPO1", "CASPO2", "DANPO1", "DANPO2"};
inline const Fields bank_compared = {"DATPL",  "OBDPL",  "CASPL",  "ADRPL",  "CISPL", "DDDPL",
                                     "CASPL0", "CASPL1", "CASPL2", "DANPL1", "DANPL2"};
inline const Fields invoice_compared = {"PRIFA", "DATFA",  "DUZPFA", "OBDFA",  "CASFA",  "AD1FA", "AD2FA",
                                        "DDDFA", "CASFA0", "CASFA1", "CASFA2", "DANFA1", "DANFA2"};

/// An offset's own fields, which count where the offset is agreed here and so not taken again.
inline const Fields offset_compared = {"ZCISLO", "ZDATUM", "ZCFM1", "ZCFM2", "ZUCTD", "DRUH", "KE_DNI"};
/// An other document's own fields; its designation is taken.
inline const Fields other_document_compared = {"DOKLAD", "DAT", "DATUSKUT", "OBDOBI", "OBRAT"};

/// A document's postings in its book, as a change of them is found.
struct Posted {
    std::multiset<QString> own;
    std::set<QString> settling;
    bool operator==(const Posted&) const = default;
};
struct PostedBook {
    std::map<QString, Posted> here;
    std::map<QString, Posted> there;
};

/// An amount in crowns as the merge's boxes write it: "33 600,00 Kč".
inline QString crowns(const Decimal& amount) {
    return format(amount, "999 999 999.99").trimmed() + " Kč";
}

inline bool differs(const Row& local, const Row& source, std::initializer_list<const char*> fields) {
    return std::ranges::any_of(fields, [&](const char* field) { return local.value(field) != source.value(field); });
}

/// What the package and this firm record of the documents that they hold in common.
struct Records {
    /// The documents that both held when one was made from the other's backup, or both from a third's; nothing when
    /// neither record links them, as with a package or backup of an earlier version.
    std::optional<QSet<QString>> shared;
    /// Whether the package carries its record, as every package of this version does: then what it tells of the
    /// documents that it deleted is all there is.
    bool package_recorded = false;
    /// The documents whose deleted rows the branch removed for good.
    QSet<QString> packed_out;
};

/// One merge of a package: what it found before it takes anything, and what it took. Each register's merge, the
/// identities, the audit and the words lie in files of their own.
class Merge {
public:
    /// `sender` is the key of the installation and unit that made the package, empty when it names none; `former` the
    /// key under which an earlier version remembered that unit, by its folder.
    Merge(Kh& kh, std::vector<Table*> local, std::vector<Table*> source, const QString& sender,
          const QString& former = {}, Records records = {});

    /// The firm of the package when it is another firm than this one: its name, company and VAT numbers.
    std::optional<QString> other_firm() const;

    /// A package of a firm of another fiscal year than this one's, a branch's folder of the year before or after: its
    /// documents posted outside this firm's year, as of_other_year names them; nothing where the years agree. It is
    /// refused before anything is asked.
    QStringList of_another_years_firm() const;

    /// Their documents that this firm remembers taking from the branch under one identity, while the package holds
    /// another document of that register and number and not the one taken: two installations send under one identity,
    /// one a copy of the other. One such pair of each table.
    QStringList forked() const;

    /// Their documents, to be taken now, that are the same by their register, number, partner, date and amount as one
    /// that this firm took from another installation: each as the user knows it, with the one here.
    const QStringList& same_as_taken() const { return same_lines_; }
    /// Decides, as the user answered, whether those documents are the ones here or others of their own, and then finds
    /// what the merge has to leave out. Before `run`.
    void settle(bool same_as_taken);

    /// The invoices of earlier years that the other installation no longer has, for the user to drop.
    std::vector<Row> settled_elsewhere() const;

    MergeCounts run(const std::vector<Row>& dropped);

    /// A fault of the books with each identity in it replaced by the document as the user knows it.
    QString in_words(QString fault) const;

    /// A package older than one taken before lacks documents of the branch's desks, accounts, invoice kinds and kinds
    /// of other documents that an earlier package brought, numbered beyond where its registers or series stood: one
    /// such document of each register. Documents that this firm recorded in those registers itself do not count; before
    /// this firm remembered what it took, every cash document and bank item does.
    QStringList newer_here() const;

    /// Whether the package holds a document of the registers taken here that is not here: a package that lacks
    /// documents here and brings others is not an older one, but of another installation under the same identity.
    bool brings_new() const;

    /// The invoices and other documents of newer_here, by the series of their kinds.
    void newer_documents_here(QStringList& found) const;

    /// The desks and bank accounts of the package that hold documents here taken from another branch: their settings
    /// from this package would overwrite that branch's balances and numbers.
    QStringList registers_of_another_branch() const;

    /// The desks, bank accounts, invoice kinds and kinds of other documents of the package that hold documents and
    /// whose import is not allowed here, or that are not here: each as the user knows it, "pokladna P1".
    QStringList not_importable() const;

    /// Those of not_importable through which the package pays the invoices that it brings: without those payments the
    /// invoices here would keep open what the branch has paid.
    QStringList not_importable_payers() const;

    /// The documents here that stood for theirs although they differ: what the user is told when the package is
    /// refused.
    const QStringList& matched() const { return matched_; }

    /// What the user is told once the merge is stored.
    const QStringList& messages() const { return messages_; }

    /// The documents taken whose postings lie in another year than this firm's, by the period of each.
    const QStringList& of_other_year() const { return other_year_; }

    /// What the books check cannot see, since each operation still balances: the invoices taken or paid in this run
    /// whose postings disagree with their amount or remainder, and the payments taken whose pairings disagree with what
    /// they posted. Each names its document as the user knows it.
    QStringList disagreements();

private:
    Table& local(const TableDeclaration& table) const { return *local_[index_of(table)]; }
    /// This firm's memory of what it took, which follows its merged tables.
    Table& remembered() const { return *local_.at(std::size(merged_tables)); }
    Table& source(const TableDeclaration& table) const { return *source_[index_of(table)]; }
    static int index_of(const TableDeclaration& table) {
        return int(std::ranges::find(merged_tables, &table) - std::begin(merged_tables));
    }

    // The tables, the registers and the documents as the user knows them (movements_merge_words.cpp).

    /// Their rows of the registers that are importable here.
    std::vector<Row> registers_of(const TableDeclaration& registers, const Field<QString>& code) const;

    /// A document here as the user knows it, or the document whose postings an operation holds; empty when there is
    /// none.
    QString known_as(const QString& id) const;

    /// The document whose postings a line holds, or the invoice that it settles.
    QString posted_named(const Row& line) const;

    QString line_named(const Row& line) const { return "zaúčtování: " + posted_named(line); }

    QString document_named(const QString& id) const;

    std::set<QString> importable(const TableDeclaration& registers, const Field<QString>& code) const;

    /// A register's settings come from the other installation, which keeps its books.
    void overwrite_registers(const TableDeclaration& registers, const Field<QString>& code);

    // Identities: which of their documents stand for which here, and what this firm remembers of them.

    /// A document of theirs may bear the identity of another document here: one drawn by an earlier version, whose
    /// identities came from the clock alone, or one that another program gave. A document that the records name as
    /// held by both is the same document. Another is taken under an identity of its
    /// own, and whatever of theirs names it is renamed with it. A later package finds the copy by what this firm
    /// remembers of it, so long as it is still of the same place and number; one taken before this firm remembered what
    /// it took, by its place in its register and number, among the documents here that the other installation does not
    /// know by their identity and that stand for none of its others.
    void find_collisions();

    /// Where this firm and a package that records nothing of what they share part, before this firm remembers
    /// anything: the first identity, in the order drawn, of a document that one of them holds and the other does not
    /// hold in its place. Up to there both hold the same documents, the ones from before a branch was made from the
    /// other's backup, or copies of an earlier merge; a document here drawn after it that bears the identity and place
    /// of one of theirs is its own. This holds only while the two installations' clocks agree, and is what an earlier
    /// version's backups and packages leave to go by.
    QString where_they_part() const;

    /// Their document that an earlier package brought and this one lacks, which the branch deleted: it stays in their
    /// table as a deleted row, or, once the branch packed its tables, the package lists it among those packed out. A
    /// package of an earlier version lists none: there an other document counts as deleted once the package holds a
    /// document drawn after it, since a branch of that version deletes only other documents.
    bool deleted_there(const TableDeclaration& table, const QString& theirs) const;

    /// An identity for their document or operation that no installation draws, so that no later package of theirs
    /// can bring it, and that names nothing here.
    QString fresh_identity(IdKind kind, const Table& table, const std::set<QString>& avoided);

    /// What this firm remembers, each row by the branch that sent it. A row that names none is of the branch that
    /// merged last: the last one that a row names or, before any did, the package's. A package that names no sender
    /// is of the branch that merged last too.
    void read_memory();
    /// Whether a memory row of this sender is another branch's than the package's; not when either is unknown.
    bool of_another_branch(const QString& sender) const;

    /// Each document of theirs that is here now, under whichever identity, is remembered for the packages to come.
    void remember();

    /// The operation under which a line or pairing of theirs taken now is stored. One whose identity this firm gives to
    /// an operation of its own is taken under a new identity, so that cancelling either never takes the other's lines.
    QString operation_for(const QString& theirs);

    /// Their row with the identities that were renamed here.
    Row renamed(Row row) const;

    // What is left out of a package, and why.

    /// A payment or an offset of theirs that pays an invoice which this firm neither has nor takes now would post
    /// against an invoice that is not here. It is left out whole, with its lines and pairings, and a later package
    /// brings it once the invoice is here.
    void find_unpayable();

    /// What the user is told of a payment left out, named as in its register.
    void tell_left_out(const QString& payment, const QString& named, const QString& also = {});

    /// A register's balance from the other installation holds the movements left out here.
    void lower_balances(const TableDeclaration& registers, const Field<QString>& code, const Field<Decimal>& crowns,
                        const Field<Decimal>& currency);

    void withhold(const TableDeclaration& registers, const QString& code, const Amounts& amount);

    /// Whether their document, which this firm took earlier, differs from it here where the merge does not take it:
    /// nothing when it does not, else what the line that names it adds. Its own fields count and its postings,
    /// unless the merge takes them: every line of its own, and a line that settles an invoice by where it posts. Every
    /// kind of document is held against the one here by this.
    std::optional<QString> changed(const TableDeclaration& documents, const Row& mine, const Row& theirs,
                                   bool fields_taken = false, bool postings_taken = false);

    void report_changes(const QString& heading, const QString& changes);

    static QString cash_named(const Row& document) {
        return document[POKLADNA::OZNPO] + "-" + QString::number(document[POKLADNA::CVUPO]);
    }

    /// A cash document is left out whole with its parts, and so is every later document of its desk, whose balance
    /// before it counts the one left out.
    std::set<QString> cash_left_out(const std::set<QString>& desks);

    // Each register's merge, in the order of a run.

    void cash();

    void bank();

    void invoices();

    /// Invoices paid off in the previous year: one that still has postings keeps them and loses only its opening
    /// remainder.
    void drop(const std::vector<Row>& dropped);

    void offsets();

    /// An offset deleted there keeps its rows and is marked booked, but it books nothing and holds no invoice: here too
    /// its invoices are let go, unless this firm agreed or booked it meanwhile.
    void deleted_there(const Row& theirs);

    static QString invoice_named(const Row& invoice) {
        return "faktura " + invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA]) + " " +
               invoice[FAKTURY::AD1FA].trimmed();
    }

    // The audit before the merge is stored.

    /// Debits less credits of the lines on the account.
    static Decimal net(const std::vector<Row>& lines, int account, const std::function<bool(const Row&)>& counts);

    /// An invoice of this year, posted, keeps on its account what its amount less its pairings leaves open.
    void check_invoice(const QString& id, QStringList& found);

    /// The operation of a pairing posts on the invoice's account what the invoice lost, and on the payment's account
    /// what the payment gave.
    void check_pairing(const Row& pairing, QStringList& found);

    static int period_of(const Date& date) { return date.is_empty() ? 0 : date.year() * 100 + date.month(); }

    bool is_new_invoice(const QString& id) const { return new_invoices_.contains(id); }

    // The pairings and the journal.

    /// The payment's own fields of the last payment of an invoice.
    void mark_last_payment(Row& invoice, const Row& pairing);

    QString payment_named(const Row& pairing);

    /// A payment or an offset here by its register and number, with its text and date.
    QString payment_described(const QString& id) const;

    /// What the user is told of posting what is left on a payment or an offset whose postings lie in a period that
    /// this firm has closed: empty when they do not.
    QString posting_in_closed_period(const QString& id, const Row& invoice) const;

    void pairings();

    /// A payment or an offset is a fact, and is taken whole; but the head office may have paid the invoice meanwhile,
    /// and the branch could not know. It is paired only with what the invoice has still open, its lines of the
    /// pairing are taken for that part, and the rest stays on the payment, unpaired, for the user to post.
    Row within_open(const Row& their_row, Row pairing, const Row& invoice);

    bool takes_line(const Row& line) const;

    void journal();

    /// A line of a period that this firm has closed comes locked, as the closing left the period; one of another year
    /// than this firm's has no place in its books.
    void check_period(Row& line);

    void other_documents();

    Kh& kh_;
    Records records_;
    std::vector<Table*> local_;
    std::vector<Table*> source_;
    MergeCounts counts_;
    std::optional<ById> cash_documents_;
    std::optional<ById> bank_items_;
    std::optional<ById> invoices_;
    std::optional<ById> offsets_;
    std::optional<ById> other_documents_;
    std::optional<ById> their_operations_;
    /// The identities of their documents and operations, which no identity given here may take, and the one of them
    /// drawn last.
    std::set<QString> their_identities_;
    QString drawn_last_;
    /// The operations that this firm had before the merge.
    std::set<QString> operations_here_;
    /// Their operations that are taken under another identity.
    std::map<QString, QString> operations_renamed_;
    /// What was taken under a new identity, one line each.
    QStringList renamed_lines_;
    QStringList matched_;
    std::map<QString, Taken> taken_;
    std::set<QString> new_invoices_;
    std::set<QString> lowered_;
    /// Their identities that are another document's here, and the identities under which they are taken.
    std::map<QString, QString> renamed_;
    /// What earlier merges took, by table: the identity here of each document by its identity there.
    std::map<QString, std::map<QString, QString>> remembered_;
    /// The installation and unit of the package, those of the memory rows that name none, whether this firm
    /// remembers anything taken, and the documents here that it took from other branches.
    QString sender_;
    QString former_sender_;
    QString unsigned_sender_;
    bool remembers_ = false;
    std::set<QString> others_taken_;
    /// Their documents that are the same as one taken from another branch, with the identity of that one, and how the
    /// user is told of them.
    std::map<QString, QString> same_as_taken_;
    QStringList same_lines_;
    /// Their documents taken under a new identity, with how the user is told of each.
    std::map<QString, QString> fresh_lines_;
    /// Their documents of the registers taken, by table.
    std::map<const TableDeclaration*, std::vector<QString>> merged_;
    /// Their payments and offsets that are not taken, with the invoice that is not here; empty for a document left out
    /// with another.
    std::map<QString, QString> left_out_;
    /// What the movements left out add to the balance of their register, by table and code.
    std::map<QString, Amounts> withheld_;
    QStringList messages_;
    /// The pairings of invoices taken in this run with the payments taken in it.
    std::vector<Row> taken_pairings_;
    /// Their operations of the pairings not taken in this run, as the invoice here had nothing open for them. This firm
    /// remembers them under the pairings' table: a later package that pairs the payment so again brings no change,
    /// while a pairing that the branch made after the payment was taken is listed.
    std::vector<QString> left_out_pairings_;
    /// The documents taken whose postings lie in a period closed here, and those of another year.
    QStringList closed_;
    QStringList other_year_;
    /// Their journal lines taken with an amount and no account, which no journal takes.
    QStringList unaccounted_;
    /// The postings of every document here before the merge and in the package, by book.
    std::map<const TableDeclaration*, std::optional<PostedBook>> postings_;
    /// Their journal lines of pairings taken for a part only, by record, with the amounts taken.
    std::map<RecordNumber, Row> scaled_lines_;
};

/// A table of the package that cannot be read: it came damaged or incomplete, and waiting will not mend it.
class DamagedPackage : public std::runtime_error {
public:
    DamagedPackage(const QString& folder, const FileError& error)
        : std::runtime_error(error.what()), folder_(folder), error_(error) {}

    /// Whether the file lies in the package's folder, rather than in this firm.
    static bool is_of(const QString& folder, const FileError& error);
    QString text() const;

private:
    QString folder_;
    FileError error_;
};

/// A table of this firm that cannot be read: the merge would leave it worse, and waiting will not mend it.
class DamagedHere : public std::runtime_error {
public:
    explicit DamagedHere(const FileError& error) : std::runtime_error(error.what()), error_(error) {}

    QString text() const;

private:
    FileError error_;
};

// What the user is told when a package is refused, of the documents as the user knows them, and what was taken.
QString older_package(const QStringList& newer_here);
/// A package that lacks documents here and brings others: of another installation under the same identity, or of a
/// branch that went back to an older backup of its own.
QString parted_package(const QStringList& newer_here);
/// A firm as the user tells it from another: its name, company number and VAT number.
QString firm_named(const Row& dod);
QString of_another_firm(const Row& dod, const QString& theirs);
QString forked_package(const QStringList& pairs);
QString same_as_taken_question(const QStringList& documents);
QString registers_of_another_branch(const QStringList& registers);
QString unreadable_sender(const QString& folder);
QString of_other_year(const Row& dod, const QStringList& documents);
QString disagreeing_package(const QStringList& faults);
QString drop_question(const Row& invoice);
QString taken_counts(const MergeCounts& counts);
/// Where the import of those registers is allowed, by the switch of each kind.
QString where_to_allow(const QStringList& registers);
QString nothing_importable(const QStringList& registers);
QString paid_through_not_importable(const QStringList& registers, const QStringList& faults);

}
}
