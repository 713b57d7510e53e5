// The merge of what another installation has recorded into this firm, by record identity.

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

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <deque>
#include <set>
#include <unordered_map>

namespace vorn {
namespace {

/// The tables of the merge, in the order in which they are opened; the first five are held exclusively.
const TableDeclaration* const merged_tables[] = {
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
/// registers. Rows are only added; a later one for the same document stands.
namespace IMP_ID {

// clang-format off
#define VORN_LIST(F) \
    F(TABULKA, text, 10) /* table of the document */ \
    F(ID_POB, text, 11)  /* its identity in the other installation */ \
    F(ID, text, 11)      /* its identity here */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr AnyField tags[] = {ID_POB, ID};
inline constexpr TableDeclaration table{"IMP_ID", "IMP_ID", firm_folder, columns, tags};

}

namespace {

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

QString statement_text(const Row& item) {
    const int cvupl = item[PLATBY::CVUPL];
    return QString::number(cvupl / 1000).rightJustified(3) + '/' + QString::number(cvupl % 1000).rightJustified(3, '0');
}

/// The fields of a document present in both installations whose change the user is told of.
using Fields = std::initializer_list<const char*>;
const Fields cash_compared = {"DATPO", "OBDPO",  "CASPOP", "CASPOV", "NAZPO",  "CISPO", "NAZ2PO",
                              "DDDPO", "CASPO0", "CASPO1", "CASPO2", "DANPO1", "DANPO2"};
const Fields bank_compared = {"DATPL",  "OBDPL",  "CASPL",  "ADRPL",  "CISPL", "DDDPL",
                              "CASPL0", "CASPL1", "CASPL2", "DANPL1", "DANPL2"};
const Fields invoice_compared = {"PRIFA", "DATFA",  "DUZPFA", "OBDFA",  "CASFA",  "AD1FA", "AD2FA",
                                 "DDDFA", "CASFA0", "CASFA1", "CASFA2", "DANFA1", "DANFA2"};

bool differs(const Row& local, const Row& source, std::initializer_list<const char*> fields) {
    return std::ranges::any_of(fields, [&](const char* field) { return local.value(field) != source.value(field); });
}

class Merge {
public:
    Merge(Kh& kh, std::vector<Table*> local, std::vector<Table*> source)
        : kh_(kh), local_(std::move(local)), source_(std::move(source)) {
        cash_documents_.emplace(this->local(POKLADNA::table));
        bank_items_.emplace(this->local(PLATBY::table));
        invoices_.emplace(this->local(FAKTURY::table));
        offsets_.emplace(this->local(ZAPOCTY::table));
        other_documents_.emplace(this->local(IDOKLADY::table));
        their_operations_.emplace(this->source(OPERACE::table));
        this->local(OPERACE::table).scan([&](const Row& row) { operations_here_.insert(row[OPERACE::ID]); });
        for (const TableDeclaration* table :
             {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &ZAPOCTY::table, &IDOKLADY::table, &OPERACE::table})
            this->source(*table).scan([&](const Row& row) { their_identities_.insert(row.value("ID").to_text()); });
        remembered().scan([&](const Row& row) {
            remembered_[row[IMP_ID::TABULKA].trimmed()][row[IMP_ID::ID_POB]] = row[IMP_ID::ID];
        });
        find_collisions();
        find_unpayable();
    }

    /// The invoices of earlier years that the other installation no longer has, for the user to drop.
    std::vector<Row> settled_elsewhere() const {
        std::set<QString> theirs;
        source(FAKTURY::table).scan([&](const Row& row) { theirs.insert(renamed(row)[FAKTURY::ID]); });
        const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
        return local(FAKTURY::table).rows([&](const Row& invoice) {
            return invoice[FAKTURY::OBDFA] < kh_.firm().urok1 && kinds.contains(invoice[FAKTURY::DRUFA].trimmed()) &&
                   !theirs.contains(invoice[FAKTURY::ID]);
        });
    }

    MergeCounts run(const std::vector<Row>& dropped) {
        cash();
        bank();
        invoices();
        drop(dropped);
        offsets();
        pairings();
        journal();
        other_documents();
        remember();
        if (!closed_.isEmpty())
            messages_ << "Tyto doklady z pobočky patří do období, které je zde uzavřeno. Byly nahrány a jejich "
                         "zaúčtování je uzamčeno jako celé období:\n" +
                             closed_.join('\n');
        if (!renamed_lines_.isEmpty())
            messages_.prepend("Tyto doklady mají ID, které zde už má jiný doklad, a byly převzaty pod novým ID:\n" +
                              renamed_lines_.join('\n'));
        return counts_;
    }

    /// A fault of the books with each identity in it replaced by the document as the user knows it.
    QString in_words(QString fault) const {
        static const QRegularExpression identities("\\b[A-Z]_[0-9A-Z]{9}\\b");
        QStringList found;
        for (auto match = identities.globalMatch(fault); match.hasNext();)
            found << match.next().captured();
        for (const QString& id : found)
            if (const QString name = known_as(id); !name.isEmpty())
                fault.replace(id, "(" + name + ")");
        return fault;
    }

    /// A package older than one taken before lacks documents of the branch's desks and accounts that an earlier package
    /// brought, numbered beyond where its registers stood: one such document of each register. Documents that this firm
    /// recorded in those registers itself do not count; before this firm remembered what it took, every one does.
    QStringList newer_here() const {
        QStringList found;
        const auto brought = [this](const TableDeclaration& table) {
            std::optional<std::set<QString>> ids;
            if (const auto taken = remembered_.find(table.alias); taken != remembered_.end()) {
                ids.emplace();
                for (const auto& [theirs, here] : taken->second)
                    ids->insert(here);
            }
            return ids;
        };
        const auto cash_brought = brought(POKLADNA::table);
        const auto bank_brought = brought(PLATBY::table);
        std::map<QString, Row> desks;
        for (const Row& desk : registers_of(POKL::table, POKL::DRUPO))
            desks.emplace(desk[POKL::DRUPO].trimmed(), desk);
        std::set<QString> told;
        local(POKLADNA::table).scan([&](const Row& row) {
            const QString desk = row[POKLADNA::OZNPO].trimmed();
            const auto theirs = desks.find(desk);
            if (theirs == desks.end() || told.contains(desk) || !row[POKLADNA::IDH].isEmpty() ||
                their_identities_.contains(row[POKLADNA::ID]) ||
                (cash_brought && !cash_brought->contains(row[POKLADNA::ID])))
                return;
            const Row& in_package = theirs->second;
            const bool receipt = row[POKLADNA::CASPOP] != 0 || row[POKLADNA::CASPOPM] != 0;
            const int next = in_package[POKL::CISPO] || receipt ? in_package[POKL::CISPOP] : in_package[POKL::CISPOV];
            if (next <= 0 || row[POKLADNA::CVUPO] < next)
                return;
            told.insert(desk);
            found << "pokladní doklad " + cash_named(row) + " (v záloze stojí pokladna " + desk + " na čísle " +
                         QString::number(next) + ")";
        });
        std::map<QString, Row> accounts;
        for (const Row& account : registers_of(UCTYB::table, UCTYB::DRUUC))
            accounts.emplace(account[UCTYB::DRUUC].trimmed(), account);
        local(PLATBY::table).scan([&](const Row& row) {
            const QString code = row[PLATBY::BANPL].trimmed();
            const auto theirs = accounts.find(code);
            if (theirs == accounts.end() || told.contains("B:" + code) || their_identities_.contains(row[PLATBY::ID]) ||
                (bank_brought && !bank_brought->contains(row[PLATBY::ID])))
                return;
            const int last = theirs->second[UCTYB::CISUC];
            if (last <= 0 || int(row[PLATBY::CVUPL]) / 1000 <= last)
                return;
            told.insert("B:" + code);
            found << "pohyb v bance " + code + "-" + statement_text(row).trimmed() +
                         " (v záloze je poslední výpis účtu " + code + " číslo " + QString::number(last) + ")";
        });
        return found;
    }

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
    QStringList disagreements() {
        QStringList found = unaccounted_;
        for (const QString& id : new_invoices_)
            check_invoice(id, found);
        for (const QString& id : lowered_)
            if (!new_invoices_.contains(id))
                check_invoice(id, found);
        for (const Row& pairing : taken_pairings_)
            check_pairing(pairing, found);
        return found;
    }

private:
    Table& local(const TableDeclaration& table) const { return *local_[index_of(table)]; }
    /// This firm's memory of what it took, which follows its merged tables.
    Table& remembered() const { return *local_.at(std::size(merged_tables)); }
    Table& source(const TableDeclaration& table) const { return *source_[index_of(table)]; }
    static int index_of(const TableDeclaration& table) {
        return int(std::ranges::find(merged_tables, &table) - std::begin(merged_tables));
    }

    /// Their rows of the registers that are importable here.
    std::vector<Row> registers_of(const TableDeclaration& registers, const Field<QString>& code) const {
        const std::set<QString> codes = importable(registers, code);
        return source(registers).rows([&](const Row& row) { return codes.contains(row[code].trimmed()); });
    }

    /// A document here as the user knows it, or the document whose postings an operation holds; empty when there is
    /// none.
    QString known_as(const QString& id) const {
        if (const QString named = document_named(id); !named.isEmpty())
            return named;
        for (const Row& line : local(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, id))
            if (const QString named = document_named(line[HLAKNIF::DID]); !named.isEmpty())
                return "zaúčtování: " + named;
        return {};
    }

    /// The document whose postings a line holds, or the invoice that it settles.
    QString posted_named(const Row& line) const {
        for (const auto& field : {HLAKNIF::DID, HLAKNIF::SID})
            if (const QString named = document_named(line[field]); !named.isEmpty())
                return named;
        return "zaúčtování " + line[HLAKNIF::POZN].trimmed();
    }

    QString line_named(const Row& line) const { return "zaúčtování: " + posted_named(line); }

    QString document_named(const QString& id) const {
        if (const auto row = cash_documents_->find(id))
            return "pokladní doklad " + cash_named(*row);
        if (const auto row = bank_items_->find(id))
            return "pohyb v bance " + (*row)[PLATBY::BANPL] + "-" + statement_text(*row).trimmed();
        if (const auto row = invoices_->find(id))
            return invoice_named(*row);
        if (const auto row = offsets_->find(id))
            return "zápočet " + QString::number((*row)[ZAPOCTY::ZCISLO]);
        if (const auto row = other_documents_->find(id))
            return "doklad " + (*row)[IDOKLADY::DRUH] + "-" + QString::number((*row)[IDOKLADY::DOKLAD]);
        return {};
    }

    std::set<QString> importable(const TableDeclaration& registers, const Field<QString>& code) const {
        std::set<QString> codes;
        local(registers).scan([&](const Row& row) {
            if (row.value("IMP_ANO").to_bool())
                codes.insert(row[code].trimmed());
        });
        return codes;
    }

    /// A register's settings come from the other installation, which keeps its books.
    void overwrite_registers(const TableDeclaration& registers, const Field<QString>& code) {
        const std::set<QString> codes = importable(registers, code);
        std::map<QString, Row> theirs;
        source(registers).scan([&](const Row& row) { theirs.emplace(row[code].trimmed(), row); });
        for (Row& row : local(registers).rows()) {
            const auto found = theirs.find(row[code].trimmed());
            if (!codes.contains(row[code].trimmed()) || found == theirs.end())
                continue;
            row.copy_from(found->second).set_value("IMP_ANO", Value(true));
            local(registers).update(row);
        }
    }

    /// Identities come from a clock counter, and a branch made from this firm's backup goes on with the same counter:
    /// a document of theirs may bear the identity of another document here. It is taken under an identity of its
    /// own, and whatever of theirs names it is renamed with it. A later package finds the copy by what this firm
    /// remembers of it, so long as it is still of the same place and number; one taken before this firm remembered what
    /// it took, by its place in its register and number, among the documents here that the other installation does not
    /// know by their identity and that stand for none of its others.
    void find_collisions() {
        const auto in_register = [this](const TableDeclaration& registers, const Field<QString>& code,
                                        const char* field) -> std::function<bool(const Row&)> {
            return [codes = importable(registers, code), field](const Row& row) {
                return codes.contains(row.value(field).to_text().trimmed());
            };
        };
        const auto rename = [&](const TableDeclaration& table, const ById& mine,
                                const std::function<bool(const Row&)>& takes,
                                const std::function<IdKind(const Row&)>& kind, Fields place, Fields copy_key,
                                Fields compared, const std::function<QString(const Row&)>& named, Fields about,
                                Fields kept = {}, Fields whose = {}) {
            // As the user tells two documents of one number apart.
            const auto described = [&](const Row& row) {
                QStringList parts;
                for (const char* field : about)
                    if (const QString text = row.value(field).to_text().trimmed(); !text.isEmpty())
                        parts << text;
                return parts.isEmpty() ? named(row) : named(row) + " (" + parts.join(", ") + ")";
            };
            std::set<QString> theirs;
            source(table).scan([&](const Row& row) { theirs.insert(row.value("ID").to_text()); });
            std::map<QString, std::deque<QString>> copies;
            const auto key = [&](const Row& row) {
                QString text;
                for (const char* field : copy_key)
                    text += row.value(field).to_text().trimmed() + '\x1f';
                return text;
            };
            static const std::map<QString, QString> nothing;
            const auto remembered = remembered_.find(table.alias);
            const std::map<QString, QString>& taken = remembered == remembered_.end() ? nothing : remembered->second;
            std::set<QString> claimed;
            for (const auto& [ignored, here] : taken)
                claimed.insert(here);
            local(table).scan([&](const Row& row) {
                const QString here = row.value("ID").to_text();
                if (!theirs.contains(here) && !claimed.contains(here))
                    copies[key(row)].push_back(here);
            });
            source(table).scan([&](const Row& their_row) {
                const Row row = renamed(their_row);
                const QString id = their_row.value("ID").to_text();
                if (id.trimmed().isEmpty() || !takes(row))
                    return;
                merged_[&table].push_back(id);
                if (const auto before = taken.find(id); before != taken.end() && before->second != id)
                    if (const auto copy = mine.find(before->second);
                        copy && !theirs.contains(before->second) && !differs(*copy, row, place)) {
                        renamed_[id] = before->second;
                        return;
                    }
                const auto found = mine.find(id);
                if (!found)
                    return;
                // One of the same place is theirs in a newer state when this firm took it from them before; else, one
                // whose kept fields differ is another document, where this firm has not remembered any of the table.
                const bool taken_before = taken.contains(id) && taken.at(id) == id;
                const bool another =
                    (kept.size() != 0 && !taken_before && (!taken.empty() || differs(*found, row, kept))) ||
                    differs(*found, row, whose);
                if (!differs(*found, row, place) && !another)
                    return;
                if (auto& earlier = copies[key(row)]; !earlier.empty()) {
                    // Should the package be refused, the user learns which document here stood for theirs.
                    if (const auto copy = mine.find(earlier.front()); copy && differs(*copy, row, compared))
                        matched_ << described(row) + " z pobočky byl spojen s dokladem zde, který se od něj liší: " +
                                        described(*copy);
                    renamed_[id] = earlier.front();
                    earlier.pop_front();
                    return;
                }
                QString fresh;
                do
                    fresh = kh_.new_id(kind(row), local(table));
                while (theirs.contains(fresh) || their_identities_.contains(fresh));
                renamed_[id] = fresh;
                if (!named(row).isEmpty()) // a VAT record is told with its document
                    renamed_lines_ << described(row);
            });
        };
        rename(
            POKLADNA::table, *cash_documents_, in_register(POKL::table, POKL::DRUPO, "OZNPO"),
            [](const Row&) { return IdKind::Cash; }, {"OZNPO", "CVUPO"}, {"OZNPO", "CVUPO", "OBDPO", "IDH"},
            cash_compared, [](const Row& row) { return "pokladní doklad " + cash_named(row); }, {"NAZPO", "DATPO"});
        rename(
            PLATBY::table, *bank_items_, in_register(UCTYB::table, UCTYB::DRUUC, "BANPL"),
            [](const Row&) { return IdKind::Bank; }, {"BANPL", "CVUPL"}, {"BANPL", "CVUPL", "OBDPL"}, bank_compared,
            [](const Row& row) { return "pohyb v bance " + row[PLATBY::BANPL] + "-" + statement_text(row).trimmed(); },
            {"ADRPL", "DATPL"});
        rename(
            FAKTURY::table, *invoices_, in_register(DRUFAKT::table, DRUFAKT::DRUFA, "DRUFA"),
            [](const Row& row) { return row[FAKTURY::SMEFA] == "D" ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice; },
            {"SMEFA", "DRUFA", "SBOFA"}, {"SMEFA", "DRUFA", "SBOFA", "OBDFA"}, invoice_compared,
            [](const Row& row) {
                return "faktura " + row[FAKTURY::DRUFA] + "-" + QString::number(row[FAKTURY::SBOFA]);
            },
            // Two branches made from one backup draw the same identities and numbers: an invoice of another partner
            // is another branch's.
            {"AD1FA", "DUZPFA"}, {}, {"CFMFA", "ICOFA"});
        // Every offset of theirs is merged. One of another number is not the offset here; one of the same number that
        // this firm took from them is, in a newer state, since its partners and invoices may change until it is
        // agreed. The head office's own offset of that identity and number stays its own.
        rename(
            ZAPOCTY::table, *offsets_, [](const Row&) { return true; }, [](const Row&) { return IdKind::Offset; },
            {"ZCISLO"}, {"ZCISLO", "ZCFM1", "ZDATUM"}, {"ZCISLO", "ZDATUM", "ZCFM1", "ZCFM2"},
            [](const Row& row) { return "zápočet " + QString::number(row[ZAPOCTY::ZCISLO]); }, {"ZFNA1", "ZDATUM"},
            {"ZCFM1", "ZCFM2"});
        rename(
            IDOKLADY::table, *other_documents_, in_register(DRUDOKL::table, DRUDOKL::DRUH, "DRUH"),
            [](const Row&) { return IdKind::OtherDocument; }, {"DRUH", "DOKLAD"}, {"DRUH", "DOKLAD", "OBDOBI"},
            {"DAT", "OBDOBI", "OBRAT"},
            [](const Row& row) {
                return "doklad " + row[IDOKLADY::DRUH] + "-" + QString::number(row[IDOKLADY::DOKLAD]);
            },
            {"POZN"});
        // A document's VAT records follow it, under identities of their own.
        const ById vat_records(local(DANE_ID::table));
        rename(
            DANE_ID::table, vat_records, [](const Row&) { return true; }, [](const Row&) { return IdKind::VatRecord; },
            {"ID_IDOKL"}, {"ID_IDOKL", "OBDOBI"}, {}, [](const Row&) { return QString(); }, {});
    }

    /// Each document of theirs that is here now, under whichever identity, is remembered for the packages to come.
    void remember() {
        Table& memory = remembered();
        for (const auto& [table, ids] : merged_) {
            std::set<QString> here;
            local(*table).scan([&](const Row& row) { here.insert(row.value("ID").to_text()); });
            std::map<QString, QString>& known = remembered_[table->alias];
            for (const QString& id : ids) {
                const auto found = renamed_.find(id);
                const QString ours = found == renamed_.end() ? id : found->second;
                if (!here.contains(ours) || (known.contains(id) && known.at(id) == ours))
                    continue;
                memory.append(
                    memory.blank().set(IMP_ID::TABULKA, table->alias).set(IMP_ID::ID_POB, id).set(IMP_ID::ID, ours));
                known[id] = ours;
            }
        }
    }

    /// The operation under which a line or pairing of theirs taken now is stored. One whose identity this firm gives to
    /// an operation of its own is taken under a new identity, so that cancelling either never takes the other's lines.
    QString operation_for(const QString& theirs) {
        if (theirs.isEmpty() || !operations_here_.contains(theirs))
            return theirs;
        auto [found, is_new] = operations_renamed_.try_emplace(theirs);
        if (is_new) {
            do
                found->second = kh_.new_id(id_kind(theirs), local(OPERACE::table));
            while (operations_here_.contains(found->second) || their_identities_.contains(found->second));
            const auto operation = their_operations_->find(theirs);
            QString named = "operace " + (operation ? (*operation)[OPERACE::POPIS].trimmed() : QString());
            for (const Row& line : source(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, theirs))
                if (const QString document = document_named(renamed(line)[HLAKNIF::DID]); !document.isEmpty()) {
                    named += " (" + document + ")";
                    break;
                }
            renamed_lines_ << named;
        }
        return found->second;
    }

    /// Their row with the identities that were renamed here.
    Row renamed(Row row) const {
        if (renamed_.empty())
            return row;
        for (const char* field :
             {"ID", "IDH", "ZIDPL", "ZIDFA", "DID", "SID", "ID_FAKT", "ID_ZAPOC", "ID_OPERACE", "ID_IDOKL", "ID_D"}) {
            if (!row.has_field(field))
                continue;
            if (const auto found = renamed_.find(row.value(field).to_text()); found != renamed_.end())
                row.set_value(field, Value(found->second));
        }
        return row;
    }

    /// A payment or an offset of theirs that pays an invoice which this firm neither has nor takes now would post
    /// against an invoice that is not here. It is left out whole, with its lines and pairings, and a later package
    /// brings it once the invoice is here.
    void find_unpayable() {
        std::set<QString> here;
        local(FAKTURY::table).scan([&](const Row& row) { here.insert(row[FAKTURY::ID]); });
        const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
        std::map<QString, QString> their_names;
        source(FAKTURY::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            their_names[theirs[FAKTURY::ID]] = theirs[FAKTURY::DRUFA] + "-" + QString::number(theirs[FAKTURY::SBOFA]) +
                                               " " + theirs[FAKTURY::AD1FA].trimmed();
            if (kinds.contains(theirs[FAKTURY::DRUFA].trimmed()))
                here.insert(theirs[FAKTURY::ID]);
        });
        source(PLAFA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            const QString kind = theirs[PLAFA::ZPLATBA].left(1);
            const QString invoice = theirs[PLAFA::ZIDFA];
            if ((kind != "P" && kind != "B" && kind != "Z") ||
                (theirs[PLAFA::ZSMEFA] != "O" && theirs[PLAFA::ZSMEFA] != "D") || here.contains(invoice) ||
                left_out_.contains(theirs[PLAFA::ZIDPL]))
                return;
            const auto name = their_names.find(invoice);
            left_out_[theirs[PLAFA::ZIDPL]] = name != their_names.end() ? name->second : "ID " + invoice;
        });
    }

    /// What the user is told of a payment left out, named as in its register.
    void tell_left_out(const QString& payment, const QString& named, const QString& also = {}) {
        messages_
            << named + "\nPlatba hradí fakturu " + left_out_.at(payment) +
                   ", která zde není, a proto nebyla nahrána ani se svým zaúčtováním." + also +
                   "\nAž zde faktura bude (povolte import jejího druhu faktur nebo ji pořiďte), nahrajte pohyby z "
                   "pobočky znovu a platba se nahraje s nimi.";
    }

    /// A register's balance from the other installation holds the movements left out here.
    void lower_balances(const TableDeclaration& registers, const Field<QString>& code, const Field<Decimal>& crowns,
                        const Field<Decimal>& currency) {
        for (Row& row : local(registers).rows()) {
            const auto found = withheld_.find(registers.alias + QString(':') + row[code].trimmed());
            if (found == withheld_.end())
                continue;
            local(registers).update(row.set(crowns, row[crowns] - found->second.crowns)
                                        .set(currency, row[currency] - found->second.currency));
        }
    }

    void withhold(const TableDeclaration& registers, const QString& code, const Amounts& amount) {
        Amounts& sum = withheld_[registers.alias + QString(':') + code.trimmed()];
        sum.crowns += amount.crowns;
        sum.currency += amount.currency;
    }

    void report_changes(const QString& heading, const QString& changes) {
        if (!changes.isEmpty())
            messages_ << heading + "\n" + changes + "Ověřte změny a opravte si ručně tyto doklady.";
    }

    static QString cash_named(const Row& document) {
        return document[POKLADNA::OZNPO] + "-" + QString::number(document[POKLADNA::CVUPO]);
    }

    /// A cash document is left out whole with its parts, and so is every later document of its desk, whose balance
    /// before it counts the one left out.
    std::set<QString> cash_left_out(const std::set<QString>& desks) {
        std::map<QString, QString> causes; // the document, or the split document of the part, that pays
        source(POKLADNA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            if (left_out_.contains(theirs[POKLADNA::ID]))
                causes.try_emplace(theirs[POKLADNA::IDH].isEmpty() ? theirs[POKLADNA::ID] : theirs[POKLADNA::IDH],
                                   theirs[POKLADNA::ID]);
        });
        std::set<QString> left_out;
        if (causes.empty())
            return left_out;
        struct Stop {
            QString paying;
            QString named;
            QStringList later;
        };
        std::map<QString, Stop> stopped; // by desk
        source(POKLADNA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            const QString desk = theirs[POKLADNA::OZNPO].trimmed();
            if (!theirs[POKLADNA::IDH].isEmpty() || !desks.contains(desk) ||
                cash_documents_->contains(theirs[POKLADNA::ID]))
                return;
            const auto found = stopped.find(desk);
            const auto cause = causes.find(theirs[POKLADNA::ID]);
            if (found != stopped.end())
                found->second.later << cash_named(theirs);
            else if (cause != causes.end())
                stopped[desk] = {cause->second, cash_named(theirs), {}};
            else
                return;
            left_out.insert(theirs[POKLADNA::ID]);
            withhold(POKL::table, desk,
                     {theirs[POKLADNA::CASPOP] - theirs[POKLADNA::CASPOV],
                      theirs[POKLADNA::CASPOPM] - theirs[POKLADNA::CASPOVM]});
        });
        for (const auto& [desk, stop] : stopped)
            tell_left_out(stop.paying, "Chyba při zatřídění platby " + stop.named,
                          stop.later.isEmpty() ? QString()
                                               : "\nS ním nebyly nahrány ani další doklady pokladny " + desk +
                                                     ", které po něm následují: " + stop.later.join(", ") + ".");
        return left_out;
    }

