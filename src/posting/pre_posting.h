#pragma once

#include "platform/base/decimal.h"
#include "platform/xbase/row.h"
#include "posting/zamkni_hkf.h"

#include <unordered_map>

namespace vorn {

class Doklad;
class Kh;

/// The firm's rules for posting a repeated bank movement without help (PREDKB): which movements a rule knows by their
/// counter account, symbols and amount, and how it posts them. The statement import, the automatic pairing and the
/// bank browser all match and post through this one class.
///
///     PrePostingRules rules(kh);
///     if (const Row* rule = rules.fitting(item))
///         rules.post(locks, item[PLATBY::ID], *rule);
class PrePostingRules {
public:
    /// Reads the rules once, in the order in which they were entered.
    explicit PrePostingRules(Kh& kh);

    /// The first rule that fits a bank item. An item that is already partly posted or paired fits none, since a rule
    /// posts the whole amount.
    const Row* fitting(const Row& item) const;
    /// Posts the whole item by the rule, in the item's own period, and marks it posted. False, leaving the item as it
    /// was, when its bank account is no longer set up.
    bool post(const PostingLocks& locks, const QString& item_id, const Row& rule) const;

    /// Whether a rule can be applied at all: it needs a counter account or a variable symbol.
    static bool is_applicable(const Row& rule);
    /// Gives an item what a rule says of it: its type, a tax document's kind and VAT breakdown (none for another
    /// type), and the partner.
    static void give_to(Row& item, const Row& rule);
    /// The lines by which the rule posts `amount` of an item that it was given to: the bank line, a tax document's VAT,
    /// the advance outside VAT, and the rest on the rule's account. False when the item's bank account is no longer
    /// set up.
    static bool propose(Kh& kh, const Row& item, const Row& rule, const Decimal& amount, Doklad& lines);

private:
    Kh& kh_;
    std::vector<Row> rules_;
    // The rules of each counter account, trimmed, in entry order.
    std::unordered_map<QString, std::vector<int>> by_account_;
};

}
