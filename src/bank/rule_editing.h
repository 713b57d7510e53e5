#pragma once

#include "platform/xbase/row.h"

namespace vorn {
class Kh;
}

namespace vorn::bank {

/// A new rule as the list offers it: a universal document.
Row new_rule(Kh& kh);
/// A tax-document rule keeps its kind while that belongs to the direction of its amount (a sale when it is positive,
/// a purchase when negative); otherwise it takes the firm's usual kind of that direction, or the first one.
void follow_direction(Kh& kh, Row& rule);
/// Whether a rule may be stored: its posting account, centre and job pass the check of a posting line, and so does
/// the advance account of a tax-document rule with an advance part, which would otherwise be posted to account 0.
/// False after the check's message.
bool rule_may_be_saved(Kh& kh, const Row& rule);
/// What the save of a rule came to.
enum class RuleSave { Stored, KeptTheirs, Failed };
/// Adds a new rule, or writes an edited one back over its row through the merge with what another station stored
/// there meanwhile: a field changed at both is asked about, and after "Ne" `rule` holds what is stored with the user's
/// other edits. A rule removed meanwhile is told, and nothing is written.
RuleSave store_rule(Kh& kh, Row& rule);
void remove_rule(Kh& kh, const Row& rule);

}
