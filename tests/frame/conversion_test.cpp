/*
 * Runs konverze_na9 over small hand-made tables and checks what it leaves in them. The fixture
 * first stores a DOD row whose KONV_NA9 is false, each test appends old rows with add, and convert
 * queues the Yes before it starts the conversion. Results are read back through kh. The two runs
 * that fail also check that KONV_NA9 is still false and OPERACE still empty.
 */
#include "frame/conversion.h"

#include "dictionary/dod.h"
#include "dictionary/fakturyr.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_zb.h"
#include "dictionary/plafa.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

struct Conversion : testing::Test, TestInstallation {
    // The conversion must still be pending: once it is done, a run only reports so, as the second
    // call in the first test shows.
    Conversion() { kh.save_only_row(DOD::table, kh.dod().set(DOD::KONV_NA9, false)); }

    void add(const TableDeclaration& declaration, std::initializer_list<std::pair<AnyField, Value>> values) {
        Row row = kh.table(declaration).blank();
        for (const auto& [field, value] : values)
            row.set_value(field, value);
        kh.table(declaration).append(row);
    }

    void convert() {
        prompts.will_answer(Answer::Yes);
        konverze_na9(kh);
    }
};

TEST_F(Conversion, GroupsTheJournalIntoOperationsOnce) {
    using namespace HLAKNIF;
    // The first and third lines share period, DID and SID, while the second has no DID: three
    // lines make two operations, and the first operation is found on two lines. The PLAFA row
    // names the same P1 and O1 and receives that operation's ID too.
    add(table, {{OBDOBI, 201401}, {DTYP, "PV"}, {DID, "P1"}, {SID, "O1"}, {DAT, Date(2014, 1, 6)}, {UZIVATEL, 3}});
    add(table, {{OBDOBI, 201401}, {DTYP, "UC"}, {STYP, "FO"}, {SID, "O1"}});
    add(table, {{OBDOBI, 201401}, {DTYP, "BA"}, {DID, "P1"}, {SID, "O1"}});
    add(PLAFA::table, {{PLAFA::ZOBD, 201401}, {PLAFA::ZIDPL, "P1"}, {PLAFA::ZIDFA, "O1"}});
    add(FAKTURYD::table, {{FAKTURYD::ID, "D1"}});

    convert();

    const auto operations = kh.table(OPERACE::table).rows();
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(id_kind(operations[0][OPERACE::ID]), IdKind::Cash);
    EXPECT_EQ(operations[0][OPERACE::CAS], DateTime(Date(2014, 1, 6), 8));
    EXPECT_EQ(operations[1][OPERACE::POPIS], "Odúčtování ze salda");
    EXPECT_EQ(kh.table(table).find_all(ID_OPERACE, operations[0][OPERACE::ID]).size(), 2u);
    EXPECT_EQ(kh.only_row(PLAFA::table)[PLAFA::ID_OPERACE], operations[0][OPERACE::ID]);
    EXPECT_EQ(id_kind(kh.only_row(FAKTURYD::table)[FAKTURYD::ID]), IdKind::Staged);

    konverze_na9(kh);
    EXPECT_EQ(prompts.last_text(), "Konverze na dat na verzi '9' již byla provedena.");
}

