/*
 * Collects the lines of an EC sales list from the issued invoices and writes the list as an XML
 * filing. hlaseni_eu sums the invoices into supplies, sorts them and lays them out on pages padded
 * with blank lines. nacti_hodnoty fills the filer's data from the firm's settings, and the caller
 * adds the period. save_ec_sales_filing checks the filer and the year before generuj turns both
 * data and lines into the document. Blank lines serve the print alone: generuj skips each line
 * whose count is 0.
 */
#include "vat/ec_sales_list.h"

#include "dictionary/afm.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/base/code_page.h"
#include "platform/base/picture.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

// Running total of one line of the list: country, VAT id and supply code form the key, while the
// count and the value grow with each invoice that matches it.
struct Supply {
    QString zeme;
    QString dic;
    int plneni = 0;
    int pocet = 0;
    Decimal castka;
};

/// An attribute of the list's own records: left out when its text is empty; numbers as whole crowns.
void add(QString& text, const char* name, const QString& value) {
    if (!value.trimmed().isEmpty())
        text += QString(name) + "=\"" + escaped_attribute(value.trimmed()) + "\" ";
}

// An empty date becomes empty text in filing_date and so is left out as well.
void add(QString& text, const char* name, const Date& value) {
    add(text, name, filing_date(value));
}

/// The records of the lines write each attribute with a blank after the "=". One left empty, such as a supply code
/// that the user cleared, is left out, as the portal refuses an empty code.
void add_line_value(QString& text, const char* name, const QString& value) {
    if (!value.isEmpty())
        text += QString(name) + "= \"" + escaped_attribute(value) + "\" ";
}

}

// Codes are compared exactly, so the caller passes them in capitals. Greece stands as "EL", its
// code in VAT ids, and "CZ" is absent, which keeps domestic customers off the list.
bool is_member_state(const QString& code) {
    static const QStringList states{"AT", "BE", "BG", "CY", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "GB", "HR", "HU",
                                    "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
    return states.contains(code);
}

MemoryRows hlaseni_eu(Kh& kh, PeriodRange periods) {
    const Table& kinds = kh.table(DANDOK::table);
    const Table& partners = kh.table(AFM::table);
    std::vector<Supply> supplies;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        // Each invoice must lie in the range, name a customer and not be marked in ZALOHOVA to be
        // counted.
        if (!periods.contains(invoice[FAKTURY::OBDFA]) || invoice[FAKTURY::CFMFA] == 0 ||
            invoice[FAKTURY::SMEFA] != "O" || invoice[FAKTURY::ZALOHOVA])
            return;
        int code = 0;
        // An invoice whose kind is not found stays in the list with supply code 0; one whose kind
        // is found but not marked for the list is dropped.
        if (const auto kind = kinds.find(DANDOK::DRUDD, invoice[FAKTURY::DDDFA])) {
            if (!(*kind)[DANDOK::SHLASENI])
                return;
            code = (*kind)[DANDOK::SH_KOD];
        }
        const auto partner = partners.find(AFM::FCIS, invoice[FAKTURY::CFMFA]);
        if (!partner)
            return;
        // Capitals let "de123" and "DE123" fall into one line, and let the country code match the
        // list of states.
        const QString dic = (*partner)[AFM::FDIC].trimmed().toUpper();
        if (dic.isEmpty() || !is_member_state(dic.left(2)))
            return;
        // Twenty characters are the width of the column DIC.
        const QString number = dic.mid(2, 20);
        const Decimal bases = invoice[FAKTURY::CASFA0] + invoice[FAKTURY::CASFA1] + invoice[FAKTURY::CASFA2];
        // Invoices with one customer but different supply codes stay apart, as the code is part of
        // the key.
        const auto same = std::ranges::find_if(supplies, [&](const Supply& supply) {
            return supply.zeme == dic.left(2) && supply.dic == number && supply.plneni == code;
        });
        if (same == supplies.end()) {
            supplies.push_back({dic.left(2), number, code, 1, bases});
        } else {
            ++same->pocet;
            same->castka += bases;
        }
    });
    // The key is unique after the merging above, so this order is fully determined and does not
    // depend on the order of the invoices.
    std::ranges::stable_sort(supplies, [](const Supply& a, const Supply& b) {
        return std::tie(a.zeme, a.dic, a.plneni) < std::tie(b.zeme, b.dic, b.plneni);
    });

    MemoryRows lines(SOUHRN::columns);
    int page = 1;
    int line = 0;
    // Numbers the row within the current page and tells whether it was the last one there. The
    // caller must then start a new page itself by raising page and setting line back to 0.
    const auto append = [&](Row row) {
        lines.append(row.set(SOUHRN::STRANA, page).set(SOUHRN::RADEK, ++line));
        return line == ec_lines_per_page;
    };
    for (const Supply& supply : supplies) {
        // Rounding comes after the summing: two invoices of 100.40 make 200.80 and are listed as
        // 201, where rounding each first would give 200.
        const bool page_full = append(lines.blank()
                                          .set(SOUHRN::ZEME, supply.zeme)
                                          .set(SOUHRN::DIC, supply.dic)
                                          .set(SOUHRN::KOD_PLNENI, QString::number(supply.plneni))
                                          .set(SOUHRN::POCET, supply.pocet)
                                          .set(SOUHRN::CASTKA, supply.castka.rounded(0)));
        if (page_full) {
            ++page;
            line = 0;
        }
    }
    // Blank lines fill the last page, and there are two pages at least.
    while (!append(lines.blank()) || page < 2) {
        // The body sees a full page only while page is still 1, and then goes on to the second.
        // Five supplies get 15 blank lines on page 1 and 20 on page 2; with no supplies there are
        // 40 blank lines.
        if (line == ec_lines_per_page) {
            ++page;
            line = 0;
        }
    }
    return lines;
}

