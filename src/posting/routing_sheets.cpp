/*
 * Collects invoices for one print run and turns them into sheets for signing, through a print
 * layout or as plain text. Adding an invoice stores one row for the sheet and one or more rows for
 * its posting lines; the two sets are joined by the sheet number, and printing only reads them. A
 * run therefore adds its invoices first and prints afterwards. How many sheets share a page, and
 * whether short ones are filled with empty lines, follows a setting kept separately for received
 * and for other invoices.
 */
#include "posting/routing_sheets.h"

#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "frame/kh.h"
#include "frame/print_settings.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/text_printing.h"
#include "posting/vat_rates.h"

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr int width = 72;
constexpr auto amount_picture = "99,999,999.99";

struct PageFormat {
    int sheets;
    std::size_t line_slots;
};
constexpr PageFormat three_to_page{3, 11};
constexpr PageFormat four_to_page{4, 6};

// A supplementary return names DDOBDFA. A regular one does so only when another period was chosen
// and is filled in: OBDFA 201403 with DDOBDFA 201401 gives "řádné 2014/01", but "řádné 2014/03"
// when DDOBDFA is 0.
QString return_in_words(const Row& invoice) {
    const auto period = [&](const Field<int>& field) { return format(invoice[field], "9999/99"); };
    if (invoice[DDPRIZ] == vat_return::supplementary)
        return "dodat." + period(DDOBDFA);
    return "řádné " + period(invoice[DDPRIZ] == vat_return::other_period && invoice[DDOBDFA] != 0 ? DDOBDFA : OBDFA);
}

QString inner_rule() {
    return "|" + QString(width - 2, u'-') + "|";
}

QStringList heading_text(const Row& dod, const Row& invoice) {
    // Both forms are 46 columns wide, which keeps the frame closed. The one with a rate has 20 of
    // text, 12 of amount, a space, 3 of currency, a slash and 9 of rate.
    const QString purpose = invoice[KURSFA] == 0
                                ? pad_right(invoice[AD2FA], 46)
                                : pad_right(invoice[AD2FA], 20) + format(invoice[CASMFA], "99999 999.99") + " " +
                                      pad_right(invoice[MENAFA], 3) + "/" + format(invoice[KURSFA], "99999.999");
    return {QString(width, u'-'),
            "| " + pad_right(dod[DOD::DNA1], 20) + " | Vars: " + format(invoice[CISFA], "9999999999") +
                "      Faktura: " + pad_right(invoice[DRUFA], 2) + "/" + format(invoice[SBOFA], "999999") + "      |",
            "| " + pad_right(dod[DOD::DNA2], 20) + " | " + pad_right(invoice[AD1FA], 20) +
                "  Částka:" + format(invoice[CASFA], "99 999 999.99") + " Kč |",
            "| " + QString(20, u' ') + " | " + purpose + "|",
            inner_rule(),
            "|   Účet   Stř.     Má dáti          Dal   Zak./sp.zn. | Zaúčt.| Schv. |",
            inner_rule()};
}

// Filling lines have account 0 and zero amounts, which print as blanks, so only their frame shows.
QString line_text(Kh& kh, const Row& line) {
    const int account = line[POMFAK_U::UCET];
    const QString blank_when_zero = QString("@Z ") + amount_picture;
    // The two marks share one column: SPARZN is printed only where ZAK is empty.
    const QString mark = line[line[POMFAK_U::ZAK].isEmpty() ? POMFAK_U::SPARZN : POMFAK_U::ZAK];
    return "|" + pad_center(account != 0 ? account_text(kh, account) : QString(), 9) +
           format(line[POMFAK_U::STR], "@Z 999") + " " + format(line[POMFAK_U::MD], blank_when_zero) + " " +
           format(line[POMFAK_U::DAL], blank_when_zero) + "  " + pad_right(mark, 10) + "  |       |       |";
}

}

// The sheet rows have the fields of an invoice row and three more, so that an invoice can be
// copied whole and the layout can reach its fields.
RoutingSheets::RoutingSheets(Kh& kh)
    : kh_(kh), pomfak_(kh.table(FAKTURY::table).schema()->extended({POMFAK_U::STRANA, POMFAK_U::FAKTURA, DDPRIZN})) {}

