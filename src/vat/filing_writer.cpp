/*
 * Holds what the filings for the tax portal share: formatting of values, checks of the filer and
 * the year, the XML envelope, the file name and the saving. FilerRecords gathers attributes as
 * text that is already escaped and joins them between filing_head and filing_tail. save_filing
 * takes finished bytes, so the checks have to come before it; it makes none itself.
 */
#include "vat/filing_writer.h"

#include "dictionary/dodn.h"
#include "frame/kh.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace vorn {

QString filing_number(const Decimal& value) {
    // A value without a fraction is written without decimals, so 1500.00 gives "1500".
    if (value == value.truncated(0))
        return QString::number(value.to_int64());
    // The portal reads a decimal number with a point.
    return value.rounded(2).to_string();
}

// Blanks go first, so that "CZ 123 456 78" becomes "CZ12345678" and then "12345678". A result
// without a country code passes through unchanged, which makes a second call harmless.
QString filing_dic(const QString& dic) {
    QString digits = dic.trimmed().remove(u' ');
    if (digits.size() >= 2 && digits[0].isLetter() && digits[1].isLetter())
        digits = digits.mid(2);
    constexpr int longest = 10;
    // The explicit range admits ASCII digits only; QChar::isDigit would also accept those of other
    // scripts.
    const bool only_digits = std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; });
    return !digits.isEmpty() && digits.size() <= longest && only_digits ? digits : QString();
}

// Gathers everything that is missing before refusing, so the user can fill it all in at once.
bool check_filer(Kh& kh, const QString& dic, const QString& subject_type) {
    QStringList missing;
    if (filing_dic(dic).isEmpty())
        missing << "DIČ (Firma)";
    if (kh.dodn()[DODN::DPHCFU].trimmed().isEmpty())
        missing << "číslo finančního úřadu (DPH)";
    if (subject_type.trimmed() != "P" && subject_type.trimmed() != "F")
        missing << "Typ daňového subjektu (DPH)";
    if (missing.isEmpty())
        return true;
    return kh.refuse(kh.tx("Podání nelze vytvořit, finanční správa by je odmítla.") + "\n" +
                     kh.tx("V nabídce NASTAVENÍ / Informace o firmě vyplňte:") + " " + missing.join(", ") + ".");
}

bool check_filed_year(Kh& kh, const QString& year) {
    const QString digits = year.trimmed();
    if (digits.size() == 4 && std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return true;
    return kh.refuse(kh.tx("Podání nelze vytvořit, finanční správa by je odmítla.") + "\n" +
                     kh.tx("Vyplňte rok, za který se podává."));
}

// Day and month are padded to two digits and the year to four, so the text always has the same
// layout.
QString filing_date(const Date& value) {
    if (value.is_empty())
        return {};
    return QString("%1.%2.%3")
        .arg(value.day(), 2, 10, QChar('0'))
        .arg(value.month(), 2, 10, QChar('0'))
        .arg(value.year(), 4, 10, QChar('0'));
}

// Goes through the value once, so the "&" of an entity just written is not escaped again. An
// apostrophe and ">" may stand as they are within double quotes.
QString escaped_attribute(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar character : value) {
        if (character == u'&')
            escaped += "&amp;";
        else if (character == u'<')
            escaped += "&lt;";
        else if (character == u'"')
            escaped += "&quot;";
        else
            escaped += character;
    }
    return escaped;
}

// Opens two elements, Pisemnost and the form; filing_tail closes them in reverse and must be given
// the same form name.
QString filing_head(const QString& form, const QString& version) {
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<Pisemnost nazevSW=\"Tarvenix\" verzeSW=\"" + version +
           "\">\n<" + form + " verzePis=\"01.01\">\n";
}

QString filing_tail(const QString& form) {
    return "</" + form + ">\n</Pisemnost>\n";
}

FilerRecords::FilerRecords(QString form, QString version) : form_(std::move(form)), version_(std::move(version)) {}

