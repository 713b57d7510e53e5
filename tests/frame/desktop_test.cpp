/*
 * Checks what opening a firm makes of its DOD row and which due dates are listed for the user's
 * day. The tests change or replace the tables in the data folder, open the firm again and compare
 * the derived values in kh.firm() and the messages shown.
 */
#include "dictionary/dod.h"
#include "frame/due_dates.h"
#include "frame/firm_values.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace DOD;
using testing::ElementsAre;

struct OpeningAFirm : testing::Test, TestInstallation {};

TEST_F(OpeningAFirm, BringsDependentFieldsIntoLine) {
    station.settings.icfstr = false;
    Row edited = kh.dod();
    edited.set(DOBDP, 201409).set(DOBDB, 201408).set(DOBDO, 201410).set(DOBDD, 201411).set(DOBDB_POR, 201412);
    change_firm(edited.set(DOBDU1, 201407).set(DOBDU2, 201506).set(DOBDS1, 0).set(DSTR, true).set(DPAU, 4));

    const Row dod = kh.dod();
    // DOBD becomes 201408, the earliest of the periods set. The empty DOBDP_POR takes DOBDP, while
    // DOBDB_POR keeps its own 201412. From the start 201407 the preceding year follows as 201307
    // to 201406.
    EXPECT_THAT((std::array{dod[DOBD], dod[DOBDP_POR], dod[DOBDB_POR], dod[DOBDS1], dod[DOBDS2]}),
                ElementsAre(201408, 201409, 201412, 201307, 201406));
    // DSTR was stored as true, but the station's setting is off and wins.
    EXPECT_FALSE(dod[DSTR] || kh.firm().cfstr);
    EXPECT_THAT((std::array{kh.firm().urokp, kh.firm().cfksu, kh.firm().cfktr}), ElementsAre(201400, 10000, 1000000));
}

TEST_F(OpeningAFirm, KeepsNothingOfThePreviousFirmWhenDodIsMissing) {
    change_firm(kh.dod().set(DSD2, 25).set(DPAU, 3));
    station.use_data_folder("EXPORTY");
    open_firm(station);

    EXPECT_EQ(prompts.last_text(), "FORM - HLAVNI - neotevřel soubor DOD.");
    EXPECT_EQ(kh.firm().qqnazevfm, "???");
    // The previous firm had 25 here, so 21 shows that the defaults were put back.
    EXPECT_EQ(kh.firm().cfsd2, 21);
    EXPECT_EQ(kh.firm().cfpic, "99999");
}

TEST_F(OpeningAFirm, OlderDataOpenWithTheAdviceToConvertAndRepair) {
    // With only these three columns, DSD1 is read as 5 while cfsd6 falls back to 19.
    MemoryRows old(Schema::make({DNA1, DSD1, KONV_NA9}));
    old.append(old.blank().set(DSD1, 5));
    create_table(path("DATA/DOD.DBF"), old);
    open_firm(station);

    EXPECT_THAT(prompts.texts(), ElementsAre("Zazálohujte a proveďte konverzi dat na verzi 9!",
                                             "Zazálohujte data a proveďte opravu struktur v nabídce SPRÁVA."));
    EXPECT_THAT((std::array{kh.firm().cfsd1, kh.firm().cfsd6}), ElementsAre(5, 19));
}

TEST_F(OpeningAFirm, ListsTheComingDueDatesAndHighlightsTheNextThreeDays) {
    MemoryRows rows(TERMINY::columns);
    for (const auto& [day, text] : {std::pair{9, "včera"}, {10, "DPH"}, {13, "mzdy"}, {12, "daň"}})
        rows.append(rows.blank().set(TERMINY::TERMIN, Date(2014, 1, day)).set(TERMINY::POPIS, text));
    create_table(path("DATA/TERMINY.DBF"), rows);
    station.user.uz_datum = Date(2014, 1, 10);

    const DueDates due = due_dates(kh);

    // The 9th has passed and is left out; the rest keep the order of the rows, 13 before 12. The
    // highlight counts today as the first of three days, 10 to 12, so the 13th is not in it.
    EXPECT_THAT(due.lines, ElementsAre("Pá 10. 1. DPH", "Po 13. 1. mzdy", "Ne 12. 1. daň"));
    EXPECT_EQ(due.highlight, " 10. 1. DPH & daň ");
}

}
}
