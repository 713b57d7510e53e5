#pragma once

#include "generalledger/account_movements.h"

namespace vorn {

/// A pairing mark as it is kept: in capitals, ten characters at most.
QString pairing_mark(const QString& typed);

/// The mark typed into a movement's cell. A paired record keeps its mark: then false, with the message, and the
/// movement shows the record's mark again.
bool change_mark(Kh& kh, Row& movement, const QString& typed);
/// Ticks or unticks the paired flag of a movement and its record, whether or not its mark balances.
void set_paired(Kh& kh, Row& movement, bool paired);
/// The mark for every unpaired movement without one; a mark that the record has meanwhile is shown instead.
void fill_marks(Kh& kh, MemoryRows& movements, const std::function<bool(const Row&)>& shown, const QString& mark);
/// Pairs every mark whose movements balance to less than a crown; the number of movements paired.
int pair_by_marks(Kh& kh, MemoryRows& movements);

/// The prints of the pairing marks over the movements of a selection.
struct PairingPrints {
    Kh& kh;
    const MovementSelection& selection;
    /// The name of the list's sort: "castka", "obdobi", "vars", "vars2", "sparzn" or "pozn".
    QString sort;
    bool unpaired_only = false;

    /// The movements of one mark, or of the marks that match a pattern with "*" and "?".
    void znak(const RowSet& movements, const QString& mark) const;
    void opis(const RowSet& movements, bool by_symbol) const;
    /// The sums per mark, account and centre.
    void soucty(const RowSet& movements) const;
    /// Each mark with what stood before the range and its rows in it, read afresh from both stores.
    void prehled() const;
};

}
