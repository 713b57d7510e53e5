#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;
struct TableDeclaration;

/// The firm's own statements A and B of each kind, kept in tables of statement rows beside the shipped templates.
enum class UserStatement { ProfitAndLossA, ProfitAndLossB, BalanceSheetA, BalanceSheetB, CashFlowA, CashFlowB };
/// Which template a profit and loss or a balance sheet starts from.
enum class TemplateForm { Full, Short };

/// The table that holds a user statement's rows.
const TableDeclaration& user_statement_table(UserStatement statement);

/// The rows of a template as a user statement keeps them: the texts in the language of the interface, no page breaks.
std::vector<Row> rows_from_template(Kh& kh, const RowSet& template_rows, const SchemaPointer& statement_columns);
/// The cash flow's own layout: 36 rows with their marks, texts, underlines and sums on six levels.
std::vector<Row> built_in_cash_flow(const SchemaPointer& statement_columns);

/// Refills a user statement from its template after asking the user, and says when it is done. False when the user
/// declined or a table could not be opened; the statement is then as it was.
bool nastav_vykaz(Kh& kh, UserStatement statement, TemplateForm form = TemplateForm::Full);

}
