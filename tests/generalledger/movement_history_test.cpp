/*
 * Checks a history of movements that is gathered from several years, each kept in its own folder
 * and possibly in its own table layout. The fixture builds three readable years and lists their
 * folders, along with two that do not exist, in the table of years. The test then takes the
 * proposed history, narrows its bounds and compares the merged rows. The years must be in place
 * before the history is proposed, since the proposal takes its list of years and its first period
 * from them.
 */
#include "dictionary/idoklady.h"
#include "dictionary/mrcesty.h"
#include "generalledger/movement_history.h"
#include "ledger_fixture.h"
#include "platform/xbase/table.h"

#include <QDir>

namespace vorn {
namespace {

/// 2014 here; 2013 in another installation with today's journal; 2012 with the oldest journal, which names its
/// documents by kind and number.
struct MovementHistoryTest : LedgerFixture {
    MovementHistoryTest() {
        open_with(21100, 5, 0);
        post(201403, 21100, 100, 0);

        // The other installation has to be moved to 2013 by its own firm record, which holds the
        // first and last period of its year.
        previous.change_firm(previous.kh.dod().set(DOD::DOBDU1, 201301).set(DOD::DOBDU2, 201312));
        Kh& before = previous.kh;
        // The document rows supply what the journal line lacks: its DID leads here, and the
        // history shows desk P1 and number 5.
        append(before, POKLADNA::table, {{POKLADNA::ID, "P0000000001"}, {POKLADNA::OZNPO, "P1"}, {POKLADNA::CVUPO, 5}});
        append(before, FAKTURY::table, {{FAKTURY::ID, "O0000000001"}, {FAKTURY::DRUFA, "OF"}, {FAKTURY::SBOFA, 9}});
        append(before, HLAKNIF::table,
               {{HLAKNIF::OBDOBI, 201305},
                {HLAKNIF::UCET, 21100},
                {HLAKNIF::MD, 40},
                {HLAKNIF::DTYP, "PO"},
                {HLAKNIF::DID, "P0000000001"}});
        // A UC line is shown under its related document, so STYP and SID lead to invoice OF 9
        // instead.
        append(before, HLAKNIF::table,
               {{HLAKNIF::OBDOBI, 201306},
                {HLAKNIF::UCET, 31100},
                {HLAKNIF::DAL, 3},
                {HLAKNIF::DTYP, "UC"},
                {HLAKNIF::STYP, "FO"},
                {HLAKNIF::SID, "O0000000001"}});
        append(before, KNIHA::table, {{KNIHA::OBDOBI, 201300}, {KNIHA::UCET, 21100}, {KNIHA::MD, 10}});
        // By number 201313 lies between 201300 and 201412, so the bounds of the second selection
        // alone would not keep this row out.
        append(before, KNIHA::table,
               {{KNIHA::OBDOBI, 201313}, {KNIHA::UCET, 21100}, {KNIHA::DAL, 50}, {KNIHA::DOKLAD, 99999}});
        oldest_year(path("ROK2012"));

        Table& years = kh.table(MRCESTY::table);
        // The folders for 1990 and 2022 are never created. The current year is not listed here,
        // yet it is among the years proposed.
        for (const auto& [year, folder] : {std::pair(1990, path("ROK1990")),
                                           {2012, path("ROK2012")},
                                           {2013, previous.path("DATA")},
                                           {2022, path("ROK2022")}}) {
            Row row = years.blank();
            years.append(row.set(MRCESTY::MROK, year).set(MRCESTY::MCESTA, folder));
        }
    }
    // Unlike the fixture's add, this writes to whichever installation is passed in.
    static void append(Kh& kh, const TableDeclaration& table, Values values) {
        Table& rows = kh.table(table);
        Row row = rows.blank();
        for (const auto& [field, value] : values)
            row.set_value(field, value);
        rows.append(row);
    }
    void oldest_year(const QString& folder) {
        QDir().mkpath(folder);
        MemoryRows dod(DOD::columns);
        dod.append(dod.blank().set(DOD::DOBDU1, 201201).set(DOD::DOBDU2, 201212));
        create_table(folder + "/DOD.DBF", dod);
        // The ledger book and the internal documents exist but are empty, so 2012 contributes its
        // single journal line and no opening balance.
        create_table(folder + "/KNIHA.DBF", Schema::make(KNIHA::columns));
        create_table(folder + "/IDOKLADY.DBF", Schema::make(IDOKLADY::columns));
        // Kind and number columns take the place of DID and SID. The history must therefore read
        // the document from the line itself, as there is no identifier to look up.
        std::vector<Column> journal;
        for (const char* name : {"DTYP", "DDRUH", "STYP", "SDRUH"})
            journal.emplace_back(name, FieldType::Text, 2);
        for (const char* name : {"DINTCIS", "SINTCIS"})
            journal.emplace_back(name, FieldType::Number, 10);
        // The remaining columns are taken from today's declaration, so they keep the same names
        // and types.
        for (const AnyField& field :
             {AnyField(HLAKNIF::OBDOBI), AnyField(HLAKNIF::UCET), AnyField(HLAKNIF::STR), AnyField(HLAKNIF::ZAK),
              AnyField(HLAKNIF::MD), AnyField(HLAKNIF::DAL), AnyField(HLAKNIF::POZN), AnyField(HLAKNIF::EXPORT)})
            journal.emplace_back(field);
        MemoryRows lines(Schema::make(journal));
        Row line = lines.blank();
        line.set_value("OBDOBI", 201205).set_value("UCET", 21100).set_value("MD", Decimal(7));
        lines.append(line.set_value("DTYP", "BA").set_value("DDRUH", "B1").set_value("DINTCIS", 2003));
        create_table(folder + "/HLAKNIF.DBF", lines);
    }

