#pragma once

#include "dictionary/place.h"

#include <vector>

namespace vorn {

/// Raise the matching version with every change of a declaration, so that installations are told to run the repair.
inline constexpr int verze_struktur = 34;
inline constexpr int verze_nastaveni = 2;

/// The data dictionary: every table of the system, in the order in which a repair takes them.
std::span<const TableDeclaration* const> soubory();
std::vector<const TableDeclaration*> soubory(Place place);

/// Null for an alias that is not declared.
const TableDeclaration* find_declaration(const QString& alias);

}
