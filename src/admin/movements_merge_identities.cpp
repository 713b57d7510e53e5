// Identities: which of the package's documents stand for documents here, and what this firm remembers of them.

#include "admin/movements_merge.h"

#include <deque>

namespace vorn::movements_merge {

QString Merge::where_they_part() const {
    QString first;
    const auto compare = [&](const TableDeclaration& table, Fields place) {
        const auto places = [&](const Table& rows) {
            std::map<QString, QString> found;
            rows.scan(
                [&](const Row& row) {
                    QString text;
                    for (const char* field : place)
                        text += row.value(field).to_text().trimmed() + '\x1f';
                    found.emplace(row.value("ID").to_text(), text);
                },
                Deleted::Shown);
            return found;
        };
        const std::map<QString, QString> here = places(local(table));
        const std::map<QString, QString> theirs = places(source(table));
        for (const auto& [one, other] : {std::pair{&here, &theirs}, std::pair{&theirs, &here}})
            for (const auto& [id, at] : *one)
                if (const auto found = other->find(id); found == other->end() || found->second != at)
                    if (const QString drawn = drawn_order(id); !drawn.isEmpty() && (first.isEmpty() || drawn < first))
                        first = drawn;
    };
    compare(POKLADNA::table, {"OZNPO", "CVUPO"});
    compare(PLATBY::table, {"BANPL", "CVUPL"});
    compare(FAKTURY::table, {"SMEFA", "DRUFA", "SBOFA"});
    compare(ZAPOCTY::table, {"ZCISLO"});
    compare(IDOKLADY::table, {"DRUH", "DOKLAD"});
    return first;
}

void Merge::find_collisions() {
    // What the two hold in common is what their records say; only without a record is it inferred.
    const std::optional<QSet<QString>>& shared = records_.shared;
    const auto is_shared = [&](const QString& id) { return shared && shared->contains(id.trimmed()); };
    const QString parted = remembers_ || shared ? QString() : where_they_part();
    const auto in_register = [this](const TableDeclaration& registers, const Field<QString>& code,
                                    const char* field) -> std::function<bool(const Row&)> {
        return [codes = importable(registers, code), field](const Row& row) {
            return codes.contains(row.value(field).to_text().trimmed());
        };
    };
    const auto rename = [&](const TableDeclaration& table, const ById& mine,
                            const std::function<bool(const Row&)>& takes, const std::function<IdKind(const Row&)>& kind,
                            Fields place, Fields copy_key, Fields compared,
                            const std::function<QString(const Row&)>& named, Fields about, Fields kept = {},
                            Fields same = {}) {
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
        // What another branch sent, by what the user tells a document by: one of theirs that is the same may be that
        // one, sent again by the same branch from a new installation.
        std::map<QString, std::deque<QString>> elsewhere;
        const auto same_key = [&](const Row& row) {
            QString text;
            for (const char* field : same)
                text += row.value(field).to_text().trimmed() + '\x1f';
            return text;
        };
        local(table).scan([&](const Row& row) {
            const QString here = row.value("ID").to_text();
            if (!theirs.contains(here) && !claimed.contains(here) && !others_taken_.contains(here))
                copies[key(row)].push_back(here);
            if (same.size() != 0 && others_taken_.contains(here))
                elsewhere[same_key(row)].push_back(here);
        });
        const auto taken_anew = [&](const QString& id, const Row& row) {
            if (same.size() == 0)
                return;
            auto& found = elsewhere[same_key(row)];
            if (found.empty())
                return;
            same_as_taken_[id] = found.front();
            const bool part = row.has_field("IDH") && !row.value("IDH").to_text().trimmed().isEmpty();
            if (!part && !named(row).isEmpty())
                same_lines_ << described(row);
            found.pop_front();
        };
        source(table).scan([&](const Row& their_row) {
            const Row row = renamed(their_row);
            const QString id = their_row.value("ID").to_text();
            if (id.trimmed().isEmpty() || !takes(row))
                return;
            merged_[&table].push_back(id);
            // What this firm took from them under a new identity stays that document for good, whatever identities
            // their later documents bear.
            if (const auto before = taken.find(id); before != taken.end() && before->second != id)
                if (mine.contains(before->second)) {
                    renamed_[id] = before->second;
                    return;
                }
            const auto found = mine.find(id);
            if (!found) {
                taken_anew(id, row);
                return;
            }
            // A document that both held when one was made from the other's backup is the same document, whatever
            // either changed in it since.
            if (is_shared(id))
                return;
            // Else one of the same place is theirs in a newer state when this firm took it from them before, and
            // another branch's document when it took that one from another branch: two branches made from one
            // backup hold the same identities and numbers. Once this firm remembers what it took, one that it does
            // not remember taking from them is its own, and no merge writes into it. Before, one that the records
            // do not name as held by both is another, whatever it holds. Where no record links the two, one whose
            // kept fields differ is another document, and so is one drawn after the two installations parted that
            // differs in what the user tells it by: identities drawn from one clock at both by an earlier version.
            const bool taken_before = taken.contains(id) && taken.at(id) == id;
            const bool own_since_parting = shared || (!parted.isEmpty() && drawn_order(id) >= parted &&
                                                      (differs(*found, row, compared) || differs(*found, row, about)));
            const bool another =
                !taken_before && (others_taken_.contains(id) || remembers_ ||
                                  (kept.size() != 0 && differs(*found, row, kept)) || own_since_parting);
            if (!differs(*found, row, place) && !another)
                return;
            // Only a copy taken before this firm remembered what it took is found by its place: once it remembers,
            // a document of that place that it does not remember taking is one of its own, or another branch's. Nor
            // does one that the records tell apart stand for another.
            if (auto& earlier = copies[key(row)]; !remembers_ && !shared && !earlier.empty()) {
                // Should the package be refused, the user learns which document here stood for theirs.
                if (const auto copy = mine.find(earlier.front()); copy && differs(*copy, row, compared))
                    matched_ << described(row) +
                                    " z pobočky byl spojen s dokladem zde, který se od něj liší: " + described(*copy);
                renamed_[id] = earlier.front();
                earlier.pop_front();
                return;
            }
            renamed_[id] = fresh_identity(kind(row), local(table), theirs);
            if (!named(row).isEmpty()) { // a VAT record is told with its document
                renamed_lines_ << described(row);
                fresh_lines_[id] = renamed_lines_.last();
            }
            taken_anew(id, row);
        });
    };
    rename(
        POKLADNA::table, *cash_documents_, in_register(POKL::table, POKL::DRUPO, "OZNPO"),
        [](const Row&) { return IdKind::Cash; }, {"OZNPO", "CVUPO"}, {"OZNPO", "CVUPO", "OBDPO", "IDH"}, cash_compared,
        [](const Row& row) { return "pokladní doklad " + cash_named(row); }, {"NAZPO", "DATPO"}, {},
        {"OZNPO", "CVUPO", "NAZPO", "DATPO", "CASPOP", "CASPOV", "CASPOPM", "CASPOVM"});
    rename(
        PLATBY::table, *bank_items_, in_register(UCTYB::table, UCTYB::DRUUC, "BANPL"),
        [](const Row&) { return IdKind::Bank; }, {"BANPL", "CVUPL"}, {"BANPL", "CVUPL", "OBDPL"}, bank_compared,
        [](const Row& row) { return "pohyb v bance " + row[PLATBY::BANPL] + "-" + statement_text(row).trimmed(); },
        {"ADRPL", "DATPL"}, {}, {"BANPL", "CVUPL", "ADRPL", "DATPL", "CASPL", "CASPLM"});
    rename(
        FAKTURY::table, *invoices_, in_register(DRUFAKT::table, DRUFAKT::DRUFA, "DRUFA"),
        [](const Row& row) { return row[FAKTURY::SMEFA] == "D" ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice; },
        {"SMEFA", "DRUFA", "SBOFA"}, {"SMEFA", "DRUFA", "SBOFA", "OBDFA"}, invoice_compared,
        [](const Row& row) { return "faktura " + row[FAKTURY::DRUFA] + "-" + QString::number(row[FAKTURY::SBOFA]); },
        {"AD1FA", "DUZPFA"}, {}, {"SMEFA", "DRUFA", "SBOFA", "ICOFA", "AD1FA", "DATFA", "CASFA", "CASMFA"});
    // Every offset of theirs is merged. One of another number is not the offset here; one of the same number that
    // this firm took from them is, in a newer state, since its partners and invoices may change until it is
    // agreed. The head office's own offset of that identity and number stays its own.
    rename(
        ZAPOCTY::table, *offsets_, [](const Row&) { return true; }, [](const Row&) { return IdKind::Offset; },
        {"ZCISLO"}, {"ZCISLO", "ZCFM1", "ZDATUM"}, {"ZCISLO", "ZDATUM", "ZCFM1", "ZCFM2"},
        [](const Row& row) { return "zápočet " + QString::number(row[ZAPOCTY::ZCISLO]); }, {"ZFNA1", "ZDATUM"},
        {"ZCFM1", "ZCFM2"}, {"ZCISLO", "ZCFM1", "ZCFM2", "ZDATUM"});
    // The head office's own other document of the identity and number of one of theirs stays its own, with its note,
    // as its own offset does.
    rename(
        IDOKLADY::table, *other_documents_, in_register(DRUDOKL::table, DRUDOKL::DRUH, "DRUH"),
        [](const Row&) { return IdKind::OtherDocument; }, {"DRUH", "DOKLAD"}, {"DRUH", "DOKLAD", "OBDOBI"},
        {"DAT", "OBDOBI", "OBRAT"},
        [](const Row& row) { return "doklad " + row[IDOKLADY::DRUH] + "-" + QString::number(row[IDOKLADY::DOKLAD]); },
        {"POZN"}, {"DAT", "OBRAT"}, {"DRUH", "DOKLAD", "DAT", "OBRAT"});
    // A document's VAT records follow it, under identities of their own.
    const ById vat_records(local(DANE_ID::table));
    rename(
        DANE_ID::table, vat_records, [](const Row&) { return true; }, [](const Row&) { return IdKind::VatRecord; },
        {"ID_IDOKL"}, {"ID_IDOKL", "OBDOBI"}, {}, [](const Row&) { return QString(); }, {});
}

void Merge::read_memory() {
    const auto sender_of = [](const Row& row) {
        return row.has_field(IMP_ID::ODESILATEL) ? row[IMP_ID::ODESILATEL].trimmed() : QString();
    };
    QString last;
    remembered().scan([&](const Row& row) {
        remembers_ = true;
        if (const QString sender = sender_of(row); !sender.isEmpty())
            last = sender;
    });
    if (sender_.isEmpty())
        sender_ = last;
    unsigned_sender_ = last.isEmpty() ? sender_ : last;
    std::set<QString> of_this_branch;
    remembered().scan([&](const Row& row) {
        QString sender = sender_of(row);
        if (sender.isEmpty())
            sender = unsigned_sender_;
        if (!former_sender_.isEmpty() && sender == former_sender_)
            sender = sender_;
        if (of_another_branch(sender)) {
            others_taken_.insert(row[IMP_ID::ID]);
        } else {
            remembered_[row[IMP_ID::TABULKA].trimmed()][row[IMP_ID::ID_POB]] = row[IMP_ID::ID];
            of_this_branch.insert(row[IMP_ID::ID]);
        }
    });
    // A document that this branch sent too, from a new installation, is its own.
    for (const QString& id : of_this_branch)
        others_taken_.erase(id);
}

QString Merge::fresh_identity(IdKind kind, const Table& table, const std::set<QString>& avoided) {
    // An installation draws its identities as the kind, its space and the counter's digits, or, in an earlier version,
    // the kind, "_" and the clock's digits; this sign stands after the kind in no installation's own.
    constexpr QChar drawn_here = u'$';
    QString fresh;
    do {
        fresh = kh_.new_id(kind, table);
        fresh[1] = drawn_here;
    } while (table.find("ID", fresh, Deleted::Shown) || avoided.contains(fresh) || their_identities_.contains(fresh));
    return fresh;
}

bool Merge::of_another_branch(const QString& sender) const {
    return !sender_.isEmpty() && !sender.isEmpty() && sender != sender_;
}

void Merge::remember() {
    Table& memory = remembered();
    // The rows that name no sender keep the branch that they are of now, whoever merges later.
    if (!unsigned_sender_.isEmpty() && memory.blank().has_field(IMP_ID::ODESILATEL))
        for (Row& row : memory.rows([](const Row& row) { return row[IMP_ID::ODESILATEL].trimmed().isEmpty(); }))
            memory.update(row.set(IMP_ID::ODESILATEL, unsigned_sender_));
    // The rows that know this unit by its folder know it from now on by its identity, wherever its folder goes.
    if (!former_sender_.isEmpty() && !sender_.isEmpty())
        for (Row& row :
             memory.rows([&](const Row& row) { return row[IMP_ID::ODESILATEL].trimmed() == former_sender_; }))
            memory.update(row.set(IMP_ID::ODESILATEL, sender_));
    for (const auto& [table, ids] : merged_) {
        std::set<QString> here;
        local(*table).scan([&](const Row& row) { here.insert(row.value("ID").to_text()); });
        std::map<QString, QString>& known = remembered_[table->alias];
        for (const QString& id : ids) {
            const auto found = renamed_.find(id);
            const QString ours = found == renamed_.end() ? id : found->second;
            if (!here.contains(ours) || (known.contains(id) && known.at(id) == ours))
                continue;
            Row row = memory.blank().set(IMP_ID::TABULKA, table->alias).set(IMP_ID::ID_POB, id).set(IMP_ID::ID, ours);
            if (row.has_field(IMP_ID::ODESILATEL))
                row.set(IMP_ID::ODESILATEL, sender_);
            memory.append(row);
            known[id] = ours;
        }
    }
    std::map<QString, QString>& left_out = remembered_[PLAFA::table.alias];
    for (const QString& operation : left_out_pairings_) {
        if (operation.isEmpty() || left_out.contains(operation))
            continue;
        Row row = memory.blank()
                      .set(IMP_ID::TABULKA, PLAFA::table.alias)
                      .set(IMP_ID::ID_POB, operation)
                      .set(IMP_ID::ID, operation);
        if (row.has_field(IMP_ID::ODESILATEL))
            row.set(IMP_ID::ODESILATEL, sender_);
        memory.append(row);
        left_out[operation] = operation;
    }
}

QString Merge::operation_for(const QString& theirs) {
    if (theirs.isEmpty() || !operations_here_.contains(theirs))
        return theirs;
    auto [found, is_new] = operations_renamed_.try_emplace(theirs);
    if (is_new) {
        found->second = fresh_identity(id_kind(theirs), local(OPERACE::table), operations_here_);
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

Row Merge::renamed(Row row) const {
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

}
