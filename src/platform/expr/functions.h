#pragma once

#include "platform/expr/expression.h"

namespace vorn {

/// A call of one of the language's own functions; empty when there is none of that name and number of arguments.
Expression built_in_function(const QString& name, const std::vector<Expression>& arguments);

/// `symbol` is a comparison, "$" or an arithmetic operator.
Expression binary_operation(const QString& symbol, Expression left, Expression right);

}