void RoutingSheets::pruvodka(const Faktura& invoice) {
    const Format format = format_of(invoice.row);
    const PageFormat page_format = format == Format::FourToPage ? four_to_page : three_to_page;
    // The count before the append is this sheet's number, so it must be taken first. With four
    // sheets to a page, the fifth invoice gets sheet 4 and page 4 / 4 + 1 = 2.
    const int sheet = pomfak_.record_count();
    const int page = sheet / page_format.sheets + 1;

    pomfak_.append(pomfak_.blank()
                       .copy_from(invoice.row)
                       .set(POMFAK_U::STRANA, page)
                       .set(POMFAK_U::FAKTURA, sheet)
                       .set(DDPRIZN, invoice[ZALOHOVA] ? QString() : return_in_words(invoice.row)));

    std::vector<Row> lines = posting_lines(invoice);
    // The size test matters because resize would otherwise cut an invoice that has more lines than
    // slots, such as 8 lines on a sheet meant for 6.
    if (format != Format::ThreeUnfilled && lines.size() < page_format.line_slots)
        lines.resize(page_format.line_slots, pomfak_u_.blank());
    for (Row& line : lines)
        pomfak_u_.append(line.set(ID, invoice.id()).set(POMFAK_U::STRANA, page).set(POMFAK_U::FAKTURA, sheet));
}

RoutingSheets::Format RoutingSheets::format_of(const Row& invoice) const {
    return static_cast<Format>(kh_.dod()[invoice[SMEFA] == invoice_side::received ? DOD::DF_PRUV : DOD::OF_PRUV]);
}

std::vector<Row> RoutingSheets::posting_lines(const Faktura& invoice) const {
    std::vector<Row> lines;
    for (const Row& line : invoice.doklad.lines.rows())
        if (!invoice[ZALOHOVA] && (line[DOKLAD::UCET] != 0 || has_amount(line)))
            lines.push_back(pomfak_u_.blank().copy_from(line));
    // An advance invoice, or one without a usable journal line, gets a single line with just the
    // account ANUFA, so the result is never empty.
    if (lines.empty())
        lines.push_back(pomfak_u_.blank().set(POMFAK_U::UCET, invoice[ANUFA]));

    for (Row& line : lines) {
        const auto centre = kh_.table(STR::table).find(STR::SCIS, line[POMFAK_U::STR]);
        line.set(POMFAK_U::NAZ_UCT, account_name(kh_, line[POMFAK_U::UCET]))
            .set(POMFAK_U::NAZ_STR, centre ? (*centre)[STR::SNAZ] : QString());
    }
    return lines;
}

// The first invoice alone decides which of the two layouts the whole run uses.
void RoutingSheets::print() const {
    const auto first = pomfak_.first();
    if (!first)
        return;

    const PrintSettings settings = PrintSettings::load(kh_.paths());
    if (!settings.cftkj)
        tiskw(kh_, PrintJob(format_of(*first) == Format::ThreeUnfilled ? "r0faktk2" : "r0faktk", pomfak_u_)
                       .lookup("POMFAK", pomfak_, "FAKTURA", "FAKTURA")
                       .value("sazba1", tx_sazba(kh_.firm().cfsd1))
                       .value("sazba2", tx_sazba(kh_.firm().cfsd2))
                       .prefer("PRUVODKY")
                       .on_printer(settings.cftdk));
    else if (kh_.ask("Průvodky budou vytištěny přímo na jehličkovou tiskárnu v textovém režimu.\n\nPokračovat ?", true))
        tisk_na_prn(kh_, settings.cftdk, printer_bytes(settings, pruvodky_txt(), EndPage::No));
}

// Each sheet already ends in a form feed, which is why print() asks printer_bytes for no further
// one. An empty run gives an empty text, without the closing carriage return.
QString RoutingSheets::pruvodky_txt() const {
    QString text;
    for (const Row& invoice : pomfak_.rows())
        text += sheet_text(invoice).join(u'\r') + "\r\f";
    return text.isEmpty() ? text : text + u'\r';
}

QStringList RoutingSheets::sheet_text(const Row& invoice) const {
    QStringList text = heading_text(kh_.dod(), invoice);
    Decimal md;
    Decimal dal;
    for (const Row& line : pomfak_u_.find_all(POMFAK_U::FAKTURA, invoice[POMFAK_U::FAKTURA])) {
        text << line_text(kh_, line);
        md += line[POMFAK_U::MD];
        dal += line[POMFAK_U::DAL];
    }
    // The totals stand under their columns: 2 + 12 characters precede the first amount here and 1
    // + 9 + 3 + 1 in a posting line, 14 in both.
    return text << inner_rule()
                << "| " + pad_right(kh_.user().uz_jmeno, 12) + format(md, amount_picture) + " " +
                       format(dal, amount_picture) + QString(12, u' ') + "  |  " + kh_.datum().to_text() + "   |"
                << inner_rule() << pad_right("| Poznámky o opravách tohoto dokladu:", width - 1) + "|";
}

}
