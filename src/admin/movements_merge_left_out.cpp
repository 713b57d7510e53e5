// What the merge leaves out of a package, and why, and what a package lacks that was taken before.

#include "admin/movements_merge.h"

#include "posting/faktura.h"

namespace vorn::movements_merge {

// Works out which parts of a package cannot be taken, and whether the package is older than, or
// has parted from, what was taken before. newer_here() and forked() compare local documents with
// the package's counters and IDs, and forked() falls back on newer_here() when no two documents
// clash. find_unpayable() fills left_out_ with payments whose invoice is unavailable;
// cash_left_out() then stops the cash desks concerned and records their amounts through
// withhold(). lower_balances() takes those amounts off the registers, so it has to come last of
// the three.
std::vector<Row> Merge::settled_elsewhere() const {
    std::set<QString> theirs;
    source(FAKTURY::table).scan([&](const Row& row) { theirs.insert(renamed(row)[FAKTURY::ID]); });
    const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
    return local(FAKTURY::table).rows([&](const Row& invoice) {
        // Picks local invoices of an importable kind, from a period before urok1, whose ID the
        // package does not have.
        return invoice[FAKTURY::OBDFA] < kh_.firm().urok1 && kinds.contains(invoice[FAKTURY::DRUFA].trimmed()) &&
               !theirs.contains(invoice[FAKTURY::ID]);
    });
}

// Lists local documents numbered where the package's own series has not come yet, at most one for
// each cash desk and bank account; newer_documents_here() adds invoices and other documents. An
// empty list means that no sign of an older package was found.
QStringList Merge::newer_here() const {
    QStringList found;
    // The result has three states. No value means that nothing is known and the caller does not
    // filter; an empty set means that nothing of this table was brought, so no row qualifies;
    // otherwise it holds the local IDs of what was brought.
    const auto brought = [this](const TableDeclaration& table) {
        std::optional<std::set<QString>> ids;
        if (remembers_)
            ids.emplace();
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
        // Passes over parts of split documents, documents that the package has itself, and
        // documents not known to have come from the branch. One hit per desk is enough.
        if (theirs == desks.end() || told.contains(desk) || !row[POKLADNA::IDH].isEmpty() ||
            their_identities_.contains(row[POKLADNA::ID]) ||
            (cash_brought && !cash_brought->contains(row[POKLADNA::ID])))
            return;
        const Row& in_package = theirs->second;
        const bool receipt = row[POKLADNA::CASPOP] != 0 || row[POKLADNA::CASPOPM] != 0;
        // With CISPO set, or for a receipt, the number comes from CISPOP, otherwise from CISPOV.
        // With CISPO off, CISPOP 120 and CISPOV 45, an expense numbered 45 is newer, but a receipt
        // numbered 119 is not.
        const int next = in_package[POKL::CISPO] || receipt ? in_package[POKL::CISPOP] : in_package[POKL::CISPOV];
        // The counter holds the next number to be given, so a document with exactly that number
        // already counts as newer. A counter of zero or less says nothing.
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
        // Dividing by 1000 leaves the statement number: 12003 belongs to statement 12. CISUC is
        // the last statement, not the next, so 12 is newer than 11 but not newer than 12.
        if (last <= 0 || int(row[PLATBY::CVUPL]) / 1000 <= last)
            return;
        // The prefix keeps bank codes apart from cash desk codes in the shared set; without it
        // desk 1 would silence account 1.
        told.insert("B:" + code);
        found << "pohyb v bance " + code + "-" + statement_text(row).trimmed() + " (v záloze je poslední výpis účtu " +
                     code + " číslo " + QString::number(last) + ")";
    });
    newer_documents_here(found);
    return found;
}

