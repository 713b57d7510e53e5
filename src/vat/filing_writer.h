#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vorn {

class Kh;

/// The records of one filing for the tax portal: each an empty element whose data stand in attributes, kept in the
/// order in which they were added. It writes the document byte for byte as the portal reads it: windows-1250, one
/// line feed after each line, no indentation. The VAT return and the reverse-charge statement are filled through it.
class FilerRecords {
public:
    /// `form` is the form element, such as "DPHDP3"; `version` the program version that the envelope names.
    FilerRecords(QString form, QString version);

    /// Starts a record; records are written in the order they were started.
    void start(const QString& record);
    /// Appends an attribute to the last record of that name; one without a value is left out.
    void pridej_tag(const QString& record, const QString& tag, const QString& value);
    void pridej_tag(const QString& record, const QString& tag, const Decimal& value);
    void pridej_tag(const QString& record, const QString& tag, int value) { pridej_tag(record, tag, Decimal(value)); }
    void pridej_tag(const QString& record, const QString& tag, const Date& value);

    QByteArray generuj() const;

private:
    struct Record {
        QString name;
        QString attributes;
    };
    Record& last(const QString& record);

    QString form_;
    QString version_;
    std::vector<Record> records_;
};

/// A whole number as its digits, any other with two decimals and a decimal point.
QString filing_number(const Decimal& value);
/// The digits of a DIČ without its country code, as the filer record names the firm; empty when it holds anything
/// else or more than ten digits.
QString filing_dic(const QString& dic);
/// Whether a filer record would hold what the portal requires of it: the DIČ and the type of the taxable person that
/// the filing names, and the firm's tax office. Otherwise refuses, naming the settings to fill.
bool check_filer(Kh& kh, const QString& dic, const QString& subject_type);
/// Whether the year of the period filed for is one the portal takes: four digits. Otherwise refuses, saying so.
bool check_filed_year(Kh& kh, const QString& year);
/// "05.03.2014"; nothing for the empty date.
QString filing_date(const Date& value);
/// The value as it may stand between double quotes.
QString escaped_attribute(const QString& value);
/// The envelope's first lines, up to and with the form element's start tag.
QString filing_head(const QString& form, const QString& version);
QString filing_tail(const QString& form);

enum class FilingKind { Regular = 1, Corrective = 2, Supplementary = 3 };

/// What a filing's proposed file name is made of.
struct FilingName {
    QString file_name() const;

    QString prefix; ///< "DPH_", "DPHSHV_", "DPHEVD_"
    QString year;
    QString month;
    QString quarter;
    QString side; ///< "_DODAVATEL", "_ODBERATEL" or empty
    FilingKind kind = FilingKind::Regular;
    QString firm; ///< The firm's short name, or empty.
    Date written;
};

/// Proposes the name in the firm's folder for filings, asks where to save and writes the bytes there. Says what it
/// did; false when the user cancelled.
bool save_filing(Kh& kh, FilingName name, const QByteArray& document);

}
