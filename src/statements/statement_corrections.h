#pragma once

#include "statements/business_statements.h"

namespace vorn {

/// Which of a statement's two stored sets of corrections: of its own values, or of the previous period's column.
enum class CorrectedColumn { Own, Previous };

/// After a value cell of a balance sheet was left: the net follows the gross and the correction of an asset, and a
/// liability has no correction. Other statements keep what was typed.
void cell_left(const ComputedStatement& statement, Row& row, const Field<Decimal>& column);

/// The stored lines of a statement: each row that is no sum row and whose value differs from its computed copy, with
/// the difference. A balance sheet's own values carry the column letter B, K or N.
QString correction_lines(const ComputedStatement& statement, CorrectedColumn column);
/// Sets the values to their computed copies and moves each by its stored difference. Unreadable lines are skipped.
void apply_correction_lines(ComputedStatement& statement, CorrectedColumn column, const QString& lines);

/// Whether corrections of that column are stored, and not empty.
bool has_corrections(Kh& kh, const ComputedStatement& statement, CorrectedColumn column);
/// Stores the differences under the statement's key, replacing those stored before.
void uloz_korekce(Kh& kh, const ComputedStatement& statement, CorrectedColumn column);
/// Applies the stored differences; false, having said so, when none are stored.
bool nacti_korekce(Kh& kh, ComputedStatement& statement, CorrectedColumn column);

}
