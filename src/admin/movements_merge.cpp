// The merge of what another installation has recorded into this firm, by record identity.

#include "admin/movements_merge.h"

#include "admin/shared_record.h"
#include "admin/transfer_sender.h"
#include "frame/error_log.h"
#include "frame/structure_repair.h"

namespace vorn {
namespace movements_merge {

Merge::Merge(Kh& kh, std::vector<Table*> local, std::vector<Table*> source, const QString& sender,
             const QString& former, Records records)
    : kh_(kh), records_(std::move(records)), local_(std::move(local)), source_(std::move(source)), sender_(sender),
      former_sender_(former == sender ? QString() : former) {
    cash_documents_.emplace(this->local(POKLADNA::table));
    bank_items_.emplace(this->local(PLATBY::table));
    invoices_.emplace(this->local(FAKTURY::table));
    offsets_.emplace(this->local(ZAPOCTY::table));
    other_documents_.emplace(this->local(IDOKLADY::table));
    their_operations_.emplace(this->source(OPERACE::table));
    this->local(OPERACE::table).scan([&](const Row& row) { operations_here_.insert(row[OPERACE::ID]); });
    for (const TableDeclaration* table :
         {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &ZAPOCTY::table, &IDOKLADY::table, &OPERACE::table})
        this->source(*table).scan([&](const Row& row) {
            const QString id = row.value("ID").to_text();
            their_identities_.insert(id);
            drawn_last_ = std::max(drawn_last_, drawn_order(id));
        });
    read_memory();
    find_collisions();
}

void Merge::settle(bool same_as_taken) {
    if (same_as_taken)
        for (const auto& [theirs, here] : same_as_taken_) {
            if (const auto told = fresh_lines_.find(theirs); told != fresh_lines_.end())
                renamed_lines_.removeOne(told->second);
            renamed_[theirs] = here;
            // It is this branch's from now on.
            others_taken_.erase(here);
        }
    find_unpayable();
}

std::optional<QString> Merge::other_firm() const {
    const Row here = local(DOD::table).first().value_or(local(DOD::table).blank());
    const Row theirs = source(DOD::table).first().value_or(source(DOD::table).blank());
    // The company number tells a firm; where either lacks it, the VAT number; where either lacks that too, the name.
    const auto number = [](const Row& dod) { return dod[DOD::DICO]; };
    const auto vat = [](const Row& dod) { return dod[DOD::DDIC].trimmed().toUpper(); };
    const auto name = [](const Row& dod) { return dod[DOD::DNA1].simplified().toUpper(); };
    bool same = false;
    if (number(here) != 0 && number(theirs) != 0)
        same = number(here) == number(theirs);
    else if (!vat(here).isEmpty() && !vat(theirs).isEmpty())
        same = vat(here) == vat(theirs);
    else
        same = name(here) == name(theirs);
    if (same)
        return std::nullopt;
    return firm_named(theirs);
}

MergeCounts Merge::run(const std::vector<Row>& dropped) {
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

std::vector<Row> Merge::registers_of(const TableDeclaration& registers, const Field<QString>& code) const {
    const std::set<QString> codes = importable(registers, code);
    return source(registers).rows([&](const Row& row) { return codes.contains(row[code].trimmed()); });
}

std::set<QString> Merge::importable(const TableDeclaration& registers, const Field<QString>& code) const {
    std::set<QString> codes;
    local(registers).scan([&](const Row& row) {
        if (row.value("IMP_ANO").to_bool())
            codes.insert(row[code].trimmed());
    });
    return codes;
}

void Merge::overwrite_registers(const TableDeclaration& registers, const Field<QString>& code) {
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

void Merge::report_changes(const QString& heading, const QString& changes) {
    if (!changes.isEmpty())
        messages_ << heading + "\n" + changes + "Ověřte změny a opravte si ručně tyto doklady.";
}

}

namespace {

using namespace movements_merge;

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
        Table& memory =
            kh.session().open(IMP_ID::table.alias, kh.station().path_of(IMP_ID::table), {.exclusive = true});
        // A memory made before it named the sender of each row gets the field, its rows without it.
        if (!memory.blank().has_field(IMP_ID::ODESILATEL))
            memory.restructure(Schema::make(IMP_ID::columns));
        local.push_back(&memory);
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

/// What the package and this firm record of what they hold in common. A record of this firm that cannot be read tells
/// nothing; one of the package is a damaged package.
Records records_of(Kh& kh, const QString& folder, const TransferSender& sender) {
    Records records;
    const std::optional<SharedRecord> theirs = read_shared_record(kh, folder);
    std::optional<SharedRecord> ours;
    try {
        ours = read_shared_record(kh, kh.folders().cesta_data);
    } catch (const FileError& error) {
        kh.chyba(error_code(error), error.message(), "zatridit");
    }
    records.package_recorded = theirs.has_value();
    records.packed_out = packed_out(kh, folder);
    records.shared =
        SharedRecord::in_common(ours, this_installation(kh).value_or(QString()), theirs, sender.installation);
    return records;
}

/// Nothing of the package is stored; the user is told why.
std::nullopt_t refused(Kh& kh, const QString& why) {
    kh.session().close_all();
    kh.chyba(0, "Import pohybů zrušen: " + QString(why).replace('\n', "; "), "zatridit");
    kh.stop(why);
    return std::nullopt;
}

std::optional<MergeCounts> merge_package(Kh& kh, const QString& source_folder, bool chk_saldo, MergeEnd& end) {
    const std::optional<TransferSender> sender = package_sender(kh, source_folder);
    if (!sender)
        return refused(kh, unreadable_sender(source_folder));
    auto tables = open_tables(kh, source_folder, end);
    if (!tables)
        return std::nullopt;
    const bool named = !sender->installation.isEmpty();
    Merge merge(kh, tables->first, tables->second, named ? sender->key() : QString(),
                named ? sender->folder_key() : QString(), records_of(kh, source_folder, *sender));
    if (const auto firm = merge.other_firm())
        return refused(kh, of_another_firm(kh.dod(), *firm));
    if (const QStringList other_year = merge.of_another_years_firm(); !other_year.isEmpty())
        return refused(kh, of_other_year(kh.dod(), other_year));
    if (const QStringList pairs = merge.forked(); !pairs.isEmpty())
        return refused(kh, forked_package(pairs));
    if (const QStringList newer = merge.newer_here(); !newer.isEmpty())
        return refused(kh, merge.brings_new() ? parted_package(newer) : older_package(newer));
    merge.settle(!merge.same_as_taken().isEmpty() && kh.ask(same_as_taken_question(merge.same_as_taken())));
    if (const QStringList registers = merge.registers_of_another_branch(); !registers.isEmpty())
        return refused(kh, registers_of_another_branch(registers));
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
    if (!other_year.isEmpty())
        return refused(kh, of_other_year(kh.dod(), other_year));
    if (!counts) {
        // Invoices taken without the payments of a desk or account whose import is not allowed here.
        if (const QStringList payers = merge.not_importable_payers(); !payers.isEmpty() && merge.matched().isEmpty())
            return refused(kh, paid_through_not_importable(payers, broken));
        return refused(kh, disagreeing_package(merge.matched() + broken));
    }
    const bool nothing = counts->cash + counts->bank + counts->received + counts->issued + counts->other == 0;
    const QStringList not_importable = nothing ? merge.not_importable() : QStringList();
    kh.session().close_all();

    for (const QString& message : merge.messages())
        kh.inform(message);
    kh.inform(taken_counts(*counts) + (not_importable.isEmpty() ? QString() : nothing_importable(not_importable)));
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