    void cash() {
        const std::set<QString> desks = importable(POKL::table, POKL::DRUPO);
        ById& documents = *cash_documents_;
        const std::set<QString> left_out = cash_left_out(desks);
        QString hlaseni;
        source(POKLADNA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            if (!desks.contains(theirs[POKLADNA::OZNPO].trimmed()))
                return;
            if (left_out.contains(theirs[POKLADNA::IDH].isEmpty() ? theirs[POKLADNA::ID] : theirs[POKLADNA::IDH])) {
                left_out_.try_emplace(theirs[POKLADNA::ID], QString());
                return;
            }
            if (const auto mine = documents.find(theirs[POKLADNA::ID])) {
                if (differs(*mine, theirs, cash_compared) ||
                    ((*mine)[POKLADNA::CIZMPO] && differs(*mine, theirs, {"CASPOPM", "CASPOVM", "KURSPO"})))
                    hlaseni += theirs[POKLADNA::OZNPO] + "-" + QString::number(theirs[POKLADNA::CVUPO]) + " " +
                               theirs[POKLADNA::NAZPO].trimmed() + "\n";
                return;
            }
            documents.append(theirs);
            ++counts_.cash;
            taken_[theirs[POKLADNA::ID]] = {'P', theirs[POKLADNA::OZNPO], theirs[POKLADNA::OBDPO]};
        });
        report_changes("Některé pokladní doklady byly změněny:", hlaseni);
        overwrite_registers(POKL::table, POKL::DRUPO);
        lower_balances(POKL::table, POKL::DRUPO, POKL::ZUSTPO, POKL::ZUSTMPO);
    }

    void bank() {
        const std::set<QString> accounts = importable(UCTYB::table, UCTYB::DRUUC);
        ById& items = *bank_items_;
        QString hlaseni;
        source(PLATBY::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            if (!accounts.contains(theirs[PLATBY::BANPL].trimmed()))
                return;
            if (left_out_.contains(theirs[PLATBY::ID]) && !items.contains(theirs[PLATBY::ID])) {
                tell_left_out(theirs[PLATBY::ID],
                              "Chyba při zatřídění platby " + theirs[PLATBY::BANPL] + "-" + statement_text(theirs));
                withhold(
                    UCTYB::table, theirs[PLATBY::BANPL],
                    {theirs[PLATBY::CASPL], theirs[PLATBY::CIZMPL] ? theirs[PLATBY::CASPLM] : theirs[PLATBY::CASPL]});
                return;
            }
            if (const auto mine = items.find(theirs[PLATBY::ID])) {
                if (differs(*mine, theirs, bank_compared) ||
                    ((*mine)[PLATBY::CIZMPL] && differs(*mine, theirs, {"CASPLM", "KURSPL"})))
                    hlaseni += theirs[PLATBY::BANPL] + "-" + statement_text(theirs).trimmed() + " " +
                               theirs[PLATBY::ADRPL].trimmed() + "\n";
                return;
            }
            items.append(theirs);
            ++counts_.bank;
            taken_[theirs[PLATBY::ID]] = {'B', theirs[PLATBY::BANPL], theirs[PLATBY::OBDPL]};
        });
        report_changes("Některé doklady v bance byly změněny:", hlaseni);
        overwrite_registers(UCTYB::table, UCTYB::DRUUC);
        lower_balances(UCTYB::table, UCTYB::DRUUC, UCTYB::ZUSTUC, UCTYB::ZUSTMUC);
    }

    void invoices() {
        const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
        ById& invoices = *invoices_;
        // A new invoice keeps open what the payments left out paid of it.
        std::map<QString, Amounts> unpaid;
        source(PLAFA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            if (left_out_.contains(theirs[PLAFA::ZIDPL])) {
                Amounts& sum = unpaid[theirs[PLAFA::ZIDFA]];
                sum.crowns += theirs[PLAFA::ZCASFA];
                sum.currency += theirs[PLAFA::ZCASFAM];
            }
        });
        QString hlaseni;
        source(FAKTURY::table).scan([&](const Row& their_row) {
            Row theirs = renamed(their_row);
            if (!kinds.contains(theirs[FAKTURY::DRUFA].trimmed()))
                return;
            if (const auto mine = invoices.find(theirs[FAKTURY::ID])) {
                if (differs(*mine, theirs, invoice_compared) ||
                    ((*mine)[FAKTURY::CIZMFA] && differs(*mine, theirs, {"CASMFA", "KURSFA"})))
                    hlaseni += theirs[FAKTURY::DRUFA] + "-" + QString::number(theirs[FAKTURY::SBOFA]) + " " +
                               theirs[FAKTURY::AD1FA].trimmed() + "\n";
                return;
            }
            if (const auto open = unpaid.find(theirs[FAKTURY::ID]); open != unpaid.end()) {
                theirs.set(FAKTURY::ZBYFA, theirs[FAKTURY::ZBYFA] + open->second.crowns)
                    .set(FAKTURY::ZBYFAM, theirs[FAKTURY::ZBYFAM] + open->second.currency);
                theirs.set(FAKTURY::ZRUFA,
                           theirs[FAKTURY::ZBYFA] == 0 && (!theirs[FAKTURY::CIZMFA] || theirs[FAKTURY::ZBYFAM] == 0));
            }
            invoices.append(theirs);
            ++(theirs[FAKTURY::SMEFA] == "D" ? counts_.received : counts_.issued);
            new_invoices_.insert(theirs[FAKTURY::ID]);
        });
        report_changes("Některé faktury byly změněny:", hlaseni);
        overwrite_registers(DRUFAKT::table, DRUFAKT::DRUFA);
    }

    /// Invoices paid off in the previous year: one that still has postings keeps them and loses only its opening
    /// remainder.
    void drop(const std::vector<Row>& dropped) {
        if (dropped.empty())
            return;
        std::set<QString> posted;
        local(HLAKNIF::table).scan([&](const Row& line) {
            posted.insert(line[HLAKNIF::DID]);
            posted.insert(line[HLAKNIF::SID]);
        });
        Table& invoices = local(FAKTURY::table);
        for (Row invoice : dropped) {
            invoice = invoices.read(invoice.number());
            if (posted.contains(invoice[FAKTURY::ID]))
                invoices.update(invoice.set(FAKTURY::ZBYFAR, Decimal()).set(FAKTURY::ZBYFARM, Decimal()));
            else
                invoices.remove(invoice);
        }
    }

    void offsets() {
        ById& offsets = *offsets_;
        ById& invoices = *invoices_;
        std::multimap<QString, Row> their_lines;
        source(ZAPOC_FA::table).scan([&](const Row& line) {
            const Row theirs = renamed(line);
            their_lines.emplace(theirs[ZAPOC_FA::ID_ZAPOC], theirs);
        });
        std::set<QString> posted_here;
        local(HLAKNIF::table).scan([&](const Row& line) { posted_here.insert(line[HLAKNIF::DID]); });

        const ById their_invoices(source(FAKTURY::table));
        const auto build_lines = [&](const Row& offset) {
            const auto [first, last] = their_lines.equal_range(offset[ZAPOCTY::ID]);
            QStringList missing;
            for (auto line = first; line != last; ++line) {
                local(ZAPOC_FA::table).append(local(ZAPOC_FA::table).blank().copy_from(line->second));
                if (auto invoice = invoices.find(line->second[ZAPOC_FA::ID_FAKT]))
                    local(FAKTURY::table)
                        .update(invoice->set(FAKTURY::ID_ZAPOC, offset[ZAPOCTY::ID])
                                    .set(FAKTURY::ZAPOCET, offset[ZAPOCTY::ZCISLO])
                                    .set(FAKTURY::Z_CASTKA, line->second[ZAPOC_FA::ZAPOCFA]));
                else if (const auto theirs = their_invoices.find(line->second[ZAPOC_FA::ID_FAKT]))
                    missing << invoice_named(*theirs);
            }
            // Booking it here would stop at the first invoice that is not here.
            if (!missing.isEmpty())
                messages_ << "Zápočet " + QString::number(offset[ZAPOCTY::ZCISLO]) + " " +
                                 offset[ZAPOCTY::ZFNA1].trimmed() +
                                 " uvádí faktury, které zde nejsou: " + missing.join(", ") +
                                 ".\nZaúčtovat jej lze, až zde budou (povolte import jejich druhu faktur nebo je "
                                 "pořiďte) a pohyby z pobočky nahrajete znovu.";
        };
        source(ZAPOCTY::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            const QString id = theirs[ZAPOCTY::ID];
            if (left_out_.contains(id)) {
                if (!offsets.contains(id) || !(*offsets.find(id))[ZAPOCTY::ZUCT])
                    tell_left_out(id, "Chyba při zatřídění zápočtu " + QString::number(theirs[ZAPOCTY::ZCISLO]) + "-" +
                                          theirs[ZAPOCTY::ZFNA1].trimmed());
                return;
            }
            if (theirs[ZAPOCTY::ZSTAV].trimmed() == offset_state::deleted) {
                deleted_there(theirs);
                return;
            }
            bool takes_postings = theirs[ZAPOCTY::ZUCT];
            if (auto mine = offsets.find(id)) {
                takes_postings = takes_postings && !(*mine)[ZAPOCTY::ZUCT];
                if (!(*mine)[ZAPOCTY::ZSOU]) {
                    local(ZAPOCTY::table).update(mine->copy_from(theirs));
                    for (const Row& line :
                         local(ZAPOC_FA::table).rows([&](const Row& line) { return line[ZAPOC_FA::ID_ZAPOC] == id; }))
                        local(ZAPOC_FA::table).remove(line);
                    for (Row& invoice :
                         local(FAKTURY::table).rows([&](const Row& row) { return row[FAKTURY::ID_ZAPOC] == id; }))
                        local(FAKTURY::table)
                            .update(invoice.set(FAKTURY::ID_ZAPOC, QString())
                                        .set(FAKTURY::ZAPOCET, qint64(0))
                                        .set(FAKTURY::Z_CASTKA, Decimal()));
                    build_lines(theirs);
                }
            } else {
                offsets.append(theirs); // with its texts and its list of invoices
                build_lines(theirs);
            }
            // An offset left unposted here would otherwise have its postings taken again by every later run.
            if (!takes_postings || posted_here.contains(id))
                return;
            messages_ << "V importu je nový zaúčtovaný zápočet: " + QString::number(theirs[ZAPOCTY::ZCISLO]) +
                             ".\nBude zaúčtován.";
            taken_[id] = {'Z', "ZA", period_of(theirs[ZAPOCTY::ZUCTD])};
        });
    }

    /// An offset deleted there keeps its rows and is marked booked, but it books nothing and holds no invoice: here too
    /// its invoices are let go, unless this firm agreed or booked it meanwhile.
    void deleted_there(const Row& theirs) {
        const QString id = theirs[ZAPOCTY::ID];
        const QString named =
            "Zápočet " + QString::number(theirs[ZAPOCTY::ZCISLO]) + " " + theirs[ZAPOCTY::ZFNA1].trimmed();
        auto mine = offsets_->find(id);
        if (!mine) {
            offsets_->append(theirs);
            return;
        }
        if ((*mine)[ZAPOCTY::ZSTAV].trimmed() == offset_state::deleted)
            return;
        if ((*mine)[ZAPOCTY::ZSOU] || (*mine)[ZAPOCTY::ZUCT]) {
            messages_ << named + " byl na pobočce smazán, zde je však " +
                             ((*mine)[ZAPOCTY::ZUCT] ? "zaúčtován" : "odsouhlasen") +
                             ", a proto zůstal, jak byl. Opravte jej ručně.";
            return;
        }
        QStringList freed;
        for (Row& invoice : local(FAKTURY::table).rows([&](const Row& row) { return row[FAKTURY::ID_ZAPOC] == id; })) {
            freed << vorn::invoice_named(invoice);
            local(FAKTURY::table)
                .update(invoice.set(FAKTURY::ID_ZAPOC, QString())
                            .set(FAKTURY::ZAPOCET, qint64(0))
                            .set(FAKTURY::Z_CASTKA, Decimal()));
        }
        local(ZAPOCTY::table).update(mine->copy_from(theirs));
        messages_ << named + " byl na pobočce smazán, a proto je smazán i zde." +
                         (freed.isEmpty() ? QString() : "\nJeho faktury jsou uvolněny: " + freed.join(", ") + ".");
    }

    static QString invoice_named(const Row& invoice) {
        return "faktura " + invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA]) + " " +
               invoice[FAKTURY::AD1FA].trimmed();
    }

    /// Debits less credits of the lines on the account.
    static Decimal net(const std::vector<Row>& lines, int account, const std::function<bool(const Row&)>& counts) {
        Decimal sum;
        for (const Row& line : lines)
            if (line[HLAKNIF::UCET] == account && counts(line))
                sum += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        return sum;
    }

    /// An invoice of this year, posted, keeps on its account what its amount less its pairings leaves open.
    void check_invoice(const QString& id, QStringList& found) {
        const auto invoice = invoices_->find(id);
        using namespace FAKTURY;
        if (!invoice || (*invoice)[ZALOHOVA] || !(*invoice)[ZUCFA] || (*invoice)[OBDFA] < kh_.firm().urok1 ||
            ((*invoice)[CIZMFA] && (*invoice)[ZBYKFA] != 0))
            return;
        const int account = (*invoice)[ANUFA];
        const Decimal sign = (*invoice)[SMEFA] == "D" ? -1 : 1;
        Table& journal = local(HLAKNIF::table);
        const Decimal own = sign * net(journal.find_all(HLAKNIF::DID, id), account, [](const Row&) { return true; });
        const Decimal settled = -sign * net(journal.find_all(HLAKNIF::SID, id), account,
                                            [&](const Row& line) { return line[HLAKNIF::DID] != id; });
        if (own != (*invoice)[CASFA])
            found << invoice_named(*invoice) + ": zaúčtováno na účtu " + QString::number(account) + " je " +
                         own.to_string() + ", částka faktury je " + (*invoice)[CASFA].to_string();
        else if (own - settled != (*invoice)[ZBYFA])
            found << invoice_named(*invoice) + ": zbývá uhradit " + (*invoice)[ZBYFA].to_string() + ", na účtu " +
                         QString::number(account) + " zůstává " + (own - settled).to_string();
    }

    /// The operation of a pairing posts on the invoice's account what the invoice lost, and on the payment's account
    /// what the payment gave.
    void check_pairing(const Row& pairing, QStringList& found) {
        const auto invoice = invoices_->find(pairing[PLAFA::ZIDFA]);
        if (!invoice)
            return;
        const std::vector<Row> lines = local(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, pairing[PLAFA::ID_OPERACE]);
        const auto of_invoice = [&](const Row& line) { return line[HLAKNIF::SID] == pairing[PLAFA::ZIDFA]; };
        const Decimal sign = (*invoice)[FAKTURY::SMEFA] == "D" ? 1 : -1;
        const Decimal on_invoice = sign * net(lines, (*invoice)[FAKTURY::ANUFA], of_invoice);
        const QString payer = pairing[PLAFA::ZIDPL];
        std::optional<int> payment_account;
        QString named;
        if (const auto item = pairing[PLAFA::ZPLATBA] == "B" ? bank_items_->find(payer) : std::nullopt) {
            payment_account = (*item)[PLATBY::ANUPL];
            named = "platba " + (*item)[PLATBY::BANPL] + "-" + statement_text(*item);
        } else if (const auto document = pairing[PLAFA::ZPLATBA] == "P" ? cash_documents_->find(payer) : std::nullopt) {
            payment_account = (*document)[POKLADNA::ANUPO];
            named = "platba " + cash_named(*document);
        } else if (const auto offset = offsets_->find(payer)) {
            named = "zápočet " + QString::number((*offset)[ZAPOCTY::ZCISLO]);
        } else {
            return;
        }
        named += " (" + invoice_named(*invoice) + ")";
        if (on_invoice != pairing[PLAFA::ZCASFA])
            found << named + ": úhrada faktury je " + pairing[PLAFA::ZCASFA].to_string() + ", zaúčtováno " +
                         on_invoice.to_string();
        else if (payment_account && *payment_account != (*invoice)[FAKTURY::ANUFA] &&
                 net(lines, *payment_account, of_invoice) != pairing[PLAFA::ZCASPL])
            found << named + ": platba uhradila " + pairing[PLAFA::ZCASPL].to_string() + ", zaúčtováno " +
                         net(lines, *payment_account, of_invoice).to_string();
    }

    static int period_of(const Date& date) { return date.is_empty() ? 0 : date.year() * 100 + date.month(); }

    bool is_new_invoice(const QString& id) const { return new_invoices_.contains(id); }

    /// The payment's own fields of the last payment of an invoice.
    void mark_last_payment(Row& invoice, const Row& pairing) {
        const QString paid_by = pairing[PLAFA::ZIDPL];
        const QChar kind = pairing[PLAFA::ZPLATBA].isEmpty() ? QChar() : pairing[PLAFA::ZPLATBA].front();
        if (kind == 'B') {
            if (const auto item = bank_items_->find(paid_by))
                invoice.set(FAKTURY::ZPUFA, "B")
                    .set(FAKTURY::OZBFA, (*item)[PLATBY::BANPL])
                    .set(FAKTURY::POBDFA, (*item)[PLATBY::OBDPL])
                    .set(FAKTURY::ZPLFA, (*item)[PLATBY::DATPL])
                    .set(FAKTURY::CVUFA, (*item)[PLATBY::CVUPL])
                    .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
        } else if (kind == 'P') {
            if (const auto document = cash_documents_->find(paid_by))
                invoice.set(FAKTURY::ZPUFA, "P")
                    .set(FAKTURY::OZBFA, (*document)[POKLADNA::OZNPO])
                    .set(FAKTURY::POBDFA, (*document)[POKLADNA::OBDPO])
                    .set(FAKTURY::ZPLFA, (*document)[POKLADNA::DATPO])
                    .set(FAKTURY::CVUFA, int((*document)[POKLADNA::CVUPO]))
                    .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
        } else if (const auto offset = offsets_->find(paid_by)) {
            invoice.set(FAKTURY::ZPUFA, "Z")
                .set(FAKTURY::OZBFA, QString())
                .set(FAKTURY::POBDFA, 0)
                .set(FAKTURY::ZPLFA, (*offset)[ZAPOCTY::ZUCTD])
                .set(FAKTURY::CVUFA, int((*offset)[ZAPOCTY::ZCISLO]))
                .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
        }
    }

    QString payment_named(const Row& pairing) {
        const QString paid_by = pairing[PLAFA::ZIDPL];
        if (pairing[PLAFA::ZPLATBA] == "B") {
            if (const auto item = bank_items_->find(paid_by))
                return "Chyba při zatřídění platby " + (*item)[PLATBY::BANPL] + "-" + statement_text(*item);
        } else if (pairing[PLAFA::ZPLATBA] == "P") {
            if (const auto document = cash_documents_->find(paid_by))
                return "Chyba při zatřídění platby " + (*document)[POKLADNA::OZNPO] + "-" +
                       QString::number((*document)[POKLADNA::CVUPO]);
        } else if (const auto offset = offsets_->find(paid_by)) {
            return "Chyba při zatřídění zápočtu " + QString::number((*offset)[ZAPOCTY::ZCISLO]) + "-" +
                   (*offset)[ZAPOCTY::ZFNA1].trimmed();
        }
        return (pairing[PLAFA::ZPLATBA] == "Z" ? "Chyba při zatřídění zápočtu ID: "
                                               : "Chyba při zatřídění platby ID: ") +
               paid_by;
    }

    void pairings() {
        kh_.notice("Vybírám položky přenos pro zaúčtování - PLAFA");
        ById& invoices = *invoices_;
        Table& pairs = local(PLAFA::table);
        // Stored under the operation that its lines are taken under.
        const auto take = [&](Row pairing) {
            pairs.append(
                pairs.blank().copy_from(pairing.set(PLAFA::ID_OPERACE, operation_for(pairing[PLAFA::ID_OPERACE]))));
            return pairing;
        };
        source(PLAFA::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            const QString kind = theirs[PLAFA::ZPLATBA].left(1);
            const QString side = theirs[PLAFA::ZSMEFA];
            const bool of_invoice = side == "O" || side == "D";
            const QString invoice_id = theirs[PLAFA::ZIDFA];
            if (kind != "P" && kind != "B" && kind != "Z") {
                if (of_invoice && is_new_invoice(invoice_id))
                    take(theirs);
                return;
            }
            if (!taken_.contains(theirs[PLAFA::ZIDPL]))
                return;
            if (!of_invoice || is_new_invoice(invoice_id)) {
                const Row taken = take(theirs);
                if (of_invoice)
                    taken_pairings_.push_back(taken);
                return;
            }
            auto invoice = invoices.find(invoice_id);
            if (!invoice) {
                messages_ << payment_named(theirs);
                return;
            }
            Row& paid = *invoice;
            const Row pairing = within_open(their_row, theirs, paid);
            if (pairing[PLAFA::ZCASFA].is_zero() && pairing[PLAFA::ZCASFAM].is_zero() &&
                !theirs[PLAFA::ZCASFA].is_zero())
                return;
            taken_pairings_.push_back(take(pairing));
            paid.set(FAKTURY::ZBYFA, paid[FAKTURY::ZBYFA] - pairing[PLAFA::ZCASFA]);
            if (paid[FAKTURY::CIZMFA])
                paid.set(FAKTURY::ZBYFAM, paid[FAKTURY::ZBYFAM] - pairing[PLAFA::ZCASFAM])
                    .set(FAKTURY::ZRUFA, paid[FAKTURY::ZBYFA] == 0 && paid[FAKTURY::ZBYFAM] == 0);
            else
                paid.set(FAKTURY::ZBYFAM, paid[FAKTURY::ZBYFA]).set(FAKTURY::ZRUFA, paid[FAKTURY::ZBYFA] == 0);
            mark_last_payment(paid, pairing);
            local(FAKTURY::table).update(paid);
            lowered_.insert(invoice_id);
        });
    }

    /// A payment or an offset is a fact, and is taken whole; but the head office may have paid the invoice meanwhile,
    /// and the branch could not know. It is paired only with what the invoice has still open, its lines of the
    /// pairing are taken for that part, and the rest stays on the payment, unpaired, for the user to post.
    Row within_open(const Row& their_row, Row pairing, const Row& invoice) {
        using namespace PLAFA;
        const bool foreign = invoice[FAKTURY::CIZMFA];
        const Decimal whole = pairing[foreign ? ZCASFAM : ZCASFA];
        const Decimal open = invoice[foreign ? FAKTURY::ZBYFAM : FAKTURY::ZBYFA];
        const bool same_sign = (open < 0) == (whole < 0) && !open.is_zero();
        if (whole.is_zero() || (same_sign && open.abs() >= whole.abs()))
            return pairing;
        const Decimal part = same_sign ? open : Decimal();
        const auto scaled = [&](const Decimal& amount) { return mul_div(amount, part, whole, 2); };

        // Their lines of this pairing, each for its part; a rounding left over goes to a line of neither the invoice
        // nor the payment, as a difference would, or else to the payment's.
        const QString payer = pairing[ZIDPL];
        const auto cash = pairing[ZPLATBA] == "P" ? cash_documents_->find(payer) : std::nullopt;
        const auto item = pairing[ZPLATBA] == "B" ? bank_items_->find(payer) : std::nullopt;
        const std::optional<int> payment_account = cash   ? std::optional(int((*cash)[POKLADNA::ANUPO]))
                                                   : item ? std::optional(int((*item)[PLATBY::ANUPL]))
                                                          : std::nullopt;
        std::vector<Row> lines;
        for (const Row& line : source(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, their_row[ID_OPERACE]))
            if (renamed(line)[HLAKNIF::SID] == pairing[ZIDFA])
                lines.push_back(line);
        Decimal on_payment_before;
        Decimal residual;
        for (Row& line : lines) {
            if (payment_account && line[HLAKNIF::UCET] == *payment_account)
                on_payment_before += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
            line.set(HLAKNIF::MD, scaled(line[HLAKNIF::MD])).set(HLAKNIF::DAL, scaled(line[HLAKNIF::DAL]));
            residual += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        }
        if (!residual.is_zero() && !lines.empty()) {
            const auto on = [&](const Row& line, int account) { return line[HLAKNIF::UCET] == account; };
            auto absorbing = std::ranges::find_if(lines, [&](const Row& line) {
                return !on(line, invoice[FAKTURY::ANUFA]) && !(payment_account && on(line, *payment_account));
            });
            if (absorbing == lines.end())
                absorbing = std::ranges::find_if(
                    lines, [&](const Row& line) { return payment_account && on(line, *payment_account); });
            if (absorbing == lines.end())
                absorbing = lines.begin();
            if (!(*absorbing)[HLAKNIF::MD].is_zero())
                absorbing->set(HLAKNIF::MD, (*absorbing)[HLAKNIF::MD] - residual);
            else
                absorbing->set(HLAKNIF::DAL, (*absorbing)[HLAKNIF::DAL] + residual);
        }
        Decimal on_payment_after;
        for (const Row& line : lines) {
            if (payment_account && line[HLAKNIF::UCET] == *payment_account)
                on_payment_after += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
            scaled_lines_[line.number()] = line;
        }

        const Amounts before{pairing[ZCASPL], pairing[ZCASPLM]};
        const Amounts invoice_before{pairing[ZCASFA], pairing[ZCASFAM]};
        pairing.set(ZCASFA, foreign ? scaled(pairing[ZCASFA]) : part)
            .set(ZCASFAM, foreign ? part : scaled(pairing[ZCASFAM]));
        const Decimal crowns =
            payment_account ? before.crowns + on_payment_after - on_payment_before : scaled(before.crowns);
        const bool foreign_payment = cash ? (*cash)[POKLADNA::CIZMPO] : item ? (*item)[PLATBY::CIZMPL] : false;
        pairing.set(ZCASPL, crowns).set(ZCASPLM, foreign_payment ? scaled(before.currency) : crowns);
        const Amounts after{pairing[ZCASPL], pairing[ZCASPLM]};
        if (cash) {
            Row document = *cash;
            cash_remainder.reduce(document, after - before);
            local(POKLADNA::table).update(document);
        } else if (item) {
            Row movement = *item;
            bank_remainder.reduce(movement, after - before);
            local(PLATBY::table).update(movement);
        }

        const Amounts rest = invoice_before - Amounts{pairing[ZCASFA], pairing[ZCASFAM]};
        const QString named = document_named(payer);
        messages_ << (part.is_zero()
                          ? "Faktura " + vorn::invoice_named(invoice) + " už nemá nic k úhradě: " + named +
                                " s ní spárován nebyl a zbývá na něm zaúčtovat " + invoice_money(invoice, rest) + "."
                          : "Faktura " + vorn::invoice_named(invoice) + " měla k úhradě už jen " +
                                invoice_money(invoice, invoice_remainder.of(invoice)) + ": " + named +
                                " s ní byl spárován na tuto částku a zbývá na něm zaúčtovat " +
                                invoice_money(invoice, rest) + ".");
        return pairing;
    }

    bool takes_line(const Row& line) const {
        const QString type = line[HLAKNIF::DTYP].left(1);
        const bool settles_invoice = line[HLAKNIF::STYP].startsWith('F');
        const QString sid = line[HLAKNIF::SID];
        if (type == "F")
            return is_new_invoice(line[HLAKNIF::DID]);
        if (type == "P" || type == "B" || type == "Z")
            return taken_.contains(line[HLAKNIF::DID]) &&
                   (!settles_invoice || is_new_invoice(sid) || lowered_.contains(sid));
        // A write-off goes with its pairing, which is taken for the invoices new in this run.
        return settles_invoice && is_new_invoice(sid);
    }

    void journal() {
        kh_.notice("Vybírám položky přenos pro zaúčtování - HLAKNIF");
        ById operations(local(OPERACE::table));
        Table& lines = local(HLAKNIF::table);
        source(HLAKNIF::table).scan([&](const Row& their_row) {
            Row theirs = renamed(their_row);
            if (!takes_line(theirs))
                return;
            if (const auto part = scaled_lines_.find(their_row.number()); part != scaled_lines_.end()) {
                if (part->second[HLAKNIF::MD].is_zero() && part->second[HLAKNIF::DAL].is_zero())
                    return;
                theirs.set(HLAKNIF::MD, part->second[HLAKNIF::MD]).set(HLAKNIF::DAL, part->second[HLAKNIF::DAL]);
            }
            if (theirs[HLAKNIF::UCET] == 0 && (!theirs[HLAKNIF::MD].is_zero() || !theirs[HLAKNIF::DAL].is_zero()))
                unaccounted_ << line_named(theirs) + ": řádek zaúčtování MD " + theirs[HLAKNIF::MD].to_string() +
                                    " DAL " + theirs[HLAKNIF::DAL].to_string() + " nemá účet";
            check_period(theirs);
            const QString operation = operation_for(theirs[HLAKNIF::ID_OPERACE]);
            lines.append(lines.blank().copy_from(theirs.set(HLAKNIF::ID_OPERACE, operation)));
            if (!operations.contains(operation))
                if (auto found = their_operations_->find(their_row[HLAKNIF::ID_OPERACE]))
                    operations.append(found->set(OPERACE::ID, operation));
        });
    }

    /// A line of a period that this firm has closed comes locked, as the closing left the period; one of another year
    /// than this firm's has no place in its books.
    void check_period(Row& line) {
        const Row dod = kh_.dod();
        const int period = line[HLAKNIF::OBDOBI];
        const QString named = posted_named(line) + " (" + format(period, "9999/99") + ")";
        const int first = dod[DOD::DOBDU1];
        const bool opening = period == first / 100 * 100;
        if (first != 0 && ((period < first && !opening) || period > dod[DOD::DOBDU2])) {
            if (!other_year_.contains(named))
                other_year_ << named;
            return;
        }
        // Offsets and write-offs belong to the book of the invoice that they settle.
        const QString own = line[HLAKNIF::DTYP];
        const QString type = own == "PO" || own == "BA" || own == "FD" || own == "FO" ? own : line[HLAKNIF::STYP];
        const int closed = type == "PO"   ? dod[DOD::DOBDZP]
                           : type == "BA" ? dod[DOD::DOBDZB]
                           : type == "FD" ? dod[DOD::DOBDZD]
                           : type == "FO" ? dod[DOD::DOBDZO]
                                          : 0;
        if (period > closed || line[HLAKNIF::ZAMK])
            return;
        line.set(HLAKNIF::ZAMK, true);
        if (!closed_.contains(named))
            closed_ << named;
    }

    void other_documents() {
        const std::set<QString> kinds = importable(DRUDOKL::table, DRUDOKL::DRUH);
        ById& documents = *other_documents_;
        std::set<QString> pom_id;
        source(IDOKLADY::table).scan([&](const Row& their_row) {
            const Row theirs = renamed(their_row);
            if (!kinds.contains(theirs[IDOKLADY::DRUH].trimmed()))
                return;
            if (auto mine = documents.find(theirs[IDOKLADY::ID])) {
                local(IDOKLADY::table).update(mine->set(IDOKLADY::POZN, theirs[IDOKLADY::POZN]));
                return;
            }
            documents.append(theirs); // with its corrections
            ++counts_.other;
            pom_id.insert(theirs[IDOKLADY::ID]);
        });
        source(KNIHA::table).scan([&](const Row& their_line) {
            const Row line = renamed(their_line);
            if (pom_id.contains(line[KNIHA::DID]))
                local(KNIHA::table).append(local(KNIHA::table).blank().copy_from(line));
        });
        source(DANE_ID::table).scan([&](const Row& their_record) {
            const Row record = renamed(their_record);
            if (pom_id.contains(record[DANE_ID::ID_IDOKL]))
                local(DANE_ID::table).append(local(DANE_ID::table).blank().copy_from(record));
        });
        overwrite_registers(DRUDOKL::table, DRUDOKL::DRUH);
    }

    Kh& kh_;
    std::vector<Table*> local_;
    std::vector<Table*> source_;
    MergeCounts counts_;
    std::optional<ById> cash_documents_;
    std::optional<ById> bank_items_;
    std::optional<ById> invoices_;
    std::optional<ById> offsets_;
    std::optional<ById> other_documents_;
    std::optional<ById> their_operations_;
    /// The identities of their documents and operations, which no identity given here may take.
    std::set<QString> their_identities_;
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
    /// The documents taken whose postings lie in a period closed here, and those of another year.
    QStringList closed_;
    QStringList other_year_;
    /// Their journal lines taken with an amount and no account, which no journal takes.
    QStringList unaccounted_;
    /// Their journal lines of pairings taken for a part only, by record, with the amounts taken.
    std::map<RecordNumber, Row> scaled_lines_;
};