    TestInstallation previous;
};

TEST_F(MovementHistoryTest, ReadsEachListedYearInItsOwnLayout) {
    MovementHistory history = MovementHistory::proposed(kh);
    // The four are 2012, 2013, 2014 and 2022.
    EXPECT_EQ(history.roky.size(), 4u) << "1990 is before the first year; 2022 stays";
    EXPECT_EQ(history.obdobi1, 201200);
    history.obdobi2 = 201412;
    // The last letter of the year tells the source: F for a journal line, K for a row of the
    // ledger book. Rows are ordered by account before period, which puts 201306 of account 31100
    // after 201403 of 21100. The openings of 2013 and 2014 are absent because the selection starts
    // earlier.
    EXPECT_EQ(lines(history.rows(kh), {TISK_HIST::ROK, TISK_HIST::OBDOBI, TISK_HIST::UCET, TISK_HIST::DTYP,
                                       TISK_HIST::DDRUH, TISK_HIST::DINTCIS, TISK_HIST::MD, TISK_HIST::DAL}),
              (QStringList{"2012F 201205 21100 BA B1 2003 7 0", "2013F 201305 21100 PO P1 5 40 0",
                           "2014F 201403 21100   0 100 0", "2013F 201306 31100 FO OF 9 0 3"}));
    // From the opening balance of 2013 on; its closing document never counts.
    history.obdobi1 = 201300;
    history.ucet1 = history.ucet2 = 21100;
    // Now 2013 is the first year, so its opening 10 appears, while the 5 that opens 2014 still
    // does not; adding it would count the carried balance twice.
    EXPECT_EQ(lines(history.rows(kh), {TISK_HIST::ROK, TISK_HIST::OBDOBI, TISK_HIST::MD}),
              (QStringList{"2013K 201300 10", "2013F 201305 40", "2014F 201403 100"}));
    EXPECT_TRUE(prompts.has_shown("Soubor DOD.DBF ve složce " + path("ROK2022") + "\\ nebyl nalezen."));
}

}
}
