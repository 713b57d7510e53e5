#pragma once

#include <QByteArray>

namespace vorn {

class FilerRecords;
class Kh;
struct Preparer;
struct VatReturn;

/// The record VetaP of the filer, which the VAT return and the reverse-charge statement share. They name the Czech
/// Republic differently.
void add_filer(FilerRecords& xml, Kh& kh, const Preparer& preparer, const QString& czech_state);

/// The VAT return as the filing DPHDP3, from its rows, the working date and the firm's filing data.
QByteArray generuj_xml(Kh& kh, const VatReturn& vat_return);

/// Proposes the return's file name, asks where to save it and writes it.
bool save_return_filing(Kh& kh, const VatReturn& vat_return);

}
