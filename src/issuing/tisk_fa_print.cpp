// The print of an issued document: its layout, its lines and the texts that the layouts read.

#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/faktvz.h"
#include "frame/kh.h"
#include "frame/product.h"
#include "issuing/tisk_fa.h"
#include "posting/cslovy.h"

namespace vorn {

using namespace OPISY;

namespace {

constexpr auto maker = "Tarvenix s.r.o.";
constexpr auto maker_web = "www.tarvenix.cz";
/// The body of an invoice is filled up to this many lines when the settings give none.
constexpr int usual_body_lines = 23;
constexpr auto reverse_charge_notice = "DAŇ ODVEDE ZÁKAZNÍK (režim přenesení daňové povinnosti podle §92a).";

// Counts typed lines only, not those a layout wraps: "a\nb" gives 2, blank text 0, and line breaks
// at either end are ignored.
int line_count(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0 : int(trimmed.count('\n')) + 1;
}

/// The title of a tax invoice or a proforma: by its kind and type, unless its language or template gives another.
QString sales_title(const Row& doc, const QString& dru, const Row& pattern) {
    if (doc[ONAPJAZYK] == 2)
        return "I N V O I C E  -  F A K T U R A";
    if (doc[ONAPJAZYK] == 3)
        return "R E C H N U N G  -  F A K T U R A";
    // The pattern is a blank row when the document has no template of its own, so the test then
    // falls through to the kind and type.
    if (!pattern[FAKTVZ::NAPFAK].trimmed().isEmpty())
        return pattern[FAKTVZ::NAPFAK].trimmed();
    if (dru == issued_kind::proforma)
        return "PROFORMA FAKTURA - NENÍ DAŇOVÝM DOKLADEM !";
    if (doc[OTYP] == debit_note_type)
        return "OPRAVNÝ DAŇOVÝ DOKLAD (VRUBOPIS)";
    if (doc[OTYP] == credit_note_type)
        return "OPRAVNÝ DAŇOVÝ DOKLAD (DOBROPIS)";
    return "F A K T U R A  -  D A Ň O V Ý    D O K L A D";
}

/// The texts around the lines of a print.
struct PrintTexts {
    QString title;
    QString header;
    QString footer;
};

/// The values that the layouts read besides the lines: the texts, the firm's bank account and the amounts.
void add_values(PrintJob& job, const TiskFa& invoice, const Row& dod, const PrintTexts& texts) {
    const Row& doc = invoice.doc;
    const IssuedTotals& totals = invoice.totals;
    const QString dru = invoice.kind();
    const bool sales = dru == issued_kind::invoice || dru == issued_kind::proforma;
    const int account = doc[OBANK_UCET];
    // Accounts 1 to 4 select numbered settings, so account 2 reads DBAN2 and DIBAN2; any other
    // value reads the names without a number. The names are put together at run time, so the
    // compiler does not notice when a column is renamed.
    const QString suffix = account >= 1 && account <= 4 ? QString::number(account) : QString();
    const auto bank = [&](const char* field) { return dod.value(field + suffix).to_text().trimmed(); };
    const bool foreign = !invoice.is_in_crowns();
    // For a tax invoice or a proforma the amount due comes from the totals, so prepocet must have
    // run before; other kinds carry it in OCASTKA.
    const Decimal due = sales ? totals.kuhrade_cm : doc[OCASTKA];
    // The names given here are the ones the layouts look up, so renaming one breaks the layouts
    // that use it. The due date is ODATOD plus OSPL days: 1 March and 14 give 15 March. The
    // penalty index is clamped to 0 to 5 to stay inside its table, and the amount in words is left
    // empty for a foreign currency or any language but 1.
    job.record("IN", doc)
        .value("tx_nadpis", texts.title)
        .value("tx_banka", bank("DBAN"))
        .value("tx_ucet", bank("DUCT"))
        .value("tx_swift", bank("DSWIFT"))
        .value("tx_iban", bank("DIBAN"))
        .value("tx_textfa", QString("Zpracováno programem %1 - %2 (%3)").arg(msgcap, maker, maker_web))
        .value("tx_hlavicka", texts.header)
        .value("tx_paticka", texts.footer)
        .value("tx_kurs", totals.tx_kurs)
        .value("dd_ne", !(dru == issued_kind::invoice))
        .value("okontakt", sales ? invoice.contact() : QString())
        .value("mena", foreign ? doc[ONAPMENA].trimmed() : QString("Kč"))
        .value("due_date", doc[ODATOD] + doc[OSPL])
        .value("kuhrade_cm", due)
        .value("kuhrade", sales ? totals.kuhrade : due)
        .value("zaklad_cm", totals.zaklad_cm)
        .value("dph_cm", totals.dph_cm)
        .value("zaloha_cm", totals.zaloha_cm)
        .value("dphz_cm", totals.dphz_cm)
        .value("zaokrouhleni_cm", totals.zaokrouhleni_cm)
        .value("scenb0", totals.scenb0)
        .value("zaklad1", totals.scenb1 + totals.zcenb1)
        .value("zaklad2", totals.scenb2 + totals.zcenb2)
        .value("sdan1", totals.sdan1)
        .value("sdan2", totals.sdan2)
        .value("sd1", doc[SD1])
        .value("sd2", doc[SD2])
        .value("zal_zaklad", invoice.zal_zaklad)
        .value("zal_dph", invoice.zal_dph)
        .value("zal_saz", invoice.zal_saz)
        .value("tx_sankce", QString(druhy_sankci[size_t(std::clamp(doc[DR_SANKCE], 0, 5))]))
        .value("slovy", foreign || doc[ONAPJAZYK] != 1 ? QString() : cslovy(due));
}

}

// A proforma has no prefix of its own and shares "FA_" with the tax invoice; a penalty invoice
// numbered 214001 becomes "FP_214001".
QString TiskFa::file_name() const {
    const QString dru = kind();
    const QString prefix = dru == issued_kind::advance      ? "FZ_"
                           : dru == issued_kind::correction ? "FI_"
                           : dru == issued_kind::penalty    ? "FP_"
                                                            : "FA_";
    return prefix + QString::number(doc[CIS]);
}

QString TiskFa::layout() const {
    const QString dru = kind();
    if (dru == issued_kind::advance)
        return "TIfaktZ";
    if (dru == issued_kind::correction)
        return doc[OTYP] == 2 ? "TIfaktI2" : "TIfaktI";
    if (dru == issued_kind::penalty)
        return "TIfaktP";
    const int language = doc[ONAPJAZYK];
    // Languages above 1000 are templates of FAKTVZ and share one layout; whatever is not matched
    // gets the standard one.
    return language == 2 ? "TIfakt_a" : language == 3 ? "TIfakt_n" : language > own_type_base ? "TIfaktC" : "TIfaktW";
}

// Names the layout that print_job prefers over the one from layout(). The two choose by the same
// kinds and languages, so a new kind needs a branch in both.
QString TiskFa::user_layout() const {
    const QString dru = kind();
    if (dru == issued_kind::advance)
        return "FAKTURAZ";
    if (dru == issued_kind::correction)
        return doc[OTYP] == 2 ? "FAKTURAI2" : "FAKTURAI";
    if (dru == issued_kind::penalty)
        return "FAKTURAP";
    const int language = doc[ONAPJAZYK];
    if (language > own_type_base) {
        const auto pattern = kh_.table(FAKTVZ::table).find(FAKTVZ::CISVZ, language - own_type_base);
        // A template that is gone gives an empty name, and print_job then states no preference.
        // With FAKTFRX "5" the name is "TIfaktC5".
        return pattern ? "TIfaktC" + (*pattern)[FAKTVZ::FAKTFRX].trimmed() : QString();
    }
    return language == 2 ? "FAKTURA_A" : language == 3 ? "FAKTURA_N" : "FAKTURA";
}

// Language 1003 reads template 3. A row comes back in either case, so callers need not test for a
// missing template.
Row TiskFa::language_pattern() const {
    Table& patterns = kh_.table(FAKTVZ::table);
    const int language = doc[ONAPJAZYK];
    const auto found = language > own_type_base ? patterns.find(FAKTVZ::CISVZ, language - own_type_base) : std::nullopt;
    Row pattern = found ? *found : patterns.blank();
    for (const auto field : {FAKTVZ::NAPDIC, FAKTVZ::NAPICO, FAKTVZ::NAPUCT, FAKTVZ::NAPSWIFT, FAKTVZ::NAPIBAN,
                             FAKTVZ::NAPOPR_C, FAKTVZ::NAPOPR_D, FAKTVZ::NAPOZN8, FAKTVZ::NAPOZN11})
        pattern.set(field, pattern[field].trimmed());
    return pattern;
}

// Not const, because it brings the totals up to date before printing, through prepocet or
// sum_invoice_rows according to the kind.
PrintJob TiskFa::print_job() {
    const Row dod = kh_.dod();
    const Row dodf = kh_.dodf();
    const QString dru = kind();
    const bool sales = dru == issued_kind::invoice || dru == issued_kind::proforma;

    QString header = doc[ODFA1];
    if (!doc[OKPRIJEMCE].trimmed().isEmpty())
        header = "Konečný příjemce: " + doc[OKPRIJEMCE].trimmed() + "\n" + header;
    QString footer = doc[ODFAP1];

    QString title;
    std::vector<Row> lines;
    if (sales) {
        // Comes first, since print_lines takes the recomputed lines and add_values the totals.
        prepocet();
        lines = print_lines(zbozi, pricing_rules());
        title = sales_title(doc, dru, language_pattern());
        if (doc[REZIM_PDP])
            footer = QString(reverse_charge_notice) + "\n" + footer;

        const int body = dodf[DODF::POC_RADKU] ? dodf[DODF::POC_RADKU] : usual_body_lines;
        // Header and footer take their lines from the body. With a body of 23, a header of 3, a
        // footer of 2 and reverse charge, 16 lines remain, so 5 items get 11 blank ones. The
        // notice is counted by the added 2, because the footer is measured from doc without it.
        // When the texts leave no room, nothing is added and no item is cut.
        const int taken = line_count(header) + line_count(doc[ODFAP1]) + (doc[REZIM_PDP] ? 2 : 0);
        while (int(lines.size()) < body - taken)
            lines.push_back(zbozi.blank());
    } else if (dru == issued_kind::advance) {
        title = "Z Á L O H O V Á  F A K T U R A";
        // An advance invoice has no item lines; one blank line stands for them, and its amounts
        // reach the layout through add_values.
        lines.push_back(zbozi.blank());
    } else if (dru == issued_kind::penalty) {
        sum_invoice_rows();
        title = "F A K T U R A";
        lines = stored_invoice_rows();
    } else if (dru == issued_kind::correction) {
        sum_invoice_rows();
        // Only type 1 lists invoices; other corrections print a single blank row.
        lines = doc[OTYP] == 1 ? fakt1.rows() : std::vector<Row>{fakt1.blank()};
    }

    // The schema must match the rows gathered above, so a kind added there needs its choice here
    // too.
    PrintJob job(layout(), sales || dru == issued_kind::advance ? zbozi.schema() : fakt1.schema(), lines);
    if (const QString preferred = user_layout(); !preferred.isEmpty())
        job.prefer(preferred);
    if (doc[ONAPJAZYK] > own_type_base)
        job.record("VZOR", language_pattern());
    // Called last, when the title is chosen and the header and footer already hold the final
    // recipient and the reverse charge notice.
    add_values(job, *this, dod, {title, header, footer});
    return job;
}

}