// Fills a scratch VatReturn just to learn how set_period_texts classes the range: a text for a
// month or a quarter means that no words are needed here.
QString other_period_text(PeriodRange periods) {
    VatReturn texts;
    set_period_texts(texts, periods);
    if (!texts.napm.isEmpty() || !texts.napq.isEmpty())
        return {};
    return "za období: " + format(Decimal(periods.from), "9999/99") + " - " + format(Decimal(periods.to), "9999/99");
}

// Leaves rok, mesic, ctvrtleti and c_orient empty and the form at its default "R"; the caller sets
// the period before the filing is saved, since an empty year is refused.
EcSalesFiling EcSalesFiling::nacti_hodnoty(Kh& kh) {
    const Row dodn = kh.dodn();
    const auto t = [&](const Field<QString>& field) { return dodn[field].trimmed(); };
    EcSalesFiling f;
    f.d_poddp = kh.today();
    // Anything but "F" counts as "P", so a type that was never filled in is treated as a legal
    // entity's.
    f.typ_ds = t(DODN::DPHTYP) == "F" ? "F" : "P";
    f.zkrobchjm = t(DODN::DPHPOJ);
    f.dodobchjm = t(DODN::DPHPOD);
    f.jmeno = t(DODN::DPHFOJ);
    f.prijmeni = t(DODN::DPHFOP);
    f.titul = t(DODN::DPHFOT);
    f.dic = filing_dic(kh.dod()[DOD::DDIC]);
    f.naz_obce = t(DODN::DPHOBE);
    f.ulice = t(DODN::DPHULI);
    f.c_pop = t(DODN::DPHCP);
    // Removes the blank inside a postcode too: "110 00" becomes "11000".
    f.psc = QString(dodn[DODN::DPHPSC]).remove(' ');
    f.stat = t(DODN::DPSTAT);
    f.opr_postaveni = t(DODN::DPHOSO);
    f.opr_jmeno = t(DODN::DPHJME);
    f.opr_prijmeni = t(DODN::DPHPRIJ);
    f.sest_prijmeni = dodn[DODN::DPHS_PRI];
    f.sest_jmeno = dodn[DODN::DPHS_JME];
    // The firm's own telephone number stands in when the preparer has none.
    f.sest_telef = t(DODN::DPHS_TEL).isEmpty() ? kh.dod()[DOD::DTLF] : dodn[DODN::DPHS_TEL];
    f.zast_typ = t(DODN::DPHZ_TYP);
    f.zast_kod = t(DODN::DPHZ_KOD);
    f.zast_ev_cislo = t(DODN::DPHZ_CIS);
    f.zast_nazev = t(DODN::DPHZ_NAZ);
    f.zast_ic = t(DODN::DPHZ_ICO);
    f.zast_jmeno = t(DODN::DPHZ_JME);
    f.zast_prijmeni = t(DODN::DPHZ_PRI);
    f.zast_dat_nar = dodn[DODN::DPHZ_NAR];
    return f;
}