// Adds at most one invoice per kind and one other document per DRUH to the caller's list. A table
// with no entry in remembered_ adds nothing.
void Merge::newer_documents_here(QStringList& found) const {
    // Invoices and other documents by what this firm remembers taking from the branch: one that the package lacks,
    // numbered where the package's series has not come yet.
    const Row dod = source(DOD::table).first().value_or(source(DOD::table).blank());
    // Collects the local rows of documents that were taken before, are absent from the package,
    // were not deleted by the branch and still exist here.
    const auto missing = [this](const TableDeclaration& table) {
        std::vector<Row> rows;
        const auto taken = remembered_.find(table.alias);
        if (taken == remembered_.end())
            return rows;
        const ById here(local(table));
        // One that the branch deleted does not make the package older.
        for (const auto& [theirs, ours] : taken->second)
            if (!their_identities_.contains(theirs) && !deleted_there(table, theirs))
                if (auto row = here.find(ours))
                    rows.push_back(*row);
        return rows;
    };
    std::map<QString, Row> kinds;
    for (const Row& kind : registers_of(DRUFAKT::table, DRUFAKT::DRUFA))
        kinds.emplace(kind[DRUFAKT::DRUFA].trimmed(), kind);
    // The highest invoice number in the package, by direction and kind, so that received and
    // issued invoices of one kind do not mix.
    std::map<QString, qint64> highest;
    source(FAKTURY::table).scan([&](const Row& row) {
        qint64& number = highest[row[FAKTURY::SMEFA] + row[FAKTURY::DRUFA].trimmed()];
        number = std::max(number, qint64(row[FAKTURY::SBOFA]));
    });
    std::set<QString> told;
    for (const Row& row : missing(FAKTURY::table)) {
        const QString code = row[FAKTURY::DRUFA].trimmed();
        const auto kind = kinds.find(code);
        if (kind == kinds.end() || told.contains("F:" + code))
            continue;
        // Only a number drawn from a counter says where the series stood; one by month or typed by the user does not.
        const bool received = row[FAKTURY::SMEFA] == "D";
        if (is_numbered_by_month(dod[received ? DOD::DF_CIS : DOD::OF_CIS]) || (received && dod[DOD::FIX_DFCIS]))
            continue;
        // A kind with VL_RADA or ZALOHOVA counts in its own CISFA; the others share one counter
        // per direction.
        const bool own_series = kind->second[DRUFAKT::VL_RADA] || kind->second[DRUFAKT::ZALOHOVA];
        const qint64 counter = own_series ? qint64(kind->second[DRUFAKT::CISFA])
                                          : qint64(row[FAKTURY::SMEFA] == "D" ? dod[DOD::DSFAD] : dod[DOD::DSFAO]);
        // The counter may lag behind the invoices in the package. With a counter of 57 and a
        // highest number of 60, next is 61, so a local 60 is not newer and 61 is. A kind without
        // invoices in the package starts from 0 + 1.
        const qint64 next = std::max(counter, highest[row[FAKTURY::SMEFA] + code] + 1);
        if (row[FAKTURY::SBOFA] < next)
            continue;
        told.insert("F:" + code);
        found << "faktura " + code + "-" + QString::number(row[FAKTURY::SBOFA]) + " " + row[FAKTURY::AD1FA].trimmed() +
                     " (v záloze stojí řada faktur " + code + " na čísle " + QString::number(next) + ")";
    }
    const bool own_series = dod[DOD::DCDOKJ];
    std::map<QString, qint64> series;
    for (const Row& kind : registers_of(DRUDOKL::table, DRUDOKL::DRUH))
        series[kind[DRUDOKL::DRUH].trimmed()] = own_series ? qint64(kind[DRUDOKL::CISLO]) : qint64(dod[DOD::DCDOK]);
    source(IDOKLADY::table).scan([&](const Row& row) {
        // With a shared series, each document raises the next number of all codes; with separate
        // series, only that of its own code.
        for (auto& [code, next] : series)
            if (!own_series || code == row[IDOKLADY::DRUH].trimmed())
                next = std::max(next, qint64(row[IDOKLADY::DOKLAD]) + 1);
    });
    for (const Row& row : missing(IDOKLADY::table)) {
        const QString code = row[IDOKLADY::DRUH].trimmed();
        const auto next = series.find(code);
        if (next == series.end() || told.contains("D:" + code) || row[IDOKLADY::DOKLAD] < next->second)
            continue;
        told.insert("D:" + code);
        found << "doklad " + code + "-" + QString::number(row[IDOKLADY::DOKLAD]) + " (v záloze stojí řada dokladů " +
                     code + " na čísle " + QString::number(next->second) + ")";
    }
}

