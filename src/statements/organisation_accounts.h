#pragma once

#include "frame/session_values.h"
#include "platform/xbase/row.h"

#include <vector>

namespace vorn {

class Kh;
struct TableDeclaration;

/// An account that a setting of the firm, a cash desk, a bank account or an invoice kind proposes for posting.
struct ProposedAccount {
    const TableDeclaration* table = nullptr;
    QString unit;    ///< The code of the desk, bank account or invoice kind; empty for the firm's own settings.
    QString field;   ///< The field of the setting.
    QString caption; ///< Where the user finds it.
    int from = 0;
    int to = 0; ///< The account in its place; 0 where none is proposed.
};

/// An account that the chart lacks and a proposal needs, with its names.
struct NewAccount {
    int account = 0;
    QString name, name_de, name_en;
};

/// What becomes of the proposed accounts when the firm turns into another kind of organisation, whose statements lead
/// other accounts to their rows: the exchange differences of a non-profit are 545 and 645, not 563 and 663.
struct OrganisationAccounts {
    std::vector<ProposedAccount> changed;
    /// Accounts that the new kind's statements do not know and for which there is no proposal.
    std::vector<ProposedAccount> unknown;
    std::vector<NewAccount> added;

    bool is_empty() const { return changed.empty() && unknown.empty(); }
    /// What the user is told.
    QString text(Kh& kh) const;
};

/// The changes for a firm whose settings `dod` hold accounts for the kind `from`. A setting changes where the new
/// kind's statements do not know its account or where it holds what the old kind proposes. The desks, bank accounts
/// and invoice kinds are taken as they are stored, for the kind that is stored.
OrganisationAccounts accounts_for_kind(Kh& kh, const Row& dod, OrganisationType from, OrganisationType to);

/// Adds the accounts that the proposals need to the chart, at once, so that the boxes that show them take them.
void add_proposed_accounts(Kh& kh, const OrganisationAccounts& accounts);
/// Writes the changes of the desks, bank accounts and invoice kinds; those of the firm's settings are the caller's.
void store_unit_accounts(Kh& kh, const OrganisationAccounts& accounts);

}
