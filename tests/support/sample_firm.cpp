/*
 * Fills the firm by running the steps one after another on the same station.
 */
#include "support/sample_firm.h"

namespace vorn {

void fill_sample_firm(TestStation& station) {
    sample_firm_settings(station);
    sample_firm_code_lists(station);
    sample_firm_posting(station);
    sample_firm_invoices(station);
}

}
