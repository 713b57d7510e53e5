#pragma once

#include <QByteArray>

namespace vorn {

class Kh;
struct VatReturn;

/// The VAT return as the filing DPHDP3, from its rows, the working date and the firm's filing data.
QByteArray generuj_xml(Kh& kh, const VatReturn& vat_return);

/// Proposes the return's file name, asks where to save it and writes it.
bool save_return_filing(Kh& kh, const VatReturn& vat_return);

}
