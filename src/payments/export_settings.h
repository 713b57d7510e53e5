#pragma once

#include "payments/formats/foreign_file.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vorn {

class Kh;
class Row;

/// The bank-file kinds of a payment-order export, DRUHIMP 1 to 9.
enum class ExportKind {
    Abo = 1,
    AboHomeBanking = 2,
    SavingsBank = 3,
    FixedWidth = 4,
    MultiCash = 5,
    CitiDirect = 6,
    MultiCashForeign = 7,
    Best = 8,
    AboWithAv = 9,
};

/// Their captions, kind 1 first.
extern const QStringList export_kind_captions;

/// How a batch of payment orders leaves the system: a row of NASTIMP with TYPIMP 3, as its detail page edits it.
struct ExportSetting {
    static ExportSetting of(const Row& stored);

    QString nazev;
    int druhimp = 1;
    QString soubvf;
    QString soubuc;
    QString skbuct; ///< The payer's account, kept in POPIS.
};

/// Whether a row of NASTIMP is a payment-order export; the other rows belong to other imports.
bool is_payment_export(const Row& stored);
/// Adds "Nový export" of kind 1 and answers its record number.
int add_export_setting(Kh& kh);
/// Writes the name, the kind, the folder, the file name and the payer's account into the stored row. A folder longer
/// than its field is refused with a message, and nothing is written.
bool store_export_setting(Kh& kh, Row stored, const ExportSetting& detail);
void remove_export_setting(Kh& kh, const Row& stored);
/// Saves the detail of the stored setting `record` through the three-way merge of what the window read, what it holds
/// and what is stored now, so that another station's change of the setting meanwhile is never written over unasked.
/// After "Ne" `window` and `read` hold what is stored with the user's other edits laid over it, and false is answered;
/// after a save both hold what is stored. A setting removed meanwhile is told, and nothing is stored.
bool save_export_setting(Kh& kh, int record, ExportSetting& read, ExportSetting& window,
                         const std::function<QString(const QString&)>& captions = {});
/// The folder and the file-name pattern go into the row as soon as they are edited. The folder is kept as chosen;
/// rows of older years may end it with a backslash. A folder longer than its field is refused as above. This and the
/// two below write only their own fields, into the record as it is stored now; a setting that another station
/// deleted meanwhile is told and not written into, and false is answered.
bool store_export_target(Kh& kh, const Row& stored, const QString& soubvf, const QString& soubuc);

/// The payer's account of the setting, 23 blanks when none is kept.
QString export_payer_account(const Row& stored);
/// In the setting's folder, "BANKA.TXT" for an empty pattern, else the pattern with its first "DDMM" replaced by the
/// day and the month.
QString export_path(const Row& stored, Date date);

/// The values of a kind-7 setting over these defaults; the dialog's defaults differ from the file writer's.
ForeignExportValues foreign_export_values(const Row& stored, ForeignExportValues defaults);
bool store_foreign_export_values(Kh& kh, const Row& stored, const ForeignExportValues& values);
/// Stores the fixed-width layout of a kind-4 setting.
bool store_export_layout(Kh& kh, const Row& stored, const QString& layout);

}
