#pragma once

#include "issuing/advance_deduction.h"

#include <optional>

namespace vorn {

class Faktura;
class Kh;
class RowSet;

/// "Výběr pro fakturaci": a stored tax invoice of the customer, or of any customer for 0, searched in the name.
/// Gives its identity.
std::optional<QString> fmvyb_opis(Kh& kh, qint64 customer);
/// The customer and proforma number of a group of prepared items to invoice; nothing when the user ends.
std::optional<std::pair<qint64, qint64>> vybvstup(Kh& kh, RowSet& groups);

/// "Zaúčtování faktury": the proposed posting of a staged invoice, corrected. True when it is to be stored.
bool fmfaktw1(Kh& kh, Faktura& invoice);

/// "Odpočet zálohy": the amounts of an advance deduction, edited. Nothing when the user backs out.
std::optional<AdvanceDeduction> fmfa_zaloha(Kh& kh, AdvanceDeduction deduction);

}
