/*
 * Loads the firm's settings from the first row of the table DOD into `station.firm`. The row is
 * held twice: as stored, with the columns the file really has, and in the declared layout, where
 * every column can be read. Missing or inconsistent values are corrected in the second, the Firm
 * is built from it, and the corrected fields are copied back to the first for writing.
 */
#include "frame/firm_values.h"

#include "dictionary/dod.h"
#include "dictionary/soubory.h"
#include "frame/kh.h"
#include "frame/write_refusal.h"

namespace vorn {
namespace {

using namespace DOD;

// Periods keep the year above their last two digits: 202404 less `one_year` is 202304.
constexpr int one_year = 100;
constexpr int synthetic_digits = 3;
constexpr int max_analytic_digits = 5;

void bring_into_line(Row& dod, const ProgramSettings& settings) {
    dod.set(DOBD, std::min({dod[DOBDP], dod[DOBDB], dod[DOBDO], dod[DOBDD]}));
    if (!settings.icfstr)
        dod.set(DSTR, false);
    // Must come before DOBDS1 and DOBDS2 are filled below, which are derived from these two.
    if (dod[DOBDU1] == 0)
        dod.set(DOBDU1, Firm().urok1).set(DOBDU2, Firm().urok2);
    dod.set(DOBDP_POR, std::max(dod[DOBDP_POR], dod[DOBDP]));
    dod.set(DOBDB_POR, std::max(dod[DOBDB_POR], dod[DOBDB]));
    if (dod[DOBDS1] == 0)
        dod.set(DOBDS1, dod[DOBDU1] - one_year).set(DOBDS2, dod[DOBDU2] - one_year);
}

// A digit count outside 1 to 5 leaves the Firm's defaults. With 3 digits `cfksu` is 1000, `cfktr`
// 100000 and `cfpic` six nines.
void take_account_layout(Firm& firm, int analytic_digits) {
    if (analytic_digits < 1 || analytic_digits > max_analytic_digits)
        return;
    firm.cfpau = analytic_digits;
    firm.cfksu = 1;
    for (int digit = 0; digit < analytic_digits; ++digit)
        firm.cfksu *= 10;
    firm.cfktr = firm.cfksu * 100;
    firm.cfpic = QString(synthetic_digits + analytic_digits, u'9');
}

Firm firm_from(const Row& dod) {
    Firm firm;
    firm.qqnazevfm = dod[DNA1];
    take_firm_switches(firm, dod);
    take_account_layout(firm, dod[DPAU]);
    firm.urok1 = dod[DOBDU1];
    firm.urok2 = dod[DOBDU2];
    // Integer division cuts off the last two digits: 202404 gives 202400.
    firm.urokp = dod[DOBDU1] / one_year * one_year;
    return firm;
}

}

void open_firm(Station& station) {
    // Reset first, so that no value of a firm opened before survives an early return.
    station.firm = {};
    Kh kh(station);
    Table* dod_table = kh.use(DOD::table);
    if (!dod_table) {
        kh.inform("FORM - HLAVNI - neotevřel soubor DOD.");
        station.firm.qqnazevfm = "???";
        return;
    }
    auto stored = dod_table->first();
    if (!stored)
        return;

    Row dod = in_declared_layout(*stored);
    bring_into_line(dod, station.settings);
    station.firm = firm_from(dod);
    // Takes `stored`, not `dod`: the declared layout always has DSD5, so the test for that column
    // would tell nothing there.
    take_vat_values(station.firm, *stored);
    // These are the fields that `bring_into_line` may set; one added there must be added here to
    // reach the file.
    for (const AnyField& field :
         std::initializer_list<AnyField>{DOBD, DSTR, DOBDU1, DOBDU2, DOBDP_POR, DOBDB_POR, DOBDS1, DOBDS2})
        if (stored->has_field(field))
            stored->set_value(field, dod.value(field));
    // In a firm that can only be read, the values brought into line hold for this session alone.
    if (is_writable_told(kh, folder_of(dod_table->path())) && stored->is_changed())
        dod_table->update(*stored);
    kh.session().close_all();

    if (stored->has_field(KONV_NA9) && !dod[KONV_NA9])
        kh.inform("Zazálohujte a proveďte konverzi dat na verzi 9!");
    if (!stored->has_field(KONV_NA9) || dod[VER_STRU] < verze_struktur)
        kh.warn("Zazálohujte data a proveďte opravu struktur v nabídce SPRÁVA.");
}

void take_firm_switches(Firm& firm, const Row& dod) {
    const Row declared = in_declared_layout(dod);
    firm.utyp_org = OrganisationType(declared[TYP_ORG]);
    firm.cfstr = declared[DSTR];
    firm.cfzak = declared[DZAK];
}

void take_vat_values(Firm& firm, const Row& stored) {
    const Row dod = in_declared_layout(stored);
    firm.cfdph = dod[DDPH];
    firm.cfsd1 = dod[DSD1];
    firm.cfsd2 = dod[DSD2];
    firm.cfsd3 = dod[DSD3];
    firm.cfsd4 = dod[DSD4];
    // This one column decides for both rates; without it the Firm keeps its defaults.
    if (stored.has_field(DSD5)) {
        firm.cfsd5 = dod[DSD5];
        firm.cfsd6 = dod[DSD6];
    }
}

Row in_declared_layout(const Row& dod) {
    return Row(Schema::make(columns)).copy_from(dod);
}

}
