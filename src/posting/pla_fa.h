#pragma once

#include "frame/verdict.h"
#include "posting/hlaknif.h"
#include "posting/payment.h"

namespace vorn {

/// The payment or the invoice in a pairing. Every amount has the sign of its own document.
struct PairingSide {
    Amounts nzbytek() const { return zbyva - snizit; }
    bool is_in_crowns() const { return kurs == 1 && mena == crown_currency; }

    QString id;
    bool is_foreign = false;
    QString mena = crown_currency;
    Decimal kurs = 1;
    Amounts castka; ///< The whole document.
    Amounts zbyva;  ///< Open before this pairing.
    Amounts snizit; ///< What this pairing takes of it.
};

/// Settles one invoice by one payment, write-off or offset. It decides how much of each side is used, and then writes
/// the row of PLAFA, the journal lines and both remainders. Every pairing in the books is written here.
///
///     PlaFa pairing(kh);
///     pairing.nacti_platby(payment);
///     pairing.nacti_faktury(invoice);
///     if (const PostingLocks locks = pairing.dotaz())
///         pairing.ulozit(locks);
class PlaFa {
public:
    /// What becomes of a difference between the two remainders.
    enum class Volba { LeaveOnInvoice = 1, LeaveOnPayment, PostToAccount };

    explicit PlaFa(Kh& kh) : kh_(kh) {}

    /// From a row of PLATBY or POKLADNA. One that is not saved yet is told its remainder, and later its `pl.id`.
    void nacti_platby(const Row& payment, const std::optional<Amounts>& remainder = {});
    /// The invoice as the user chose it, which may have been a while ago. Every store reads it again under the locks,
    /// and refuses, saying what happened, when another station paid or changed it since.
    void nacti_faktury(const Row& invoice);

    /// Decides with the user, who is asked only when the remainders do not agree. An invoice paid or changed since it
    /// was chosen is told first, and paired only when the user wants it all the same; the decision then rests on the
    /// invoice as it is now. The locks mean "go ahead".
    PostingLocks dotaz();
    /// Decides without asking and without locking: when the remainders do not agree, the rest stays on the invoice.
    void nastav_rozdil();

    /// Stores the pairing with the payment. False, with a message told once its transaction has ended, when either
    /// document is gone or changed since.
    bool ulozit(const PostingLocks& locks, const PostingTime& time = {});
    /// The same inside the caller's transaction: it shows nothing, and a refusal answers its words.
    Verdict zapsat(const PostingLocks& locks, Transaction& transaction, const PostingTime& time = {});
    /// Stores a write-off of the invoice by `fa.snizit`, or with a negative amount its return, under the given lines.
    /// The pairing records `paid` as what the other side settled, when that differs from what the invoice loses.
    bool ulozit_write_off(const PostingLocks& locks, const Doklad& lines, const QString& description,
                          const PostingTime& time = {}, const std::optional<Amounts>& paid = std::nullopt);
    /// Stores the invoice's share in an offset. All invoices of one offset share its identity as their operation.
    bool ulozit_offset(const PostingLocks& locks, const Doklad& lines, const QString& offset_id,
                       const PostingTime& time = {});
    /// The same inside the caller's transaction: it shows nothing, and a refusal answers its words.
    Verdict zapsat_offset(const PostingLocks& locks, Transaction& transaction, const Doklad& lines,
                          const QString& offset_id, const PostingTime& time = {});

    // What the difference dialogs do.
    /// Sets the parts of both sides by the choice.
    void choose(Volba choice);
    // The user typed one side's part in its currency; its crowns, and a side in the same currency, follow.
    void set_invoice_part(const Decimal& in_currency);
    void set_payment_part(const Decimal& in_currency);
    /// Proposes the account for an exchange gain or loss.
    void propose_difference_account();
    /// Checks the account for the difference and takes the locks. None, after a message, when either fails.
    PostingLocks confirm();

    bool is_foreign() const { return pl.is_foreign || fa.is_foreign; }
    bool is_receipt() const { return is_receipt_; }
    bool is_received_invoice() const { return is_received_invoice_; }
    /// The crowns by which the payment's part exceeds the invoice's: a gain when positive.
    Decimal rozdil() const { return pl.snizit.crowns - across(fa.snizit).crowns; }

    PairingSide pl;
    PairingSide fa;
    Volba volba = Volba::LeaveOnInvoice;
    /// Where the difference goes once the user has confirmed it, for that one pairing.
    Assignment difference_account;

private:
    /// An amount of one side in the sign of the other: an expense pays a received invoice, a receipt an issued one.
    Amounts across(const Amounts& amount) const { return is_received_invoice_ ? -amount : amount; }
    Amounts valued(const PairingSide& side, const Decimal& in_currency) const;
    Amounts counterpart(const PairingSide& from, const PairingSide& to) const;
    bool remainders_agree() const;
    PostingLocks decide();
    Verdict payment_still_current() const;
    /// Whether the invoice is as the decision took it; if not, the words that say so.
    Verdict invoice_still_current() const;
    bool takes_invoice_as_it_is();

    Verdict find_invoice(std::optional<Row>& invoice) const;
    bool store_without_payment(const PostingLocks& locks, const Doklad& lines, Operation operation, const char* kind,
                               const PostingTime& time);
    Verdict write_without_payment(const PostingLocks& locks, Transaction& transaction, const Doklad& lines,
                                  Operation operation, const char* kind, const PostingTime& time);
    Hlaknif begin(const PostingLocks& locks, Operation operation, const Row& invoice, const char* kind,
                  const PostingTime& time);
    void post_difference(Hlaknif& journal, bool foreign);
    void settle_invoice(Transaction& transaction, Row& invoice, const char* kind);

    Kh& kh_;
    const PaymentBook* book_ = nullptr;
    bool is_receipt_ = true;
    bool is_received_invoice_ = false;
    bool rucni_rozdil_ = false;
};

/// The firm's account for an exchange gain, or for a loss. It may be unset.
Assignment exchange_account(Kh& kh, const Decimal& gain);

/// A row of FAKTURY as the user knows it: "OF-12 (Novák)".
QString invoice_named(const Row& invoice);
/// An amount of the invoice in its own currency, as messages show it: "3 900,00 Kč".
QString invoice_money(const Row& invoice, const Amounts& amount);
/// What became of an invoice since its remainder was `chosen`: by which document, whom and when it was paid or that it
/// was changed. Empty when it still has that remainder.
QString invoice_changed_meanwhile(Kh& kh, const Row& invoice, const Amounts& chosen);
/// When the invoice no longer has the remainder `chosen`, tells what became of it and asks whether to pair it all the
/// same; the answer is no unless the user says otherwise. Ask it before a save begins.
bool pairs_changed_invoice(Kh& kh, const Row& invoice, const Amounts& chosen);
/// The same for several invoices of one save: one question names each one that changed.
bool pairs_changed_invoices(Kh& kh, const std::vector<std::pair<Row, Amounts>>& chosen);

}
