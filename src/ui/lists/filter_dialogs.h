#pragma once

#include "ui/logic/kh_filtr.h"

namespace vorn {

/// The filter editor, on a stored filter or, for id 0, on a new one. Answers the id that the filter has afterwards.
int kh_fmfiltr(Kh& kh, KhFiltr& filtr, int id);
/// Asks for the values of one condition; nothing after a cancel.
std::optional<FilterSlot> kh_filtr_dotaz(Kh& kh, const FilterField& field, FilterSlot slot);

}
