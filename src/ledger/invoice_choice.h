#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

class Kh;

/// Which invoices a payment may choose from.
struct InvoiceChoice {
    /// For rows of FAKTURY.
    RowFilter filter() const;

    QString side = {}; ///< An `invoice_side`; empty for both.
    QString name = {}; ///< Must occur in the partner's name, in either case.
    bool settled_too = false;
};

/// The open invoice with that variable symbol that was stored first. An empty `side` stands for both.
std::optional<Row> find_open_invoice(Kh& kh, qint64 variable_symbol, const QString& side = {});

}
