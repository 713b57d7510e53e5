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

/// The open invoice with that variable symbol that was stored first. An empty `side` stands for both. Of several, the
/// first that `preferred` takes comes first, as the one in the currency that a payment can pay.
std::optional<Row> find_open_invoice(Kh& kh, qint64 variable_symbol, const QString& side = {},
                                     const RowFilter& preferred = {});
/// Takes an invoice in the currency of that cash document or bank item: in crowns when it is in crowns.
RowFilter in_currency_of(bool foreign, const QString& currency);

}
