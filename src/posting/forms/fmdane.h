#pragma once

#include "posting/reverse_charge.h"
#include "posting/vat_breakdown.h"
#include "ui/controls/containers.h"

namespace vorn {

class ComboBox;

/// The VAT panel of a tax document: its kind, its bases and taxes, and the return that takes it. Entering a box
/// proposes what the others leave of the document's total. Its boxes are named after the fields they edit.
///
///     fmdane(kh, {.row = pokladna.row, .fields = cash_tax,
///                 .castka = [this] { return pokladna.amount().crowns.abs(); },
///                 .obdobi_zauctovani = [this] { return pokladna[POKLADNA::OBDPO]; },
///                 .pdp = &pokladna.pdp})
class Fmdane final : public Declared<Fmdane, Stack> {
public:
    /// What the panel works on. All of it must live as long as the form.
    struct Host {
        Row& row;
        const TaxFields& fields;
        /// The document's total in crowns.
        std::function<Decimal()> castka;
        /// Proposed when the user chooses another return.
        std::function<int()> obdobi_zauctovani = {};
        /// Given where the reverse charge is offered; the row then has the field PDP_ANO.
        ReverseChargeLines* pdp = nullptr;
        /// The `tax_side` of the document as it now stands, asked by `follow_side`. Without it the panel keeps the side
        /// that it is set to.
        std::function<QString()> side = {};
        /// Whether the document chooses the return that takes it. One that does not, such as a rule of posting, has
        /// no fields for it and always goes into the regular return.
        bool chooses_return = true;
    };

    Fmdane(Kh& kh, Host host);

    /// Offers the kinds of one `tax_side`. A document of another kind, or of none, gets the firm's usual one.
    void nastav(const QString& side);
    /// Asks the host for the side again, as after a change of the amount.
    void follow_side();
    const QString& smer() const { return smer_; }
    /// For a host that splits the total by itself.
    VatBreakdown breakdown() const;
    /// Runs when the user chooses another kind.
    Fmdane& on_kind_change(Action action) { return kind_changed_ = std::move(action), *this; }

private:
    Controls kind_line();
    Controls rate_line(VatRate rate, Control& base);
    Controls return_line();
    void offer_kinds();
    TaxKind kind() const;
    bool offers_reverse_charge() const;

    Kh& kh_;
    Host host_;
    QString smer_;
    std::vector<Row> kinds_;
    ComboBox* kind_list_ = nullptr;
    Action kind_changed_;
};

Fmdane& fmdane(Kh& kh, Fmdane::Host host);

/// Corrects the number and the VAT breakdown of a saved cash tax document in `document`, a row of POKLADNA. It is left
/// as it was unless the user confirms.
bool fmdph_o(Kh& kh, const QString& title, Row& document);

}