// Writes one VetaD for the filing, one VetaP for the filer and a VetaR for each line with a count.
// The tax office codes are read from the firm's settings at this moment; the other filer data come
// from the members.
QByteArray EcSalesFiling::generuj(Kh& kh, const RowSet& lines) const {
    const Row dodn = kh.dodn();
    QString text = filing_head("DPHSHV", "1.1.1");

    QString veta;
    add(veta, "k_uladis", "DPH");
    add(veta, "dokument", "SHV");
    add(veta, "rok", rok);
    // The month takes precedence; the quarter is written only when the month is blank.
    if (mesic.trimmed().isEmpty())
        add(veta, "ctvrtleti", ctvrtleti);
    else
        add(veta, "mesic", mesic);
    add(veta, "shvies_forma", shvies_forma);
    add(veta, "d_poddp", d_poddp);
    text += "<VetaD " + veta + "/>\n";

    veta.clear();
    add(veta, "typ_ds", typ_ds);
    // Names of a company and of a person exclude each other: the members of the other type are
    // ignored even when filled.
    if (typ_ds == "P") {
        add(veta, "zkrobchjm", zkrobchjm);
        add(veta, "dodobchjm", dodobchjm);
    } else if (typ_ds == "F") {
        add(veta, "jmeno", jmeno);
        add(veta, "prijmeni", prijmeni);
        add(veta, "titul", titul);
    }
    add(veta, "c_ufo", dodn[DODN::DPHCFU]);
    add(veta, "c_pracufo", dodn[DODN::DPHCFU2]);
    add(veta, "dic", filing_dic(dic));
    // The pairs hold pointers, so no string is copied, and their order is the order of the
    // attributes. Empty members drop out in add.
    for (const auto& [name, value] : {std::pair("naz_obce", &naz_obce),
                                      {"psc", &psc},
                                      {"ulice", &ulice},
                                      {"c_orient", &c_orient},
                                      {"c_pop", &c_pop},
                                      {"stat", &stat},
                                      {"opr_postaveni", &opr_postaveni},
                                      {"opr_jmeno", &opr_jmeno},
                                      {"opr_prijmeni", &opr_prijmeni},
                                      {"sest_jmeno", &sest_jmeno},
                                      {"sest_prijmeni", &sest_prijmeni},
                                      {"sest_telef", &sest_telef}})
        add(veta, name, *value);
    // A representative of neither type has no type, code or name written, but a registration
    // number that is filled in still follows below.
    if (zast_typ == "P") {
        add(veta, "zast_typ", zast_typ);
        add(veta, "zast_kod", zast_kod);
        add(veta, "zast_nazev", zast_nazev);
        add(veta, "zast_ic", zast_ic);
    } else if (zast_typ == "F") {
        add(veta, "zast_typ", zast_typ);
        add(veta, "zast_kod", zast_kod);
        add(veta, "zast_jmeno", zast_jmeno);
        add(veta, "zast_prijmeni", zast_prijmeni);
        add(veta, "zast_dat_nar", zast_dat_nar);
    }
    add(veta, "zast_ev_cislo", zast_ev_cislo);
    text += "<VetaP " + veta + "/>\n";

    // Sorted by page and line, so the filing keeps the order of the print.
    for (const Row& line : lines.rows({}, {SOUHRN::STRANA, SOUHRN::RADEK})) {
        if (line[SOUHRN::POCET] == 0)
            continue;
        veta.clear();
        add_line_value(veta, "c_vat", line[SOUHRN::DIC].trimmed());
        add_line_value(veta, "k_stat", line[SOUHRN::ZEME].trimmed());
        add_line_value(veta, "k_pln_eu", line[SOUHRN::KOD_PLNENI].trimmed());
        // The value is text by now, so a line worth 0 crowns is written as "0" and not left out.
        add_line_value(veta, "pln_hodnota", QString::number(line[SOUHRN::CASTKA].rounded(0).to_int64()));
        add_line_value(veta, "pln_pocet", QString::number(line[SOUHRN::POCET]));
        // A line of a follow-up list that cancels nothing has no mark, which the portal takes only left out.
        if (shvies_forma == "N")
            add_line_value(veta, "k_storno", line[SOUHRN::STORNO].trimmed());
        text += "<VetaR " + veta + "/>\n";
    }
    text += filing_tail("DPHSHV");
    return encode(text);
}

// The checks run in turn and the first refusal ends them, so the user gets one message at a time
// and no file dialog.
bool save_ec_sales_filing(Kh& kh, const EcSalesFiling& filing, const RowSet& lines, const FilingName& name) {
    if (!check_filer(kh, filing.dic, filing.typ_ds) || !check_filed_year(kh, filing.rok))
        return false;
    return save_filing(kh, name, filing.generuj(kh, lines));
}

}
