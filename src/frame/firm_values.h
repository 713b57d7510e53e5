#pragma once

namespace vorn {

class Row;
class Station;
struct Firm;

/// Loads the values of the firm in the station's data folder from DOD, brings the fields that follow from others into
/// line, and warns when the data need converting or repairing.
void open_firm(Station& station);

/// The values that may change while the firm is open: the organisation type and the use of centres and jobs.
void take_firm_switches(Firm& firm, const Row& dod);

/// Whether the firm pays VAT, and at which rates.
void take_vat_values(Firm& firm, const Row& stored);

/// The row with all declared fields, blank where a table that awaits its repair lacks them.
Row in_declared_layout(const Row& dod);

}
