/*
 * Collects the reverse-charge lines of invoices and cash documents for a range of periods and
 * turns one side's lines into the XML filing DPHEVD. Each stored line is joined to its document,
 * which decides whether it falls into the range and which side it belongs to. Both sides come back
 * in one set of rows, and the caller selects one side before asking for the filing. The filer's
 * record comes from the code shared with the VAT return.
 */
#include "vat/reverse_charge_statement.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/pdp_cis.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "posting/payment_book.h"
#include "vat/filing_writer.h"
#include "vat/return_filing.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

/// Whether a document's tax falls into the range, by its return assignment and periods.
bool is_taxed_in(PeriodRange periods, int assignment, int return_period, int period) {
    // Assigned documents follow their return period, or their own when that is 0. With the range
    // 202401 to 202403, a document of 202312 assigned to 202401 is in, and one of 202403 assigned
    // to 202404 is out. Assignments other than 0, 1 and 2 are never in.
    if (assignment == 1 || assignment == 2)
        return periods.contains(return_period != 0 ? return_period : period);
    return assignment == 0 && periods.contains(period);
}

QString partner_dic(Kh& kh, qint64 partner) {
    const auto found = kh.table(AFM::table).find(AFM::FCIS, partner);
    if (!found)
        return {};
    const QString dic = (*found)[AFM::FDIC].trimmed();
    constexpr int czech_digits = 12;
    // A Czech id loses its prefix and is cut to 12 characters; a foreign one keeps its country
    // code and full length.
    return dic.left(2).toUpper() == "CZ" ? dic.mid(2, czech_digits) : dic;
}

}

QString side_mark(StatementSide side) {
    return side == StatementSide::Supplier ? "P" : "N";
}

MemoryRows pdp_zaz(Kh& kh, PeriodRange periods) {
    MemoryRows lines(PDP_RES0::columns);
    const Table& invoices = kh.table(FAKTURY::table);
    const Table& cash = kh.table(POKLADNA::table);
    const Table& kinds = kh.table(PDP_CIS::table);
    kh.table(PDP_ZAZ::table).scan([&](const Row& stored) {
        Row line = lines.blank();
        qint64 partner = 0;
        if (stored[PDP_ZAZ::DRUH] == "F") {
            const auto invoice = invoices.find(FAKTURY::ID, stored[PDP_ZAZ::DID]);
            if (!invoice || !is_taxed_in(periods, (*invoice)[FAKTURY::DDPRIZ], (*invoice)[FAKTURY::DDOBDFA],
                                         (*invoice)[FAKTURY::OBDFA]))
                return;
            // An invoice with side "D" is a supply received, any other a supply made.
            line.set(PDP_RES0::SMER, (*invoice)[FAKTURY::SMEFA] == "D" ? "N" : "P")
                .set(PDP_RES0::TYP, "F")
                .set(PDP_RES0::DRUH, (*invoice)[FAKTURY::DRUFA])
                .set(PDP_RES0::INTCIS, (*invoice)[FAKTURY::SBOFA])
                .set(PDP_RES0::DUZP, (*invoice)[FAKTURY::DUZPFA]);
            partner = (*invoice)[FAKTURY::CFMFA];
        } else if (stored[PDP_ZAZ::DRUH] == "P") {
            const auto document = cash.find(POKLADNA::ID, stored[PDP_ZAZ::DID]);
            if (!document || !is_taxed_in(periods, (*document)[POKLADNA::DDPRIZ], (*document)[POKLADNA::DDOBDPO],
                                          (*document)[POKLADNA::OBDPO]))
                return;
            // Money received means that the firm made the supply, so a receipt goes to "P". The
            // document's own date serves as the date of supply.
            line.set(PDP_RES0::SMER, cash_book.is_receipt(*document) ? "P" : "N")
                .set(PDP_RES0::TYP, "P")
                .set(PDP_RES0::DRUH, (*document)[POKLADNA::OZNPO])
                .set(PDP_RES0::INTCIS, (*document)[POKLADNA::CVUPO])
                .set(PDP_RES0::DUZP, (*document)[POKLADNA::DATPO]);
            partner = (*document)[POKLADNA::CFMPO];
        } else {
            return;
        }
        line.set(PDP_RES0::ID_PLN, stored[PDP_ZAZ::ID_PLN])
            .set(PDP_RES0::ZAKLAD, stored[PDP_ZAZ::ZAKLAD])
            .set(PDP_RES0::MNOZST, stored[PDP_ZAZ::MNOZST]);
        // An unknown supply kind leaves code and unit blank, but the line stays in the statement.
        if (const auto kind = kinds.find(PDP_CIS::ID_PLN, stored[PDP_ZAZ::ID_PLN]))
            line.set(PDP_RES0::KOD_PLN, (*kind)[PDP_CIS::KOD_PLN]).set(PDP_RES0::JEDNOTKA, (*kind)[PDP_CIS::JEDNOTKA]);
        // Partner 0 means none, and the VAT id then stays blank.
        if (partner != 0)
            line.set(PDP_RES0::DIC, partner_dic(kh, partner));
        lines.append(line);
    });
    return lines;
}

// The side only sets typ_vypisu; lines are not filtered by it, so they must already belong to that
// side.
QByteArray pdp_filing(Kh& kh, const std::vector<Row>& lines, StatementSide side, const StatementTexts& texts) {
    FilerRecords xml("DPHEVD", "1.0.0");
    xml.start("VetaD");
    xml.start("VetaP");
    xml.pridej_tag("VetaD", "dokument", QString("EVD"));
    xml.pridej_tag("VetaD", "k_uladis", QString("DPH"));
    // A filled quarter takes precedence, and the filing then names no month.
    if (texts.napq.trimmed().isEmpty())
        xml.pridej_tag("VetaD", "mesic", texts.napm);
    else
        xml.pridej_tag("VetaD", "ctvrt", texts.napq);
    xml.pridej_tag("VetaD", "d_poddp", texts.d_poddp);
    xml.pridej_tag("VetaD", "rok", texts.napr);
    xml.pridej_tag("VetaD", "typ_vypisu", QString(side == StatementSide::Supplier ? "D" : "O"));
    add_filer(xml, kh, {texts.dps_pri, texts.dps_jme, texts.dp_telefon}, "ČESKÁ REPUBLIKA");
    // Rows are numbered from 1 in the order given, without using PORADI.
    int number = 0;
    for (const Row& line : lines) {
        xml.start("VetaE");
        xml.pridej_tag("VetaE", "c_radku", ++number);
        xml.pridej_tag("VetaE", "d_uskut_pl", line[PDP_RES0::DUZP]);
        xml.pridej_tag("VetaE", "dic_dod", line[PDP_RES0::DIC]);
        xml.pridej_tag("VetaE", "kod_pred_pl", line[PDP_RES0::KOD_PLN]);
        xml.pridej_tag("VetaE", "roz_pl", line[PDP_RES0::MNOZST]);
        xml.pridej_tag("VetaE", "roz_pl_j", line[PDP_RES0::JEDNOTKA]);
        xml.pridej_tag("VetaE", "zakl_dane", line[PDP_RES0::ZAKLAD]);
    }
    // A statement without lines still gets one VetaE, with no attributes.
    if (lines.empty())
        xml.start("VetaE");
    xml.start("VetaR");
    return xml.generuj();
}

}
