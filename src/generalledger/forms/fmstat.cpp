/*
 * Binds two period boxes to statistics_, and on output tiskni passes the file name to that same
 * object, which then holds the chosen range.
 */
#include "generalledger/forms/fmstat.h"

#include "ui/forms.h"

namespace vorn {

FmStat::FmStat(Station& station) : ReportDialog(station), statistics_(DocumentStatistics::proposed(kh)) {
    add({
        from_to(period("Statistika za období:", &statistics_.periods.from).named("obdobi1"),
                period({}, &statistics_.periods.to).named("obdobi2")),
        print_bar(),
    });
}

bool FmStat::tiskni(const QString& soubor) {
    return statistics_.tiskni(kh, soubor);
}

}