/// A table of the package that cannot be read: it came damaged or incomplete, and waiting will not mend it.
class DamagedPackage : public std::runtime_error {
public:
    DamagedPackage(const QString& folder, const FileError& error)
        : std::runtime_error(error.what()), folder_(folder), error_(error) {}

    /// Whether the file lies in the package's folder, rather than in this firm.
    static bool is_of(const QString& folder, const FileError& error) {
        const QString files = QDir(QFileInfo(error.path()).absolutePath()).canonicalPath();
        return !files.isEmpty() && files == QDir(folder).canonicalPath();
    }

    QString text() const {
        return "Pohyby nebyly nahrány: tabulku " + QFileInfo(error_.path()).baseName().toUpper() + " zálohy " +
               transfer_archive + " rozbalené ve složce " + folder_ + " nelze přečíst.\n" + error_.message() +
               "\nPožádejte pobočku, ať data odešle znovu.";
    }

private:
    QString folder_;
    FileError error_;
};

/// A table of this firm that cannot be read: the merge would leave it worse, and waiting will not mend it.
class DamagedHere : public std::runtime_error {
public:
    explicit DamagedHere(const FileError& error) : std::runtime_error(error.what()), error_(error) {}

    QString text() const {
        return "Pohyby nebyly nahrány: tabulku " + QFileInfo(error_.path()).baseName().toUpper() +
               " této firmy nelze přečíst.\n" + error_.message() +
               "\nTabulku je třeba opravit (SPRÁVA - Oprava struktur a reindexace), nebo obnovit data firmy ze zálohy; "
               "pak pohyby z pobočky nahrajte znovu.";
    }

private:
    FileError error_;
};

