#pragma once

#include "invoices/staging.h"

#include <optional>

namespace vorn {

/// One invoice typed into a staging list: new ones one after another, or a staged one corrected. It holds the rules
/// by which the dates give the posting and the VAT period, the kind and the currency their defaults, and the partner
/// the name and the account; the entry window shows it.
class StagedEntry {
public:
    /// `id` of a staged invoice to correct, or empty for new ones; `insert_before` puts the one new invoice there.
    StagedEntry(Kh& kh, const StagingMode& mode, const QString& id = {}, const QString& insert_before = {});

    Faktura faktura;
    const StagingMode& mode() const { return mode_; }
    bool is_received() const { return faktura.is_received(); }
    bool is_correction() const { return correction_; }
    bool is_new() const { return faktura.id().isEmpty(); }
    /// Received numbers are fixed at entry, and this one has its number.
    bool has_fixed_number() const;

    /// The kinds offered: those of the side that are not retired, by code.
    std::vector<Row> kinds() const;
    /// Takes another kind, with its defaults. False when the kind is unknown, which is told.
    bool zmena_druhu(const QString& kind);

    /// The account of the kind that the cost centre and the job of the invoice answer to, where its synthetic account
    /// keeps them; else 0.
    int centre_account() const;
    int job_account() const;

    /// The name, the account, the symbol and the ids of a partner of the address book.
    void take_partner(const Row& partner);
    /// The partner's account chosen for the invoice; the partner's specific symbol goes with the first one only.
    void take_account(const QString& account);

    // The currency. An invoice in a currency is typed in it, unless it is issued and the firm types those in crowns.
    bool typed_in_currency() const;
    void crowns_typed();
    void currency_typed();
    void currency_chosen();
    void rate_typed();
    void placena_changed();

    // The dates. Each answers false when the user would rather correct a date that looks wrong.
    bool receipt_date_left();
    bool due_date_left();
    bool duzp_left();
    void period_changed();
    /// Assigns the VAT to the return of the posting period or of the later period in which it may be claimed.
    void vat_period_rule();
    /// A received invoice under reverse charge or with tax on top goes into the return of its posting period.
    void received_reset();

    /// Whether anything was typed into the invoice since it was started or loaded.
    bool is_typed() const;

    /// The invoices that already carry the variable symbol, or empty.
    QString duplicate_symbols() const;

    /// Refused: a check failed and was told. NotSaved: the invoice's kind vanished since its check.
    enum class Outcome { Saved, Closes, NoAmounts, Refused, NotSaved };
    /// Checks and stores the invoice. After a new one the entry starts the next, keeping the kind, currency, rate,
    /// the date sent or received and the period.
    Outcome uloz(bool confirm_no_amounts = false);
    /// Saves a correction and loads the next staged invoice; Closes past the last one.
    Outcome uloz_dalsi();
    /// Drops the edits and loads the previous staged invoice, or this one again when it is the first.
    void zpet();

private:
    void start_next();
    void load(const QString& id);
    bool step(int by);
    int kind_period() const { return faktura.obdobi_faktur(); }
    bool asks_about(Date date, int days) const;
    Date due_from(Date date) const;
    void adjust_before_save();
    /// The first steps of either save: the question about an invoice without amounts, the check, the received
    /// invoice's counter and the VAT period. What ends the save there, or nothing to go on.
    std::optional<Outcome> prepare_save(bool confirm_no_amounts);
    /// Stores the invoice that was loaded, asking first about what another station stored in it meanwhile.
    bool store_stored();
    bool store_inserted();

    Kh& kh_;
    const StagingMode& mode_;
    /// The invoice as it was started or loaded, before the user typed anything.
    std::optional<Row> started_;
    bool correction_ = false;
    QString insert_before_;
};

/// Makes a blank record before the staged invoice `before`: it and the records after it move one place towards the
/// end, up to the first deleted record, which is recalled and takes the last of them, or to a record appended at the
/// end. Without that invoice a blank record is appended. Returns the blank record's number.
RecordNumber make_room_before(Table& staged, const QString& before);

}
