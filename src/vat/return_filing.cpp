/*
 * Turns a computed VAT return and the firm's filing data into the XML filing DPHDP3 and saves it.
 * The records are all started first; then the document's header, the filer and the return's rows
 * add their attributes to them. The filer's part is shared with the reverse-charge statement,
 * which starts its own VetaP before calling it. Saving first checks the filer and the year, so no
 * XML is built for a return that fails there.
 */
#include "vat/return_filing.h"

#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "frame/kh.h"
#include "platform/base/text.h"
#include "vat/filing_writer.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

// Blank text, "0" and text that is not a whole number all count as no number, because toInt gives
// 0 for each of them.
bool holds_number(const QString& text) {
    return text.trimmed().toInt() != 0;
}

/// Czech letters are upper-cased as well.
QString country(const Row& dodn, const QString& czech_state) {
    const QString stated = dodn[DODN::DPSTAT].trimmed().toUpper();
    // An unfilled state is taken as the Czech one, and the caller says how its form spells that.
    // Other states pass in upper case, so "sk" gives "SK".
    if (stated.isEmpty() || stated == "CZ" || stated == "CR" || stated == "ČR")
        return czech_state;
    return stated;
}

QString trade_name(const Row& dodn) {
    QString name = dodn[DODN::DPHPOJ].trimmed() + " ";
    // An empty middle part is skipped together with its space: "Alfa", "" and "s.r.o." give "Alfa
    // s.r.o." with a single space.
    if (!dodn[DODN::DPHPOJ2].trimmed().isEmpty())
        name += dodn[DODN::DPHPOJ2].trimmed() + " ";
    return name + dodn[DODN::DPHPOD].trimmed();
}

void add_document(FilerRecords& xml, Kh& kh, const VatReturn& r, const Row& dodn) {
    const QString veta = "VetaD";
    xml.pridej_tag(veta, "dokument", QString("DP3"));
    xml.pridej_tag(veta, "k_uladis", QString("DPH"));
    // A firm that has not filled in its CZ-NACE code holds 0, which is no code: the portal takes the code left out.
    if (dodn[DODN::DPHOKEC] != 0)
        xml.pridej_tag(veta, "c_okec", dodn[DODN::DPHOKEC]);
    // The quarter here and the month below are each written only when filled in, so a monthly
    // return carries no ctvrt and a quarterly one no mesic.
    if (holds_number(r.napq))
        xml.pridej_tag(veta, "ctvrt", r.napq);
    xml.pridej_tag(veta, "d_poddp", kh.datum());
    // A kind other than corrective and additional falls to "B", the regular return.
    const char* form = r.dp_druh == ReturnKind::Corrective ? "O" : r.dp_druh == ReturnKind::Additional ? "D" : "B";
    xml.pridej_tag(veta, "dapdph_forma", QString(form));
    // The date of finding the reasons belongs to an additional return alone.
    if (r.dp_druh == ReturnKind::Additional)
        xml.pridej_tag(veta, "d_zjist", r.dp_dat);
    xml.pridej_tag(veta, "kod_zo", r.nap_kod);
    if (holds_number(r.napm))
        xml.pridej_tag(veta, "mesic", r.napm);
    xml.pridej_tag(veta, "rok", r.napr);
    xml.pridej_tag(veta, "trans", QString(r.udaje_ne ? "N" : "A"));
    // Values other than 2 and 3 are filed as "P".
    xml.pridej_tag(veta, "typ_platce", QString(r.dp_platce == 2 ? "I" : r.dp_platce == 3 ? "S" : "P"));
    // The two limits of the period are tested separately, so one can be written without the other.
    if (!r.napobd_do.is_empty())
        xml.pridej_tag(veta, "zdobd_do", r.napobd_do);
    if (!r.napobd_od.is_empty())
        xml.pridej_tag(veta, "zdobd_od", r.napobd_od);
}

using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

// Each pair is an attribute of the form and the code of the return's row that supplies it. Values
// are handed over unconditionally, zeros included; rows that need a condition are written one by
// one in add_sections.
void add_rows(FilerRecords& xml, const VatReturn& r, const QString& veta, Attributes attributes) {
    for (const auto& [tag, row] : attributes)
        xml.pridej_tag(veta, tag, r[row]);
}