// Tells whether the branch deleted a document that the package lacks. Callers first rule out the
// IDs in their_identities_, and what remains is tried against the deleted rows, then the list of
// removed rows, then the order in which IDs were drawn.
bool Merge::deleted_there(const TableDeclaration& table, const QString& theirs) const {
    if (source(table).find("ID", theirs, Deleted::Shown))
        return true;
    // The reindexing removes deleted rows for good, and lists what it removed.
    if (records_.package_recorded)
        return records_.packed_out.contains(theirs.trimmed());
    // Without a record, an ID drawn before drawn_last_ but absent is taken as deleted. This holds
    // only for IDOKLADY; other tables answer false, as does an ID with no readable order.
    const QString drawn = drawn_order(theirs);
    return &table == &IDOKLADY::table && !drawn.isEmpty() && drawn < drawn_last_;
}

// Looks for signs that the package and this firm have each gone on separately. First it seeks two
// different documents under one number, at most one pair per table, and only if there are none
// does it weigh newer documents here against unknown ones there.
QStringList Merge::forked() const {
    QStringList found;
    const auto check = [&](const TableDeclaration& table, Fields place, const std::function<QString(const Row&)>& named,
                           const std::function<bool(const Row&)>& counts) {
        const auto taken = remembered_.find(table.alias);
        if (taken == remembered_.end())
            return;
        std::set<QString> known;
        for (const auto& [theirs, ours] : taken->second)
            known.insert(theirs);
        // The separator keeps neighbouring fields apart; without it "1" and "23" would give the
        // same place as "12" and "3".
        const auto place_of = [&](const Row& row) {
            QString text;
            for (const char* field : place)
                text += row.value(field).to_text().trimmed() + '\x1f';
            return text;
        };
        // Their documents that this firm does not know, by their place.
        std::map<QString, Row> unknown;
        source(table).scan([&](const Row& row) {
            // IDs are compared as the package writes them, without renaming, because the keys of
            // remembered_ are the package's own.
            if (counts(row) && !known.contains(row.value("ID").to_text()))
                unknown.emplace(place_of(row), row);
        });
        const ById here(local(table));
        // Say document A was taken earlier as number 57 of a desk. If the package lacks A but
        // holds an unknown B as number 57 of that desk in the same period, the two sides have
        // parted.
        for (const auto& [theirs, ours] : taken->second) {
            // One that the branch deleted may give its number to another.
            if (their_identities_.contains(theirs) || deleted_there(table, theirs))
                continue;
            const auto row = here.find(ours);
            // The user may have removed the local copy since, and then there is nothing to
            // compare.
            if (!row || !counts(*row))
                continue;
            if (const auto other = unknown.find(place_of(*row)); other != unknown.end()) {
                found << "Zde je " + named(*row) +
                             " z této pobočky, který záloha nemá, a záloha má pod stejným číslem "
                             "jiný doklad: " +
                             named(other->second) + ".";
                return;
            }
        }
    };
    // Parts of a split cash document carry IDH and are not compared on their own.
    const auto main_document = [](const Row& row) { return row[POKLADNA::IDH].trimmed().isEmpty(); };
    const auto any = [](const Row&) { return true; };
    check(
        POKLADNA::table, {"OZNPO", "CVUPO", "OBDPO"},
        [](const Row& row) {
            return "pokladní doklad " + cash_named(row) + " " + row[POKLADNA::NAZPO].trimmed() + " ze dne " +
                   row[POKLADNA::DATPO].to_text();
        },
        main_document);
    check(
        PLATBY::table, {"BANPL", "CVUPL", "OBDPL"},
        [](const Row& row) {
            return "pohyb v bance " + row[PLATBY::BANPL] + "-" + statement_text(row).trimmed() + " " +
                   row[PLATBY::ADRPL].trimmed() + " ze dne " + row[PLATBY::DATPL].to_text();
        },
        any);
    check(
        FAKTURY::table, {"SMEFA", "DRUFA", "SBOFA"},
        [](const Row& row) { return invoice_named(row) + " ze dne " + row[FAKTURY::DATFA].to_text(); }, any);
    check(
        IDOKLADY::table, {"DRUH", "DOKLAD"},
        [](const Row& row) {
            return "doklad " + row[IDOKLADY::DRUH] + "-" + QString::number(row[IDOKLADY::DOKLAD]) + " ze dne " +
                   row[IDOKLADY::DAT].to_text();
        },
        any);
    if (!found.isEmpty())
        return found;
    // An older package holds no invoice or other document that was not taken before; one that lacks what was taken and
    // brings such a document went its own way. (A payment may be left out for good, and come in every package.)
    const QStringList newer = newer_here();
    // Without a newer document here, an unknown one in the package is simply new and proves
    // nothing.
    if (newer.isEmpty())
        return found;
    // Finds the package's first document of an importable code that is neither in the local table
    // nor remembered as taken. If nothing is remembered for the table, only the local table
    // decides. The IDH test applies just to tables that have that field.
    const auto unknown = [&](const TableDeclaration& table, const TableDeclaration& registers,
                             const Field<QString>& code, const char* unit) -> std::optional<Row> {
        const std::set<QString> codes = importable(registers, code);
        const auto taken = remembered_.find(table.alias);
        const ById here(local(table));
        return source(table).first([&](const Row& row) {
            const QString id = row.value("ID").to_text();
            return codes.contains(row.value(unit).to_text().trimmed()) &&
                   (!row.has_field("IDH") || row.value("IDH").to_text().trimmed().isEmpty()) && !here.contains(id) &&
                   (taken == remembered_.end() || !taken->second.contains(id));
        });
    };
    // Other documents are tried only when no invoice was found, so found holds a single bare name
    // here.
    if (const auto invoice = unknown(FAKTURY::table, DRUFAKT::table, DRUFAKT::DRUFA, "DRUFA"))
        found << invoice_named(*invoice);
    else if (const auto document = unknown(IDOKLADY::table, DRUDOKL::table, DRUDOKL::DRUH, "DRUH"))
        found << "doklad " + (*document)[IDOKLADY::DRUH] + "-" + QString::number((*document)[IDOKLADY::DOKLAD]);
    // Wraps that name in the full message, together with the first newer local document.
    if (!found.isEmpty())
        found.last() = "Zde je " + newer.first() +
                       " z této pobočky, který záloha nemá, a záloha má doklad, který sem "
                       "ještě nebyl nahrán: " +
                       found.last() + ".";
    return found;
}