// Adds a new element even if one of that name exists; attributes added later under the name go to
// the new one.
void FilerRecords::start(const QString& record) {
    records_.push_back({record, {}});
}

// Searches from the end, so the newest record of the name is found, and starts one when there is
// none. The reference is valid only until the next record is added, as the vector may then move
// its elements.
FilerRecords::Record& FilerRecords::last(const QString& record) {
    for (auto found = records_.rbegin(); found != records_.rend(); ++found)
        if (found->name == record)
            return *found;
    start(record);
    return records_.back();
}

// The record is looked up before the value is tested, so even an empty value creates a missing
// record.
void FilerRecords::pridej_tag(const QString& record, const QString& tag, const QString& value) {
    // The portal refuses an empty number, date or code, so an attribute without a value is left out.
    Record& added = last(record);
    if (!value.trimmed().isEmpty())
        added.attributes += tag + "=\"" + escaped_attribute(value.trimmed()) + "\" ";
}

// Zero becomes "0", which is not empty, and is therefore written; callers that want it left out
// must not add it.
void FilerRecords::pridej_tag(const QString& record, const QString& tag, const Decimal& value) {
    pridej_tag(record, tag, filing_number(value));
}

void FilerRecords::pridej_tag(const QString& record, const QString& tag, const Date& value) {
    pridej_tag(record, tag, filing_date(value));
}

QByteArray FilerRecords::generuj() const {
    QString text = filing_head(form_, version_);
    for (const Record& record : records_)
        text += "<" + record.name + " " + record.attributes + "/>\n";
    text += filing_tail(form_);
    return encode(text);
}

// A March filing with the prefix "DPH_" written on 25 April 2014 for the firm ABC is named
// "DPH_2014M03_ABC_2014-04-25.XML". A quarter, when given, replaces the month.
QString FilingName::file_name() const {
    QString name = prefix + year.trimmed();
    name += quarter.trimmed().isEmpty() ? "M" + month.trimmed() : "Q" + quarter.trimmed();
    name += side;
    if (kind == FilingKind::Corrective)
        name += "_OPR";
    else if (kind == FilingKind::Supplementary)
        name += "_DOD";
    if (!firm.trimmed().isEmpty())
        name += "_" + firm.trimmed();
    name += "_" + QString("%1-%2-%3")
                      .arg(written.year(), 4, 10, QChar('0'))
                      .arg(written.month(), 2, 10, QChar('0'))
                      .arg(written.day(), 2, 10, QChar('0'));
    return name + ".XML";
}

bool save_filing(Kh& kh, FilingName name, const QByteArray& document) {
    const Paths& paths = kh.paths();
    const QString exports = kh.folders().ccfexp;
    // The fallback folder is made only when neither folder exists, so that the proposal below has
    // one to point to.
    if (!paths.folder_exists(exports) && !paths.folder_exists("EXPORTY"))
        paths.make_folder("EXPORTY");
    // The name is passed by value: firm and date are set here, over anything the caller put in
    // them.
    name.firm = kh.dodn()[DODN::ZKR_FM];
    name.written = kh.today();
    // The firm's own folder for filings goes before the export folders.
    QString folder = kh.dodn()[DODN::CESTA_XML].trimmed();
    if (folder.isEmpty())
        folder = paths.folder_exists(exports) ? exports : QString("EXPORTY\\");
    // The short name may hold characters that a file name cannot.
    const QString proposal = paths.resolve(folder, safe_file_name(name.file_name()));

    const auto chosen =
        kh.prompts().choose_file({kh.tx("Název souboru"), proposal, "XML (*.xml *.XML)", FileRequest::Purpose::Save});
    if (!chosen) {
        kh.stop(kh.tx("Soubor nebyl vytvořen."));
        return false;
    }
    // The message of success comes after the writing, never before it.
    write_file(*chosen, document);
    kh.inform(kh.tx("Byl vytvořen soubor ") + *chosen + ".");
    return true;
}

}
