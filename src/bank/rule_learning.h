#pragma once

#include "platform/xbase/row.h"

namespace vorn {
class Banka;
class Kh;
}

/// A pre-posting rule learnt from a bank item that is still to be posted: the rule is proposed from the item, stored
/// among the firm's rules, and then posts what is left of the item.
namespace vorn::bank {

/// The rule proposed from a stored item: its partner's account, name and symbols, and its amount. Nothing, after a
/// message, when the item is gone or already posted.
std::optional<Row> rule_from_item(Kh& kh, const QString& item_id);

/// Adds the rule to the firm's rules and gives the item its type, VAT breakdown and partner; then loads the item into
/// `item` and proposes in its lines the posting of what is left of it by the rule. False, after a message, when the
/// item is gone or held by another station, or when its bank account is no longer set up; nothing is stored then.
bool learn_rule(Kh& kh, const QString& item_id, const Row& rule, Banka& item);

}
