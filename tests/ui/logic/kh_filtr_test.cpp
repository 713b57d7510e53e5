/*
 * Stores user filters through the filter object, loads them again by id and checks both parts of
 * the resulting selection: the condition, by the record numbers that pass, and its wording for
 * print. The filter object knows its columns by number and its list by the form name, so both must
 * be set before anything is stored. Report ranges are checked in the same two ways.
 */
#include "dictionary/filtry.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "ui/logic/kh_filtr.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

constexpr auto OBD = fields::number("OBD", 6);
constexpr auto CASTKA = fields::decimal("CASTKA");
constexpr auto POPIS = fields::text("POPIS", 30);
constexpr auto DEN = fields::date("DEN");
constexpr auto HOTOVO = fields::logical("HOTOVO");
// Numbers follow the order in which the fixture registers the columns, starting at 1; a change in
// one place needs the same change in the other.
enum Pole { Period = 1, Amount, Text, Day, Done };

FilterSlot slot(Pole pole, Relation relation, Value first = {}, Value second = {}, Joiner joiner = Joiner::And) {
    return {joiner, pole, relation, first, second};
}

// The installation is a base so that it exists before the filter object below, which is built from
// it.
struct KhFiltrTest : testing::Test, TestInstallation {
    KhFiltrTest() {
        filtr.form = "FMPOKL";
        filtr.napln({{"Období", OBD, "9999/99"},
                     {"Částka", CASTKA, "999999.99"},
                     {"Popis", POPIS},
                     {"Datum", DEN},
                     {"Hotovo", HOTOVO}});
        add(201401, 100, "ABC", true);
        add(201402, 1234.5_d, "Abc", false);
        add(201403, 300, "x' or '1'='1", false);
    }
    void add(int period, Decimal amount, const char* text, bool done) {
        rows.append(rows.blank()
                        .set(OBD, period)
                        .set(CASTKA, amount)
                        .set(POPIS, text)
                        .set(HOTOVO, done)
                        .set(DEN, Date(2014, period % 100, 1)));
    }
    // Saving writes the new id into the filter, which is why it is returned afterwards.
    UserFilter stored(const char* name, FilterSlot first = slot(Period, Relation::Equal, 201401)) {
        UserFilter filter{.nazev = name, .slots = {first}};
        filtr.ulozit(filter);
        return filter;
    }

    KhFiltr filtr{kh};
    MemoryRows rows{Schema::make({OBD, CASTKA, POPIS, DEN, HOTOVO})};
};

TEST_F(KhFiltrTest, StoredFiltersSelectAndPrintAsTyped) {
    using enum Relation;
    // A range with its ends reversed passes nothing, and so does a search for an empty text. For a
    // logical column the relation alone decides: the value is false both for "Hotovo" and for
    // "NENÍ Hotovo". In the long case record 1 fails because 100 is not above 100, record 3 passes
    // by its period, and the negation leaves 1 and 2. Negating a filter without slots still means
    // everything.
    const struct {
        UserFilter filter;
        std::vector<RecordNumber> passing;
        QString words;
    } cases[] = {
        {{.slots = {slot(Period, GreaterOrEqual, 201402)}}, {2, 3}, "Období>=2014/02"},
        {{.slots = {slot(Amount, Within, 300, 1234.5_d)}}, {2, 3}, "300.00<=Částka<=1234.50"},
        {{.slots = {slot(Amount, Within, 300, 100)}}, {}, "300.00<=Částka<=100.00"},
        {{.slots = {slot(Text, Equal, " abc ")}}, {1}, "Popis=abc"},
        {{.slots = {slot(Text, Within, "bc")}}, {1, 2}, "Popis obsahuje bc"},
        {{.slots = {slot(Text, Within, "")}}, {}, "Popis obsahuje "},
        {{.slots = {slot(Text, Within, "' or '1'")}}, {3}, "Popis obsahuje ' or '1'"},
        {{.slots = {slot(Day, Less, Date(2014, 2, 1))}}, {1}, "Datum<01.02.2014"},
        {{.slots = {slot(Done, Unequal, false)}}, {2, 3}, "NENÍ Hotovo"},
        {{.negace = true,
          .slots = {slot(Done, Equal, false), slot(Amount, Greater, 100), slot(Period, Equal, 201403, 0, Joiner::Or)}},
         {1, 2},
         "NENÍ: (Hotovo & Částka>100.00) nebo Období=2014/03"},
        {{.negace = true}, {1, 2, 3}, "VŠE"},
    };
    // Each case is copied, since saving changes the filter and the table of cases is constant.
    for (auto [filter, passing, words] : cases) {
        filtr.ulozit(filter);
        const Selection reloaded = filtr.selection(filter.id);
        EXPECT_EQ(reloaded.podmp, words);
        EXPECT_EQ(rows.record_numbers(reloaded.podm), passing) << words.toStdString();
    }
}

TEST_F(KhFiltrTest, ReusesDeletedRowsAndIdsAndKeepsListsApart) {
    Table& table = kh.table(FILTRY::table);
    EXPECT_EQ(stored("Žlutý").id, 1);
    // The deleted filter had id 2. The next one takes over both that id and its row, so the count
    // stays at 2, even after being saved a second time.
    filtr.smazat(stored("Pryč").id);
    UserFilter second = stored("Červený", slot(Amount, Relation::Equal, 1234.5_d, 7));
    EXPECT_EQ(second.id, 2);
    filtr.ulozit(second);
    EXPECT_EQ(table.record_count(), 2);
    EXPECT_EQ(table.read(2)[FILTRY::HODNOTA1], "1234.50");
    // Equality uses one value, so the 7 given as the second is not kept.
    EXPECT_EQ(table.read(2)[FILTRY::HODNOTA2], "0.00");

    // This name begins with the other form's name, so lists must be told apart by the whole of it.
    // Ids nevertheless run on across forms, and opening another form's filter yields id 0.
    filtr.form = "FMPOKLN";
    EXPECT_EQ(stored("Cizí").id, 3);
    EXPECT_EQ(filtr.otevrit(1).id, 0);
    filtr.form = "FMPOKL";
    QStringList listed;
    for (const auto& entry : filtr.nast_filtry())
        listed << entry.text;
    EXPECT_THAT(listed, ElementsAre("VŠE", "Červený", "Žlutý", "Zadat nový filtr"));
}

TEST_F(KhFiltrTest, ReportConditionsAreRangesOrSingleValues) {
    // An upper end below the lower one makes a single value: 300 with 100 means just 300. The
    // optional picture shapes the wording, so 201401 prints as 2014/01.
    const ValueRange range{100, 300, "99999"}, single{300, 100}, periods{201401, 201412, "@L 9999/99"};
    Selection both{range.podm(CASTKA), range.podmp("Částka")};
    both &= {ValueRange{" ABC"}.podm(POPIS), ValueRange{" ABC"}.podmp("Popis")};
    EXPECT_EQ(both.podmp, "Částka: 100-300 & Popis=ABC");
    // Amounts from 100 to 300 pass records 1 and 3; the text leaves record 1.
    EXPECT_THAT(rows.record_numbers(both.podm), ElementsAre(1));
    EXPECT_THAT(rows.record_numbers(single.podm(CASTKA)), ElementsAre(3));
    EXPECT_EQ(single.podmp("Částka"), "Částka=300,00");
    EXPECT_EQ(periods.podmp("Období"), "Období: 2014/01-2014/12");
}

}
}
