/*
 * Keeps a proposed posting in step with a payment while it is being edited. A snapshot of the
 * figures behind the proposal is compared with the current ones, and only a difference rebuilds
 * the lines.
 */
#include "posting/posting_proposal.h"

#include "dictionary/faktury.h"
#include "posting/kinds.h"

namespace vorn {

void PostingProposal::propose(const std::optional<Assignment>& counter) {
    basis_ = payment_.uctovat({}, counter) ? std::optional(current()) : std::nullopt;
    proposed_lines_ = payment_.doklad.lines.count(has_amount);
}

void PostingProposal::drop() {
    basis_.reset();
    payment_.doklad.zap();
}

PostingProposal::Basis PostingProposal::current() const {
    // Outside tax documents the VAT members keep their defaults, so two snapshots differ by the
    // crowns alone.
    if (!payment_.is_tax_document())
        return {payment_.amount().crowns};
    const TaxFields& tax = payment_.book().tax;
    const Row& row = payment_.row;
    return {payment_.amount().crowns, row[tax.dan1], row[tax.dan2], TaxKind::find(kh_, row[tax.ddd]).vyp_dph};
}

void PostingProposal::follow(const std::optional<Row>& paid_invoice) {
    if (!basis_) {
        payment_.doklad.zap();
        if (paid_invoice)
            payment_.uctovat({}, Assignment{(*paid_invoice)[FAKTURY::ANUFA], (*paid_invoice)[FAKTURY::STRFA]});
    } else if (*basis_ != current()) {
        // The last line with an amount is taken for the counter line. If two were proposed and the
        // user split the counter amount to make three, the count no longer agrees and the default
        // counter-account returns.
        const std::vector<Row> lines = payment_.doklad.lines.rows(has_amount);
        // A line whose account was never typed, as one that Down gave the difference, is no counter-account.
        const bool keeps_counter = !lines.empty() && std::ssize(lines) == proposed_lines_ &&
                                   lines.back()[DOKLAD::UCET] != 0 &&
                                   basis_->crowns.sign() == payment_.amount().crowns.sign();
        propose(keeps_counter ? std::optional(assignment_of(lines.back())) : std::nullopt);
    }
}

}