/// Whatever ends a merge, stored, refused or broken off by a fault, lets go of its tables, which it holds exclusively
/// from every other station. A memory of what was taken that this merge made is kept only when the merge was stored.
class MergeEnd {
public:
    explicit MergeEnd(Kh& kh) : kh_(kh) {}
    MergeEnd(const MergeEnd&) = delete;
    MergeEnd& operator=(const MergeEnd&) = delete;
    ~MergeEnd() {
        try {
            kh_.session().close_all();
            if (!made_memory_.isEmpty() && !stored_)
                remove_file(made_memory_);
        } catch (const std::exception&) {
            // What ended the merge is what the user is told of.
        }
    }

    void made_memory(const QString& path) { made_memory_ = path; }
    void stored() { stored_ = true; }

private:
    Kh& kh_;
    QString made_memory_;
    bool stored_ = false;
};

/// This firm's tables and then the other installation's, or nothing once one of them cannot be opened.
std::optional<std::pair<std::vector<Table*>, std::vector<Table*>>> open_tables(Kh& kh, const QString& folder,
                                                                               MergeEnd& end) {
    kh.session().close_all();
    std::vector<Table*> local;
    std::vector<Table*> source;
    for (int index = 0; index < int(std::size(merged_tables)); ++index) {
        const TableDeclaration& table = *merged_tables[index];
        const OpenMode mode{.exclusive = index < held_exclusively};
        Table* opened = nullptr;
        try {
            opened = &kh.session().open(table.alias, kh.station().path_of(table), mode);
        } catch (const FileError& error) {
            kh.session().close_all();
            throw DamagedHere(error);
        } catch (const Error&) {
            // One that another station holds: the framework tells who and to try again.
            opened = kh.use(table.alias, kh.station().path_of(table), mode);
        }
        if (!opened) {
            kh.session().close_all();
            return std::nullopt;
        }
        local.push_back(opened);
    }
    try {
        if (!kh.session().exists(IMP_ID::table)) {
            const QString path = kh.paths().resolve(kh.station().path_of(IMP_ID::table) + ".DBF");
            create_table(path, Schema::make(IMP_ID::columns));
            end.made_memory(path);
        }
        local.push_back(&kh.session().open(IMP_ID::table.alias, kh.station().path_of(IMP_ID::table), {}));
    } catch (const FileError& error) {
        kh.session().close_all();
        throw DamagedHere(error);
    }
    for (int index = 0; index < int(std::size(merged_tables)); ++index) {
        const TableDeclaration& table = *merged_tables[index];
        try {
            source.push_back(&kh.session().open(QString(table.alias) + "1", Paths::join_path(folder, table.file),
                                                {.exclusive = index < held_exclusively, .read_only = true}));
        } catch (const FileError& error) {
            kh.session().close_all();
            if (!DamagedPackage::is_of(folder, error))
                throw;
            throw DamagedPackage(folder, error);
        }
    }
    return std::pair(std::move(local), std::move(source));
}

