#pragma once

namespace vorn {

class Kh;
struct VatReturn;

/// Shows a VAT return on the pages of the state form, lets the user correct it, prints it and files it.
void t0dane11(Kh& kh, VatReturn& vat_return);

}
