#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The dialog in which partner boxes and the partner lookup let the user complete or correct a partner. The master data
/// plug it in.
class PartnerEditor {
public:
    virtual ~PartnerEditor() = default;
    /// `is_new` says that the caller has just added the row, so that it may be filled in without the right to change
    /// partners.
    virtual void oprav_afm1(Kh& kh, RecordNumber partner, bool is_new) = 0;
};

/// Runs the plugged-in dialog over an AFM row.
void edit_partner(Kh& kh, RecordNumber partner, bool is_new);
/// Adds a partner under a number and has it filled in. Nothing when the address book is locked.
std::optional<Row> add_partner(Kh& kh, qint64 fcis, int fico);

}
