#pragma once

#include "platform/xbase/row.h"

#include <functional>

namespace vorn {

class Kh;

/// Changes the stored row of a booked invoice under its record lock, as it is stored now, and tells this station's
/// lists. False when there is no such invoice, or, after the message "Nepodařilo se zamknout záznam faktury.", when
/// another station holds the record.
bool change_invoice(Kh& kh, const QString& invoice_id, const std::function<void(Row&)>& edit);

}
