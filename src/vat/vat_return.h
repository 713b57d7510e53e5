#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/report/print_job.h"
#include "vat/tax_documents.h"

#include <map>

namespace vorn {

class Kh;
class RowSet;

/// One VAT return: its rows in whole crowns, named as on the state form ("R01Z" base, "R01D" tax, "R40K" reduced
/// deduction), and the filing data that travel with them. Nothing of it is stored; it is computed from the documents.
struct VatReturn {
    /// Every row of the form, so that boxes, prints and the filing find each name.
    static const std::vector<QString>& row_names();

    VatReturn();

    Decimal& operator[](const QString& name) { return rows.at(name); }
    const Decimal& operator[](const QString& name) const { return rows.at(name); }

    /// Sums rows 46, 52 and 62 to 66 from the others.
    void prepocet();

    std::map<QString, Decimal> rows;
    Decimal koef_z = 100; ///< Row 52, per cent.
    Decimal koef_v;       ///< Row 53, per cent.

    int vzor = 18;
    PeriodRange periods;
    ReturnKind dp_druh = ReturnKind::Regular;
    int dp_platce = 1; ///< 1 payer, 2 identified person, 3 group, 4 not a payer.
    QString napr;      ///< Year of the tax period.
    QString napm;      ///< Month, " 3" for March, or empty.
    QString napq;      ///< Quarter "1" to "4", or empty.
    Date napobd_od;
    Date napobd_do;
    Date dp_dat; ///< When the reasons for an additional return were found.
    QString dps_pri;
    QString dps_jme;
    QString dp_telefon;
    bool udaje_ne = true; ///< No data for the second page.
    QString nap_kod = " ";
    bool dp_vyporadani = false;
};

/// The row that takes a row of DANE, for each side of a kind. Zero for none.
struct ReturnRows {
    int deduction = 0;
    int output = 0;
};

/// Adds the tax documents into the rows of a return and rounds the sums to crowns. Reports unknown kinds.
VatReturn dp_2011(Kh& kh, const RowSet& dane, PeriodRange periods, ReturnKind kind, int vzor);

/// Names the period as the filing does: the year, and the month of a single period or the quarter of a calendar one.
void set_period_texts(VatReturn& vat_return, PeriodRange periods);

/// Who prepared a filing: the firm's filing texts, else the logged-in user's name split at its first blank.
struct Preparer {
    static Preparer of(Kh& kh);

    QString surname;
    QString first_name;
    QString telephone;
};

/// The return on its state form, r4dane17 or r4dane18.
PrintJob vat_return_print(const VatReturn& vat_return);

/// Gives every purchase kind of the reverse charge the rows of that regime.
void set_reverse_charge_rows(Kh& kh);

}
