#pragma once

#include "platform/xbase/row.h"

namespace vorn {

/// A row of an invoice list's export: of the columns below, those that the schema has, taken from a row of FAKTURY.
/// The columns in a foreign currency stay blank for a domestic invoice.
///
///     obdobi druh sbornik vars castka doslo splatno partner nazev1 nazev2 kuhrade nedaneno zaklad dph zalohova
///     uhrada uhr_ozn uhr_obd uhr_dat uhr_cis uhr_castka cm_mena cm_kurs cm_castka cm_kuhr
Row invoice_export_line(const SchemaPointer& schema, const Row& invoice);

}
