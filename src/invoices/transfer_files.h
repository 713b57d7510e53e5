#pragma once

namespace vorn {

class Kh;
class Staging;
struct StagingMode;

/// Writes the staged invoices and their posting lines as a pair of tables into a folder that the user chooses, so
/// that another installation can read them in. Reverse-charge lines do not travel. The staging set stays as it is.
void write_transfer_files(Kh& kh, const StagingMode& mode);

/// Appends the invoices and lines of such a pair to the staging set under fresh identities and link codes. A pair
/// that is missing, cut or of another structure is told by its name and nothing is read. Then every staged invoice is
/// completed and the list renumbered.
void read_transfer_files(Kh& kh, Staging& staging);

}