// Names the package's cash desks and bank accounts whose codes are already used here by documents
// taken from other branches. With nothing taken from others the list is empty.
QStringList Merge::registers_of_another_branch() const {
    QStringList found;
    if (others_taken_.empty())
        return found;
    const auto add = [&](const TableDeclaration& registers, const Field<QString>& code, const TableDeclaration& table,
                         const char* unit, const QString& named) {
        std::set<QString> of_others;
        local(table).scan([&](const Row& row) {
            // The codes come from the local documents themselves, trimmed so that padding does not
            // hide a match.
            if (others_taken_.contains(row.value("ID").to_text()))
                of_others.insert(row.value(unit).to_text().trimmed());
        });
        for (const Row& row : registers_of(registers, code))
            if (of_others.contains(row[code].trimmed()))
                found << named + row[code].trimmed();
    };
    add(POKL::table, POKL::DRUPO, POKLADNA::table, "OZNPO", "pokladna ");
    add(UCTYB::table, UCTYB::DRUUC, PLATBY::table, "BANPL", "bankovní účet ");
    return found;
}

// Fills left_out_ with the payments that cannot be taken, each with the name of the invoice that
// is missing. An invoice is available if it is here already or if the package brings it in an
// importable kind.
void Merge::find_unpayable() {
    std::set<QString> here;
    local(FAKTURY::table).scan([&](const Row& row) { here.insert(row[FAKTURY::ID]); });
    const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
    std::map<QString, QString> their_names;
    source(FAKTURY::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        // The name is stored before the kind is checked, so that the message can also name an
        // invoice whose kind is not imported.
        their_names[theirs[FAKTURY::ID]] = theirs[FAKTURY::DRUFA] + "-" + QString::number(theirs[FAKTURY::SBOFA]) +
                                           " " + theirs[FAKTURY::AD1FA].trimmed();
        if (kinds.contains(theirs[FAKTURY::DRUFA].trimmed()))
            here.insert(theirs[FAKTURY::ID]);
    });
    source(PLAFA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        const QString kind = theirs[PLAFA::ZPLATBA].left(1);
        const QString invoice = theirs[PLAFA::ZIDFA];
        // Only rows of kinds P, B and Z for invoices with direction O or D are judged. The first
        // missing invoice settles the matter for the whole payment, even if its other rows could
        // be matched.
        if ((kind != "P" && kind != "B" && kind != "Z") ||
            (theirs[PLAFA::ZSMEFA] != "O" && theirs[PLAFA::ZSMEFA] != "D") || here.contains(invoice) ||
            left_out_.contains(theirs[PLAFA::ZIDPL]))
            return;
        const auto name = their_names.find(invoice);
        // An invoice that the package does not hold either has no name, so its ID is shown.
        left_out_[theirs[PLAFA::ZIDPL]] = name != their_names.end() ? name->second : "ID " + invoice;
    });
}

