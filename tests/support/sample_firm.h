#pragma once

#include "support/test_installation.h"

namespace vorn {

/// Turns a fresh installation's firm into a small trading company with its books partly kept, entered through the
/// program's own logic. The gallery shows it; a test that needs only a few rows should make its own.
void fill_sample_firm(TestStation& station);
/// The name of the firm's first user, who works at every station of the gallery.
inline constexpr auto sample_user_name = "Eva Šťastná";

// One step for each subsystem, in sample_firm/, in the order in which they run.
void sample_firm_settings(TestStation& station);
void sample_firm_code_lists(TestStation& station);
void sample_firm_posting(TestStation& station);
void sample_firm_invoices(TestStation& station);

}
