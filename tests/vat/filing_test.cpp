/*
 * Checks the filing of a VAT return from its smallest parts to the saved file: how numbers,
 * records and file names are written, then a whole return as text, then the saving that asks for a
 * file or refuses. The fixture stores the firm's filing data, fills a return for the second
 * quarter of 2014 and runs prepocet, so a test that later changes rows feeding the totals runs it
 * again. Queued picks in prompts play the user, and portal_refusals reads the saved file back,
 * where an empty answer means that nothing was refused.
 */
#include "vat/filing_writer.h"

#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/portal_schemas.h"
#include "support/test_installation.h"
#include "vat/return_filing.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

TEST(FilerRecordsTest, WritesValuesAndRecordsByteForByte) {
    // Whole amounts are written without a point, the others with two digits after it: 12345 units
    // at one decimal place give 1234.50, 1234.567 is rounded to 1234.57, and 1500.00 becomes 1500.
    const std::pair<Decimal, const char*> numbers[] = {{0, "0"},
                                                       {-1500, "-1500"},
                                                       {Decimal::from_units(12345, 1), "1234.50"},
                                                       {Decimal::from_units(1234567, 3), "1234.57"},
                                                       {Decimal::from_units(150000, 2), "1500"}};
    for (const auto& [number, text] : numbers)
        EXPECT_EQ(filing_number(number), text);
    FilerRecords xml("DPHEVD", "1.0.0");
    // Records come out in the order of the start calls, but pridej_tag finds its record by name:
    // VetaD gets its attributes although VetaE was started after it. A started record that
    // receives no attribute is still written, as an empty element.
    xml.start("VetaD");
    xml.start("VetaE");
    xml.pridej_tag("VetaD", "d_poddp", Date(2014, 3, 5));
    // A text of blanks counts as empty, so jmeno does not appear in the expected record.
    xml.pridej_tag("VetaD", "jmeno", QString("   "));
    // Outer blanks are trimmed. The ampersand, the opening angle bracket and the quotation marks
    // are escaped, while the closing bracket stays as it is.
    xml.pridej_tag("VetaD", "nazev", QString(" Žák & <\"syn\"> "));
    xml.start("VetaR");
    EXPECT_EQ(decode(xml.generuj()), "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                                     "<Pisemnost nazevSW=\"Tarvenix\" verzeSW=\"1.0.0\">\n"
                                     "<DPHEVD verzePis=\"01.01\">\n"
                                     "<VetaD d_poddp=\"05.03.2014\" nazev=\"Žák &amp; &lt;&quot;syn&quot;>\" />\n"
                                     "<VetaE />\n"
                                     "<VetaR />\n"
                                     "</DPHEVD>\n"
                                     "</Pisemnost>\n");
    // The second call still finds the records, so generuj does not use them up. The letters Ž and
    // á must be the single bytes 8E and E1; in UTF-8 they would take two bytes apiece.
    EXPECT_TRUE(xml.generuj().contains("\x8E\xE1k")); // windows-1250
}

