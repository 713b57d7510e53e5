#pragma once

#include "posting/paired_invoices.h"
#include "ui/lists.h"

namespace vorn {

/// The invoices that one stored payment was paired with, in the window of that payment: a list to choose one, which
/// " Detail" opens and " Rozpárovat" unpairs from the payment.
class PairedInvoiceList {
public:
    /// `list` reads the pairings afresh; `unpair` undoes one, by the invoice's identity.
    PairedInvoiceList(Kh& kh, std::function<std::vector<PairedInvoice>()> list,
                      std::function<void(const QString&)> unpair);

    /// The row of the list and its two buttons.
    Control& controls();
    /// Reads the pairings again.
    void nacti();

private:
    Choices choices() const;
    const PairedInvoice& current() const;
    void detail();
    void rozparovat();

    Kh& kh_;
    std::function<std::vector<PairedInvoice>()> list_;
    std::function<void(const QString&)> unpair_;
    std::vector<PairedInvoice> invoices_;
    int count_ = 0;
    int chosen_ = 1;
    ComboBox* box_ = nullptr;
};

}
