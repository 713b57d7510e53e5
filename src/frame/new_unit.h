#pragma once

#include <QString>

namespace vorn {

class Kh;

/// What is asked about a new accounting unit.
struct NewUnit {
    /// A unit whose accounting year is that calendar year.
    static NewUnit for_year(int year, QString name = {}, QString folder = {});

    QString name;
    QString folder;
    int first_period = 0;
    int last_period = 0;
    int current_period = 0;
    bool three_analytic_digits = false;
};

/// Adds the unit to FIRMY. Unless its folder already holds a firm, fills it from the template firm first.
/// False when that failed, which the user has been told. Filling closes all tables of the station.
bool create_unit(Kh& kh, const NewUnit& unit);

}