QString drop_question(const Row& invoice) {
    return "Vyřadit ze saldokonta fakturu:\n" + invoice[FAKTURY::DRUFA] + "-" +
           QString::number(invoice[FAKTURY::SBOFA]) + " " + invoice[FAKTURY::AD1FA].trimmed() + " na " +
           format(invoice[FAKTURY::CASFA], "999999999.99") + "\nuhrazenou v minulém roce?";
}

/// Nothing of the package is stored; the user is told why.
std::nullopt_t refused(Kh& kh, const QString& why) {
    kh.session().close_all();
    kh.chyba(0, "Import pohybů zrušen: " + QString(why).replace('\n', "; "), "zatridit");
    kh.stop(why);
    return std::nullopt;
}

std::optional<MergeCounts> merge_package(Kh& kh, const QString& source_folder, bool chk_saldo, MergeEnd& end) {
    auto tables = open_tables(kh, source_folder, end);
    if (!tables)
        return std::nullopt;
    Merge merge(kh, tables->first, tables->second);
    if (const QStringList newer = merge.newer_here(); !newer.isEmpty())
        return refused(kh, "Pohyby nebyly nahrány: záloha z pobočky je starší než data z pobočky, která zde už jsou.\n"
                           "Zde už je " +
                               newer.join(", ") +
                               ", a tato záloha je ještě nezná.\nPožádejte pobočku, ať data odešle znovu, a nahrajte "
                               "zálohu nejnovější.");
    std::vector<Row> dropped;
    if (chk_saldo)
        for (const Row& invoice : merge.settled_elsewhere())
            if (kh.ask(drop_question(invoice)))
                dropped.push_back(invoice);

    // A package whose records do not fit together would leave this firm's books broken: what held before the merge
    // must hold after it, or nothing of it is stored.
    std::optional<MergeCounts> counts;
    QStringList broken;
    QStringList other_year;
    {
        Transaction transaction(kh.session());
        const QStringList faults_before = books_faults(kh);
        const MergeCounts made = merge.run(dropped);
        broken = books_faults(kh);
        broken.removeIf([&](const QString& fault) { return faults_before.contains(fault); });
        broken = merge.disagreements() + broken;
        if (!merge.of_other_year().isEmpty())
            other_year = merge.of_other_year();
        // Named while the documents taken are still here to be named by.
        for (QString& fault : broken)
            fault = merge.in_words(fault);
        if (broken.isEmpty() && other_year.isEmpty()) {
            transaction.commit();
            end.stored();
            counts = made;
        }
    }
    if (!other_year.isEmpty()) {
        const Row dod = kh.dod();
        return refused(kh, "Pohyby nebyly nahrány: tyto doklady z pobočky jsou zaúčtovány v jiném hospodářském roce, "
                           "než je rok " +
                               format(dod[DOD::DOBDU1], "9999/99") + " až " + format(dod[DOD::DOBDU2], "9999/99") +
                               " této firmy:\n" + other_year.mid(0, 10).join('\n') +
                               "\nAť pobočka data odešle z firmy toho roku, do kterého doklady patří.");
    }
    if (!counts)
        return refused(
            kh, "Pohyby nebyly nahrány: data z pobočky nesouhlasí a po nahrání by nesouhlasilo účetnictví.\n" +
                    (merge.matched() + broken).mid(0, 10).join('\n') +
                    "\nUvedené doklady porovnejte s pobočkou a chybu opravte tam, kde je: na pobočce, nebo zde u "
                    "dokladu nahraného dříve. Pak ať pobočka data odešle znovu.");
    kh.session().close_all();

    for (const QString& message : merge.messages())
        kh.inform(message);
    kh.inform("Byly nahrány nové pohyby.\n\nPokladní doklady: " + QString::number(counts->cash) + "\nPohyby v bance: " +
              QString::number(counts->bank) + "\nDodavatelské faktury: " + QString::number(counts->received) +
              "\nOdběratelské faktury: " + QString::number(counts->issued) +
              "\nOstatní doklady: " + QString::number(counts->other));
    return counts;
}

}

std::optional<MergeCounts> zatridit(Kh& kh, const QString& source_folder, bool chk_saldo) {
    MergeEnd end(kh);
    try {
        return merge_package(kh, source_folder, chk_saldo, end);
    } catch (const DamagedPackage& damaged) {
        return refused(kh, damaged.text());
    } catch (const DamagedHere& damaged) {
        return refused(kh, damaged.text());
    } catch (const FileError& error) {
        if (!DamagedPackage::is_of(source_folder, error))
            throw;
        return refused(kh, DamagedPackage(source_folder, error).text());
    }
}

}