void add_sections(FilerRecords& xml, const VatReturn& r) {
    // Attributes starting with "dan" take the tax, column D of a row, and the others its base,
    // column Z: row 1 gives obrat23 from R01Z and dan23 from R01D.
    add_rows(xml, r, "Veta1",
             {{"dan23", "R01D"},        {"dan5", "R02D"},        {"dan_dzb23", "R07D"},   {"dan_dzb5", "R08D"},
              {"dan_pdop_nrg", "R09D"}, {"dan_psl23_e", "R05D"}, {"dan_psl23_z", "R12D"}, {"dan_psl5_e", "R06D"},
              {"dan_psl5_z", "R13D"},   {"dan_pzb23", "R03D"},   {"dan_pzb5", "R04D"},    {"dan_rpren23", "R10D"},
              {"dan_rpren5", "R11D"},   {"dov_zb23", "R07Z"},    {"dov_zb5", "R08Z"},     {"obrat23", "R01Z"},
              {"obrat5", "R02Z"},       {"p_dop_nrg", "R09Z"},   {"p_sl23_e", "R05Z"},    {"p_sl23_z", "R12Z"},
              {"p_sl5_e", "R06Z"},      {"p_sl5_z", "R13Z"},     {"p_zb23", "R03Z"},      {"p_zb5", "R04Z"},
              {"rez_pren23", "R10Z"},   {"rez_pren5", "R11Z"}});
    add_rows(xml, r, "Veta2",
             {{"dod_dop_nrg", "R23Z"},
              {"dod_zb", "R20Z"},
              {"pln_ost", "R26Z"},
              {"pln_rez_pren", "R25Z"},
              {"pln_sluzby", "R21Z"},
              {"pln_vyvoz", "R22Z"},
              {"pln_zaslani", "R24Z"}});
    // The two opr_ attributes take column D, the other three column Z.
    add_rows(
        xml, r, "Veta3",
        {{"tri_dozb", "R31Z"}, {"tri_pozb", "R30Z"}, {"dov_osv", "R32Z"}, {"opr_dluz", "R34D"}, {"opr_verit", "R33D"}});
    // The rows here have three columns. For row 40, pln23 is the base R40Z, odp_tuz23_nar is R40D
    // and odp_tuz23 is R40K; the odp_ attributes ending in "nar" take D and the rest of them K.
    add_rows(xml, r, "Veta4",
             {{"dov_cu", "R42Z"},      {"nar_maj", "R47Z"},       {"nar_zdp23", "R43Z"},  {"nar_zdp5", "R44Z"},
              {"od_maj", "R47D"},      {"od_zdp23", "R43D"},      {"od_zdp5", "R44D"},    {"odkr_maj", "R47K"},
              {"odkr_zdp23", "R43K"},  {"odkr_zdp5", "R44K"},     {"odp_cu", "R42K"},     {"odp_cu_nar", "R42D"},
              {"odp_rez_nar", "R45D"}, {"odp_rezim", "R45K"},     {"odp_sum_kr", "R46K"}, {"odp_sum_nar", "R46D"},
              {"odp_tuz23", "R40K"},   {"odp_tuz23_nar", "R40D"}, {"odp_tuz5", "R41K"},   {"odp_tuz5_nar", "R41D"},
              {"pln23", "R40Z"},       {"pln5", "R41Z"}});

    xml.pridej_tag("Veta5", "koef_p20_nov", r.koef_z);
    // The settlement coefficient is left out while it is zero, whereas the advance one above is
    // always handed over.
    if (!r.koef_v.is_zero())
        xml.pridej_tag("Veta5", "koef_p20_vypor", r.koef_v);
    add_rows(xml, r, "Veta5",
             {{"odp_uprav_kf", "R52D"}, {"pln_nkf", "R51NO"}, {"plnosv_kf", "R50Z"}, {"plnosv_nkf", "R51BO"}});
    if (!r["R53D"].is_zero())
        xml.pridej_tag("Veta5", "vypor_odp", r["R53D"]);

    // A return with the settlement flag states this row and R60D even when they are zero; without
    // the flag they appear only with an amount.
    if (r.dp_vyporadani || !r["R61D"].is_zero())
        xml.pridej_tag("Veta6", "dan_vrac", r["R61D"]);
    add_rows(
        xml, r, "Veta6",
        {{"dan_zocelk", "R62D"}, {"dano", "R66D"}, {"dano_da", "R64D"}, {"dano_no", "R65D"}, {"odp_zocelk", "R63D"}});
    if (r.dp_vyporadani || !r["R60D"].is_zero())
        xml.pridej_tag("Veta6", "uprav_odp", r["R60D"]);
}

}

