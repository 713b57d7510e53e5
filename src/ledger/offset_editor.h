#pragma once

#include "posting/zapocet.h"

namespace vorn {

/// The offset being prepared: the partner's open invoices on offer, which of them are ticked and by how much, and the
/// texts of the printed agreement or notice. Saving it only reserves the invoices; the list books it.
class OffsetEditor {
public:
    enum Kind { Agreement = 0, Unilateral = 1 };

    /// A new offset, with the firm's next number shown and the texts of an agreement.
    explicit OffsetEditor(Kh& kh);

    /// Loads a stored offset, with its invoices ticked. One that is agreed or booked is only read. False when it is
    /// not there, after saying so.
    bool nacti(const QString& offset_id);

    bool is_read_only() const { return read_only_; }
    bool is_new() const { return !zapocet.is_stored(); }

    /// Lists the partners' open invoices of both sides, received first and each by due date. Without `keep` the list
    /// starts afresh; with it, only invoices not listed yet are added, and what the user typed stays.
    void vyber(bool keep);
    /// After a partner number is entered: takes its name, and lists its invoices when it changed.
    void partner1_accepted();
    void partner2_accepted();
    /// Puts in the texts of the firm for that kind of offset.
    void choose_kind(int kind);

    /// Issued less received, of the ticked invoices, by their amounts as typed, whatever their currencies.
    Decimal rozdil() const;
    /// Ticks or unticks a row; an invoice that another offset holds stays unticked, and the user is told.
    void tick(RecordNumber row, bool ticked);
    /// Lets the row take up the balance where it can: it lowers its amount, or leaves the offset.
    void fit(RecordNumber row);
    /// Ticks every invoice that no other offset holds.
    void tick_all();
    void untick_all();
    /// Whether another offset holds the invoice of that row.
    bool is_held_elsewhere(const Row& item) const;

    /// Asks when it does not balance, then stores the offset. False when the user declined or it could not be stored.
    bool uloz();
    /// Prints the agreement or notice with the ticked invoices.
    void opis();
    /// Writes the ticked invoices to a spreadsheet file that the user names.
    void export_xls();

    Zapocet zapocet;
    // What selects the invoices on offer.
    bool by_due_date = false;
    Date due_from;
    Date due_to;
    bool by_symbol = false;
    qint64 symbol_from = 0;
    qint64 symbol_to = 0;

private:
    QString partner_name(qint64 number) const;
    std::vector<Row> ticked_rows() const;

    Kh& kh_;
    bool read_only_ = false;
    qint64 applied1_ = 0;
    qint64 applied2_ = 0;
};

/// The heading of an agreement when the firm has none.
inline constexpr auto default_offset_heading = "Dohoda o započtení vzájemných pohledávek a závazků";

}
