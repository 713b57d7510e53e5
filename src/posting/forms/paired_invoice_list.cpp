/*
 * Keeps the paired invoices in a vector that runs parallel to the choices of the list box. `nacti`
 * refills both and returns to the first entry, and the buttons act on the entry that `chosen_`
 * points to.
 */
#include "posting/forms/paired_invoice_list.h"

#include "frame/kh.h"
#include "posting/forms/document_windows.h"

namespace vorn {

PairedInvoiceList::PairedInvoiceList(Kh& kh, std::function<std::vector<PairedInvoice>()> list,
                                     std::function<void(const QString&)> unpair)
    : kh_(kh), list_(std::move(list)), unpair_(std::move(unpair)) {}

Control& PairedInvoiceList::controls() {
    // The invoices must be read before the box is made from them; `box_` is still null in this
    // first call, so `nacti` leaves it alone.
    nacti();
    box_ = &choice({}, &chosen_, choices());
    box_->caption_from([this] { return "FAKTURY (" + QString::number(count_) + "):"; })
        .named("faktury")
        .grow()
        .for_viewers();
    return row({*box_, button(" Detail", [this] { detail(); }).for_viewers(),
                button(" Rozpárovat", [this] { rozparovat(); })});
}

void PairedInvoiceList::nacti() {
    invoices_ = list_();
    count_ = int(invoices_.size());
    // The placeholder keeps `current` valid on an empty list. It is added after the count, so the
    // caption says 0, and its empty identity makes both buttons refuse.
    if (invoices_.empty())
        invoices_.push_back({kh_.tx("žádné faktury"), {}});
    chosen_ = 1;
    if (box_)
        box_->set_choices(choices());
}

Choices PairedInvoiceList::choices() const {
    Choices choices;
    for (const auto& invoice : invoices_)
        choices.emplace_back(invoice.text);
    return choices;
}

const PairedInvoice& PairedInvoiceList::current() const {
    // `chosen_` counts from 1, so 1 gives index 0; a 0 is also taken as the first entry.
    return invoices_.at(std::max(chosen_, 1) - 1);
}

void PairedInvoiceList::detail() {
    const QString id = current().invoice_id;
    if (id.isEmpty()) {
        kh_.refuse(kh_.tx("Není co zobrazit."));
    } else if (!show_document(kh_, id)) {
        kh_.oznam("Faktura " + id + " nebyla ve fakturách nalezena.");
    }
}

void PairedInvoiceList::rozparovat() {
    const QString id = current().invoice_id;
    if (id.isEmpty()) {
        kh_.refuse(kh_.tx("Není co rozpárovat."));
        return;
    }
    unpair_(id);
    nacti();
}

}