// The parts of a name follow one order: prefix, year, period, side, kind, firm, date. A quarter
// wins over a month when both are given, so month 12 with quarter 4 gives Q4. Blanks are trimmed,
// so month " 3" gives M3, and with neither month nor quarter the M stands alone. A kind left at
// its default adds nothing, and neither does an empty firm.
TEST(FilingNameTest, NamesThePeriodTheKindAndTheFirm) {
    const Date written(2014, 4, 20);
    const std::pair<FilingName, const char*> cases[] = {
        {{.prefix = "DPHSHV_", .year = "2014", .quarter = "1", .written = written}, "DPHSHV_2014Q1_2014-04-20.XML"},
        {{.prefix = "DPH_",
          .year = "2013",
          .month = " 3",
          .kind = FilingKind::Corrective,
          .firm = "ABC ",
          .written = written},
         "DPH_2013M3_OPR_ABC_2014-04-20.XML"},
        {{.prefix = "DPHEVD_",
          .year = "2014",
          .month = "12",
          .quarter = "4",
          .side = "_DODAVATEL",
          .kind = FilingKind::Supplementary,
          .written = written},
         "DPHEVD_2014Q4_DODAVATEL_DOD_2014-04-20.XML"},
        {{.prefix = "DPH_", .year = "2014", .written = written}, "DPH_2014M_2014-04-20.XML"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(name.file_name(), expected);
}

/// A small legal person with its filing data, and a quarter's return.
struct ReturnFilingTest : testing::Test, TestInstallation {
    ReturnFilingTest() {
        // This becomes the submission date d_poddp in the XML. The proposed file name carries a
        // different date, 2014-01-15.
        station.user.uz_datum = Date(2014, 7, 20);
        change_firm(kh.dod().set(DOD::DDIC, "CZ12345678"));
        // Several settings are stored in another form than they are filed in: the DIČ loses its
        // CZ, the postcode 301 00 becomes 30100, the two name fields are joined into zkrobchjm,
        // and čr becomes ČESKO.
        kh.save_only_row(DODN::table, kh.dodn()
                                          .set(DODN::DPHOKEC, 620000)
                                          .set(DODN::DPHCFU, "451")
                                          .set(DODN::DPHCFU2, "2001")
                                          .set(DODN::DPHTYP, "P")
                                          .set(DODN::DPHPOJ, "Alfa & \"syn\"")
                                          .set(DODN::DPHPOD, "s.r.o.")
                                          .set(DODN::DPHOBE, "Plzeň")
                                          .set(DODN::DPHULI, "Nádražní")
                                          .set(DODN::DPHCOR, "5")
                                          .set(DODN::DPHCP, "1200")
                                          .set(DODN::DPHPSC, "301 00")
                                          .set(DODN::DPSTAT, "čr")
                                          .set(DODN::DPHZ_TYP, "-")
                                          .set(DODN::ZKR_FM, "ALFA"));
        // April to June is a whole quarter, so the return is filed with ctvrt 2 and without mesic.
        set_period_texts(r, {201404, 201406});
        r.dps_pri = "Nová";
        r.dps_jme = "Jana";
        r.dp_telefon = "377123456";
        r.udaje_ne = false;
        r["R01Z"] = 10000;
        r["R01D"] = 2100;
        r["R40Z"] = 5000;
        r["R40D"] = 1050;
        // Runs after the rows are filled, since the totals are derived from them: tax of 2100 less
        // a deduction of 1050 leaves 1050 to pay, written as dano_da.
        r.prepocet();
    }

    VatReturn r;
};

TEST_F(ReturnFilingTest, WritesEveryRecordInItsOrder) {
    // The comparison takes in the whole text, so an added, dropped or moved attribute fails it.
    // Amounts left untouched are written as 0, whereas d_zjist, mesic and koef_p20_vypor have no
    // value here and are absent.
    const QByteArray filing = generuj_xml(kh, r);
    EXPECT_EQ(decode(filing),
              "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
              "<Pisemnost nazevSW=\"Tarvenix\" verzeSW=\"1.0.0\">\n"
              "<DPHDP3 verzePis=\"01.01\">\n"
              "<VetaD dokument=\"DP3\" k_uladis=\"DPH\" c_okec=\"620000\" ctvrt=\"2\" d_poddp=\"20.07.2014\" "
              "dapdph_forma=\"B\" rok=\"2014\" trans=\"A\" typ_platce=\"P\" />\n"
              "<VetaP c_ufo=\"451\" c_pracufo=\"2001\" dic=\"12345678\" typ_ds=\"P\" "
              "zkrobchjm=\"Alfa &amp; &quot;syn&quot; s.r.o.\" naz_obce=\"Plzeň\" ulice=\"Nádražní\" "
              "c_orient=\"5\" c_pop=\"1200\" psc=\"30100\" stat=\"ČESKO\" sest_jmeno=\"Jana\" "
              "sest_prijmeni=\"Nová\" sest_telef=\"377123456\" />\n"
              "<Veta1 dan23=\"2100\" dan5=\"0\" dan_dzb23=\"0\" dan_dzb5=\"0\" dan_pdop_nrg=\"0\" dan_psl23_e=\"0\" "
              "dan_psl23_z=\"0\" dan_psl5_e=\"0\" dan_psl5_z=\"0\" dan_pzb23=\"0\" dan_pzb5=\"0\" dan_rpren23=\"0\" "
              "dan_rpren5=\"0\" dov_zb23=\"0\" dov_zb5=\"0\" obrat23=\"10000\" obrat5=\"0\" p_dop_nrg=\"0\" "
              "p_sl23_e=\"0\" p_sl23_z=\"0\" p_sl5_e=\"0\" p_sl5_z=\"0\" p_zb23=\"0\" p_zb5=\"0\" rez_pren23=\"0\" "
              "rez_pren5=\"0\" />\n"
              "<Veta2 dod_dop_nrg=\"0\" dod_zb=\"0\" pln_ost=\"0\" pln_rez_pren=\"0\" pln_sluzby=\"0\" "
              "pln_vyvoz=\"0\" pln_zaslani=\"0\" />\n"
              "<Veta3 tri_dozb=\"0\" tri_pozb=\"0\" dov_osv=\"0\" opr_dluz=\"0\" opr_verit=\"0\" />\n"
              "<Veta4 dov_cu=\"0\" nar_maj=\"0\" nar_zdp23=\"0\" nar_zdp5=\"0\" od_maj=\"0\" od_zdp23=\"0\" "
              "od_zdp5=\"0\" odkr_maj=\"0\" odkr_zdp23=\"0\" odkr_zdp5=\"0\" odp_cu=\"0\" odp_cu_nar=\"0\" "
              "odp_rez_nar=\"0\" odp_rezim=\"0\" odp_sum_kr=\"0\" odp_sum_nar=\"1050\" odp_tuz23=\"0\" "
              "odp_tuz23_nar=\"1050\" odp_tuz5=\"0\" odp_tuz5_nar=\"0\" pln23=\"5000\" pln5=\"0\" />\n"
              "<Veta5 koef_p20_nov=\"100\" odp_uprav_kf=\"0\" pln_nkf=\"0\" plnosv_kf=\"0\" plnosv_nkf=\"0\" />\n"
              "<Veta6 dan_zocelk=\"2100\" dano=\"0\" dano_da=\"1050\" dano_no=\"0\" odp_zocelk=\"1050\" />\n"
              "</DPHDP3>\n"
              "</Pisemnost>\n");
}

TEST_F(ReturnFilingTest, WritesTheChoicesOfAnAdditionalMonthlyReturn) {
    // A range of one month gives mesic 3 in place of the fixture's quarter.
    set_period_texts(r, {201403, 201403});
    r.dp_druh = ReturnKind::Additional;
    // Written as d_zjist, an attribute that the regular return does not have.
    r.dp_dat = Date(2014, 5, 2);
    r.koef_v = Decimal::from_units(955, 1);
    // The deduction becomes 1050 + 12 - 3 = 1059 and the difference 2100 - 1059 = 1041. In an
    // additional return this goes to dano, while dano_da stays 0.
    r["R53D"] = 12;
    r["R60D"] = -3;
    // The fixture computed the totals before these two rows were set, so they are computed again.
    r.prepocet();
    const QString filing = decode(generuj_xml(kh, r));
    EXPECT_TRUE(filing.contains("d_poddp=\"20.07.2014\" dapdph_forma=\"D\" d_zjist=\"02.05.2014\" mesic=\"3\" "
                                "rok=\"2014\""));
    EXPECT_TRUE(filing.contains("<Veta5 koef_p20_nov=\"100\" koef_p20_vypor=\"95.50\" odp_uprav_kf=\"0\" pln_nkf=\"0\" "
                                "plnosv_kf=\"0\" plnosv_nkf=\"0\" vypor_odp=\"12\" />"));
    EXPECT_TRUE(filing.contains("<Veta6 dan_zocelk=\"2100\" dano=\"1041\" dano_da=\"0\" dano_no=\"0\" "
                                "odp_zocelk=\"1059\" uprav_odp=\"-3\" />"));
}

TEST_F(ReturnFilingTest, SavesAWellFormedFileUnderItsProposedName) {
    // The pick is queued first because the file is asked for during the call. It differs from the
    // proposed name, and the closing message has to name the file picked.
    prompts.will_pick(path("DPH.XML"));
    EXPECT_TRUE(save_return_filing(kh, r));
    // Q2 comes from the period texts and ALFA from ZKR_FM.
    EXPECT_TRUE(prompts.file_requests.back().start.endsWith("DPH_2014Q2_ALFA_2014-01-15.XML"));
    EXPECT_EQ(prompts.last_text(), "Byl vytvořen soubor " + path("DPH.XML") + ".");
    EXPECT_EQ(portal_refusals(path("DPH.XML")), "");

    // An empty pick stands for a cancelled file dialogue, which must count as not saved.
    prompts.will_pick(std::nullopt);
    EXPECT_FALSE(save_return_filing(kh, r));
    EXPECT_EQ(prompts.last_text(), "Soubor nebyl vytvořen.");
}

TEST_F(ReturnFilingTest, FollowsThePortalWithFractionsAndWithoutOptionalData) {
    // A fractional coefficient, a firm without a house number, a workplace or a CZ-NACE code, and a representative
    // without a birth date: the numbers have a point, the empty attributes are left out.
    r.koef_z = Decimal::from_units(9550, 2);
    r.koef_v = Decimal::from_units(8725, 2);
    // 1000050 units at two decimal places are 10000.50, and obrat23 has to keep the fraction
    // instead of rounding to whole crowns.
    r["R01Z"] = Decimal::from_units(1000050, 2);
    // A CZ-NACE code of 0 is a number and not an empty text, yet it has to be left out like one.
    kh.save_only_row(DODN::table, kh.dodn()
                                      .set(DODN::DPHOKEC, 0)
                                      .set(DODN::DPHCP, "")
                                      .set(DODN::DPHCFU2, "")
                                      .set(DODN::DPHZ_TYP, "F")
                                      .set(DODN::DPHZ_PRI, "Malý")
                                      .set(DODN::DPHZ_CIS, "123"));
    prompts.will_pick(path("DPH.XML"));
    // Stops the test on failure, since the checks below read the saved file.
    ASSERT_TRUE(save_return_filing(kh, r));
    EXPECT_EQ(portal_refusals(path("DPH.XML")), "");
    const QString filing = decode(read_file(path("DPH.XML")));
    EXPECT_TRUE(filing.contains("koef_p20_nov=\"95.50\" koef_p20_vypor=\"87.25\"")) << filing.toStdString();
    EXPECT_TRUE(filing.contains("obrat23=\"10000.50\""));
    EXPECT_FALSE(filing.contains("c_pop="));
    EXPECT_FALSE(filing.contains("c_okec="));
    // Catches an empty attribute anywhere in the document, beyond the two named above.
    EXPECT_FALSE(filing.contains("=\"\""));
}

TEST_F(ReturnFilingTest, IsRefusedNamingTheSettingsThatThePortalRequires) {
    // Missing settings are named in a fixed order, DIČ, office, subject type, with commas between
    // them and a full stop at the end. An office of one blank counts as missing, and a DIČ with a
    // space and eleven digits after its CZ is refused like an empty one.
    const struct {
        const char* dic;
        const char* office;
        const char* subject;
        const char* named;
    } cases[] = {
        {"", "451", "P", "DIČ (Firma)."},
        {"CZ 12345678901", "451", "P", "DIČ (Firma)."},
        {"CZ12345678", " ", "P", "číslo finančního úřadu (DPH)."},
        {"CZ12345678", "451", "", "Typ daňového subjektu (DPH)."},
        {"", "", "", "DIČ (Firma), číslo finančního úřadu (DPH), Typ daňového subjektu (DPH)."},
    };
    for (const auto& [dic, office, subject, named] : cases) {
        // The three settings are written anew for each case, so nothing carries over from the case
        // before.
        change_firm(kh.dod().set(DOD::DDIC, dic));
        kh.save_only_row(DODN::table, kh.dodn().set(DODN::DPHCFU, office).set(DODN::DPHTYP, subject));
        EXPECT_FALSE(save_return_filing(kh, r)) << named;
        EXPECT_TRUE(prompts.last_text().endsWith("V nabídce NASTAVENÍ / Informace o firmě vyplňte: " + QString(named)))
            << prompts.last_text().toStdString();
        EXPECT_TRUE(prompts.file_requests.empty()) << "nothing is asked before the refusal";
    }
    EXPECT_EQ(filing_dic("12345678"), "12345678") << "a DIČ written without its country";
}

TEST_F(ReturnFilingTest, IsRefusedWithoutTheYearFiledFor) {
    // The firm's settings are complete here, so the year alone causes the refusal. Two digits are
    // too few, and the last text has a letter l where the digit 1 belongs.
    for (const char* year : {"", " ", "14", "20l4"}) {
        r.napr = year;
        EXPECT_FALSE(save_return_filing(kh, r)) << year;
        EXPECT_TRUE(prompts.last_text().endsWith("Vyplňte rok, za který se podává.")) << year;
        EXPECT_TRUE(prompts.file_requests.empty()) << "nothing is asked before the refusal";
    }
}

}
}
