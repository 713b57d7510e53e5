#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace vorn {

class Kh;
/// Picks one of several settings by name, counted from 0.
using ImportChoice = std::function<std::optional<int>(const QStringList& names)>;
class Staging;

/// Brings issued invoices written by a sales program into the empty staging set of imported invoices, as an import
/// setting of NASTIMP says: from a pair of tables of invoices and their postings, or through an outside program that
/// writes the staging tables itself. Every refusal is told, and leaves the staging set as it was.
///
/// The outside program is run without a shell in the firm's data folder, with three arguments: the absolute paths of
/// the invoice file and of the posting file, and the cost centre. It appends invoices to FAKTURYN, each with its link
/// code KODFA, direction "O", and MUC and ZUCFA where lines come with it, and their lines to DOKLFN with KODDO = that
/// code. The tables are read afresh when it ends.
void import_fa(Kh& kh, Staging& staging, const ImportChoice& choose);

}