// The payment must be a key of left_out_, because at() throws for one that is missing.
void Merge::tell_left_out(const QString& payment, const QString& named, const QString& also) {
    messages_ << named + "\nPlatba hradí fakturu " + left_out_.at(payment) +
                     ", která zde není, a proto nebyla nahrána ani se svým zaúčtováním." + also +
                     "\nAž zde faktura bude (povolte import jejího druhu faktur nebo ji pořiďte), nahrajte pohyby z "
                     "pobočky znovu a platba se nahraje s nimi.";
}

// Takes the withheld sums off the local registers. The sums are not cleared afterwards, so a
// second call would subtract them again.
void Merge::lower_balances(const TableDeclaration& registers, const Field<QString>& code, const Field<Decimal>& crowns,
                           const Field<Decimal>& currency) {
    for (Row& row : local(registers).rows()) {
        // The key must be built just as in withhold(), with the alias, a colon and the trimmed
        // code, or the sum would not be found.
        const auto found = withheld_.find(registers.alias + QString(':') + row[code].trimmed());
        if (found == withheld_.end())
            continue;
        local(registers).update(
            row.set(crowns, row[crowns] - found->second.crowns).set(currency, row[currency] - found->second.currency));
    }
}

// Adds up signed amounts per register: a withheld receipt of 500 and an expense of 200 make 300,
// and a balance of 1300 then becomes 1000.
void Merge::withhold(const TableDeclaration& registers, const QString& code, const Amounts& amount) {
    Amounts& sum = withheld_[registers.alias + QString(':') + code.trimmed()];
    sum.crowns += amount.crowns;
    sum.currency += amount.currency;
}

// Returns the IDs of the cash documents to leave out: on each given desk, the first one that pays
// a missing invoice and the new ones after it. If 11 of the documents 10, 11 and 12 is such a
// payment, 10 goes in while 11 and 12 stay out.
std::set<QString> Merge::cash_left_out(const std::set<QString>& desks) {
    std::map<QString, QString> causes; // the document, or the split document of the part, that pays
    source(POKLADNA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        // A part is filed under its split document, since that is what gets left out, but the
        // value stays the part's own ID, under which left_out_ knows the missing invoice. The
        // first paying part wins.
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
    // This pass relies on the order of the table, as "later" means later in the scan.
    source(POKLADNA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        const QString desk = theirs[POKLADNA::OZNPO].trimmed();
        // Parts follow their split document, and documents already here neither stop a desk nor
        // are withheld.
        if (!theirs[POKLADNA::IDH].isEmpty() || !desks.contains(desk) ||
            cash_documents_->contains(theirs[POKLADNA::ID]))
            return;
        const auto found = stopped.find(desk);
        const auto cause = causes.find(theirs[POKLADNA::ID]);
        // Asked before the cause, so that a second unpayable document on a stopped desk joins the
        // later ones and does not replace the first.
        if (found != stopped.end())
            found->second.later << cash_named(theirs);
        else if (cause != causes.end())
            stopped[desk] = {cause->second, cash_named(theirs), {}};
        else
            return;
        left_out.insert(theirs[POKLADNA::ID]);
        // Withholds receipts less expenses, in crowns and in currency, for the later documents as
        // well as the one that stopped the desk.
        withhold(POKL::table, desk,
                 {theirs[POKLADNA::CASPOP] - theirs[POKLADNA::CASPOV],
                  theirs[POKLADNA::CASPOPM] - theirs[POKLADNA::CASPOVM]});
    });
    // One message per desk names the paying document and lists those held back behind it, if there
    // are any.
    for (const auto& [desk, stop] : stopped)
        tell_left_out(stop.paying, "Chyba při zatřídění platby " + stop.named,
                      stop.later.isEmpty() ? QString()
                                           : "\nS ním nebyly nahrány ani další doklady pokladny " + desk +
                                                 ", které po něm následují: " + stop.later.join(", ") + ".");
    return left_out;
}

}