void add_filer(FilerRecords& xml, Kh& kh, const Preparer& preparer, const QString& czech_state) {
    const Row dodn = kh.dodn();
    const QString veta = "VetaP";
    // Hands a field over as stored. Values that need trimming, joining or another form are written
    // out separately below.
    const auto text = [&](const char* tag, const Field<QString>& field) { xml.pridej_tag(veta, tag, dodn[field]); };
    text("c_ufo", DODN::DPHCFU);
    text("c_pracufo", DODN::DPHCFU2);
    xml.pridej_tag(veta, "dic", filing_dic(kh.dod()[DOD::DDIC]));
    text("typ_ds", DODN::DPHTYP);
    // "F" is a natural person, filed under first name, surname and title. Any other type is filed
    // under the trade name.
    const bool person = dodn[DODN::DPHTYP].trimmed() == "F";
    if (person) {
        text("jmeno", DODN::DPHFOJ);
        text("prijmeni", DODN::DPHFOP);
        text("titul", DODN::DPHFOT);
    } else {
        xml.pridej_tag(veta, "zkrobchjm", trade_name(dodn));
    }
    text("email", DODN::DPHEMAIL);
    text("naz_obce", DODN::DPHOBE);
    text("ulice", DODN::DPHULI);
    text("c_orient", DODN::DPHCOR);
    text("c_pop", DODN::DPHCP);
    // Postal codes are filed without spaces: "110 00" becomes "11000".
    xml.pridej_tag(veta, "psc", QString(dodn[DODN::DPHPSC]).remove(' '));
    xml.pridej_tag(veta, "stat", country(dodn, czech_state));
    text("c_telef", DODN::DPHTEL);
    text("opr_jmeno", DODN::DPHJME);
    text("opr_postaveni", DODN::DPHOSO);
    text("opr_prijmeni", DODN::DPHPRIJ);
    xml.pridej_tag(veta, "sest_jmeno", preparer.first_name);
    xml.pridej_tag(veta, "sest_prijmeni", preparer.surname);
    xml.pridej_tag(veta, "sest_telef", preparer.telephone);
    const QString representative = dodn[DODN::DPHZ_TYP].trimmed();
    // Without a representative of type "F" or "P" the record ends here, so an attribute meant for
    // all filers has to be added above this point.
    if (representative != "F" && representative != "P")
        return;
    text("zast_typ", DODN::DPHZ_TYP);
    text("zast_kod", DODN::DPHZ_KOD);
    if (representative == "F") {
        text("zast_prijmeni", DODN::DPHZ_PRI);
        text("zast_jmeno", DODN::DPHZ_JME);
        xml.pridej_tag(veta, "zast_dat_nar", dodn[DODN::DPHZ_NAR]);
        text("zast_ev_cislo", DODN::DPHZ_CIS);
    } else {
        text("zast_nazev", DODN::DPHZ_NAZ);
        text("zast_ic", DODN::DPHZ_ICO);
    }
}

QByteArray generuj_xml(Kh& kh, const VatReturn& vat_return) {
    FilerRecords xml("DPHDP3", "1.0.0");
    // The functions called below add attributes only and start no record themselves.
    for (const char* record : {"VetaD", "VetaP", "Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6"})
        xml.start(record);
    const Row dodn = kh.dodn();
    add_document(xml, kh, vat_return, dodn);
    // Preparer is filled by position, so these values must follow the order of its fields.
    add_filer(xml, kh, {vat_return.dps_pri, vat_return.dps_jme, vat_return.dp_telefon}, "ČESKO");
    add_sections(xml, vat_return);
    return xml.generuj();
}

bool save_return_filing(Kh& kh, const VatReturn& vat_return) {
    // The return's kind is cast by number, so ReturnKind and FilingKind must keep matching values.
    const FilingName name{.prefix = "DPH_",
                          .year = vat_return.napr,
                          .month = vat_return.napm,
                          .quarter = vat_return.napq,
                          .kind = static_cast<FilingKind>(vat_return.dp_druh)};
    // The year is checked only once the filer has passed, so the user deals with one problem at a
    // time.
    if (!check_filer(kh, kh.dod()[DOD::DDIC], kh.dodn()[DODN::DPHTYP]) || !check_filed_year(kh, vat_return.napr))
        return false;
    return save_filing(kh, name, generuj_xml(kh, vat_return));
}

}
