// The merge of a package's offsets.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Takes the branch's offsets into the local tables and relinks the invoices they settle. The
// package's offset lines are first grouped by offset id, and the ids that already have ledger
// lines here are collected, since the scan of offsets consults both. An offset is then reported as
// left out, handed to deleted_there(), merged into the row here, or appended. One posted in the
// package, but neither flagged as posted nor in the ledger here, is entered in taken_, which
// pairings() consults, so pairings() has to run afterwards.
void Merge::offsets() {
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
        // The line is stored whatever becomes of its invoice. An invoice that is here is linked to
        // the offset, one that only the package has goes into the message, and one in neither
        // place is passed over silently.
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
    QString hlaseni;
    source(ZAPOCTY::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        const QString id = theirs[ZAPOCTY::ID];
        if (left_out_.contains(id)) {
            // An offset already posted here has nothing left to take, so its being left out is not
            // worth telling.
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
            // Posted on both sides gives false, so the ledger lines are not taken a second time;
            // posted in the package and unposted here stays true.
            takes_postings = takes_postings && !(*mine)[ZAPOCTY::ZUCT];
            // One not agreed here is taken whole, and one posted only there has its postings taken.
            if (const auto change =
                    changed(ZAPOCTY::table, *mine, theirs, !(*mine)[ZAPOCTY::ZSOU], !(*mine)[ZAPOCTY::ZUCT]))
                hlaseni +=
                    QString::number(theirs[ZAPOCTY::ZCISLO]) + " " + theirs[ZAPOCTY::ZFNA1].trimmed() + *change + "\n";
            // An offset agreed here keeps its row, lines and invoice links, though its postings
            // may still be taken further down.
            if (!(*mine)[ZAPOCTY::ZSOU]) {
                local(ZAPOCTY::table).update(mine->copy_from(theirs));
                // The old lines and links go before build_lines() writes the new ones. Otherwise
                // the lines would be doubled, and an invoice that the branch has dropped from the
                // offset would stay linked to it.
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
    report_changes("Některé zápočty byly změněny:", hlaseni);
}

// Decides by the row here. Absent, the deleted offset is stored without lines; already deleted,
// nothing is said, so a repeated import stays quiet; agreed or posted, it is kept and the user is
// told; otherwise its invoices are freed and the deleted state is copied over.
void Merge::deleted_there(const Row& theirs) {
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
        // With both flags set the text says posted, the stronger of the two.
        messages_ << named + " byl na pobočce smazán, zde je však " +
                         ((*mine)[ZAPOCTY::ZUCT] ? "zaúčtován" : "odsouhlasen") +
                         ", a proto zůstal, jak byl. Opravte jej ručně.";
        return;
    }
    QStringList freed;
    // Undoes what build_lines() wrote into the invoices, finding them by the same ID_ZAPOC, and
    // keeps their names for the message.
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

}