TEST_F(Conversion, ConvertsNothingWhenTheLinesOfADocumentDoNotBalance) {
    using namespace HLAKNIF;
    // P1 has 100 in MD and 90 in DAL, a difference of 10, while P2 balances at 5 and 5. One such
    // document holds back the whole conversion, P2 included.
    add(table, {{OBDOBI, 201401}, {DTYP, "PO"}, {DID, "P1"}, {UCET, 21100}, {MD, Decimal(100)}});
    add(table, {{OBDOBI, 201401}, {DTYP, "PO"}, {DID, "P1"}, {UCET, 60200}, {DAL, Decimal(90)}});
    add(table, {{OBDOBI, 201401}, {DTYP, "PO"}, {DID, "P2"}, {UCET, 21100}, {MD, Decimal(5)}});
    add(table, {{OBDOBI, 201401}, {DTYP, "PO"}, {DID, "P2"}, {UCET, 60200}, {DAL, Decimal(5)}});

    convert();

    EXPECT_TRUE(prompts.last_text().startsWith(
        "Data nebyla převedena: řádky deníku (období 201401, doklad P1, protidoklad ) se nevyrovnávají"))
        << prompts.last_text().toStdString();
    EXPECT_TRUE(kh.table(OPERACE::table).is_empty());
    EXPECT_FALSE(kh.dod()[DOD::KONV_NA9]);
    EXPECT_TRUE(error_log().contains("rozdílné o 10,00"));
}

TEST_F(Conversion, TurnsOldMemosIntoLinesAndKeepsTheLinesOfNewerDocuments) {
    // The memo line has fixed columns: 40 characters of name, 12 of quantity, 4 of unit, 12 of
    // price, then the rate and the number after #. The price 10.005 is rounded to 10.01 first, so
    // 3 x 10.01 = 30.03, and 30.03 x 1.21 = 36.3363 gives 36.34. Rounding only the product 30.015
    // would give 30.02.
    const QString item = pad_right("Lopata", 40) + pad_left("3", 12) + "ks  " + pad_left("10.005", 12) + " 21" +
                         QString(13, u' ') + "#12345";
    const QString blank_line(50, u' ');
    add(OPISY::table,
        {{OPISY::DRU, "F"}, {OPISY::OZBOZI, QStringList{item, "krátký", blank_line, item, blank_line}.join("\r\n")}});
    add(OPISY::table, {{OPISY::DRU, "F"}, {OPISY::ID, "R2"}});
    add(OPISY_ZB::table, {{OPISY_ZB::ID_FA, "R2"}});
    add(ZAPOCTY::table,
        {{ZAPOCTY::ID, "Z1"}, {ZAPOCTY::ZFAKTURY, "1\tD\t\t\t\t\t900.50\t400\t\t\t\t\t\t\t\tD_123\r\nx"}});
    add(ZAPOC_FA::table, {{ZAPOC_FA::ID_ZAPOC, "Z1"}});
    add(ZAPOC_FA::table, {{ZAPOC_FA::ID_ZAPOC, "Z2"}});

    convert();

    const auto items = kh.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, kh.only_row(OPISY::table)[OPISY::ID]);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0][OPISY_ZB::ZCIS], 12345);
    EXPECT_EQ(items[0][OPISY_ZB::ZCASTKAB], 30.03_d);
    EXPECT_EQ(items[0][OPISY_ZB::ZCASTKA], 36.34_d);
    EXPECT_TRUE(kh.table(OPISY_ZB::table).find(OPISY_ZB::ID_FA, "R2"));

    // The old line of Z1 gives way to the one read from its memo, which comes after the line of
    // Z2. The memo's second line, x, yields no row.
    const auto lines = kh.table(ZAPOC_FA::table).rows();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][ZAPOC_FA::ID_ZAPOC], "Z2");
    EXPECT_EQ(lines[1][ZAPOC_FA::ZBYFA], 900.5_d);
    EXPECT_EQ(lines[1][ZAPOC_FA::ID_FAKT], "D_123");
}

TEST_F(Conversion, ATableThatDoesNotOpenLeavesEverythingAsItWas) {
    add(HLAKNIF::table, {{HLAKNIF::OBDOBI, 201401}});
    const auto other = second_station();
    // The exclusive hold makes the conversion fail although there is a journal row to convert.
    other->kh.session().open("POLOZKY", "DATA/OPISY_ZB", {.exclusive = true});

    EXPECT_THROW(convert(), Error);

    EXPECT_FALSE(kh.dod()[DOD::KONV_NA9]);
    EXPECT_TRUE(kh.table(OPERACE::table).is_empty());
}

}
}
