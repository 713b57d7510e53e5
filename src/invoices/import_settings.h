#pragma once

#include <QString>
#include <functional>

namespace vorn {

class Kh;
class Row;

/// One way of importing issued invoices, a row of NASTIMP with TYPIMP 1, as its detail edits it.
struct ImportSetting {
    static ImportSetting of(const Row& stored);
    /// Writes the detail into the row with TYPIMP 1; nothing is checked, as the import itself finds what is wrong.
    void store_into(Row& stored) const;

    QString nazev;
    QString soubex;
    QString soubvf;
    QString soubuc;
    QString drf0;
    QString drd0;
    QString drf9;
    QString drd9;
    int str = 0;
};

/// Whether a row of NASTIMP is a setting of this import; the other rows belong to other imports.
bool is_invoice_import(const Row& stored);
/// Adds a setting named "Nový import" and answers its record number.
int add_import_setting(Kh& kh);
/// Writes the detail into the stored setting. A program or file path longer than its field is refused with a message,
/// and nothing is written.
bool store_import_setting(Kh& kh, Row stored, const ImportSetting& detail);
/// Saves the detail of the stored setting `record` through the three-way merge of what the window read, what it holds
/// and what is stored now, so that another station's change of the setting meanwhile is never written over unasked.
/// After "Ne" `window` and `read` hold what is stored with the user's other edits laid over it, and false is answered;
/// after a save both hold what is stored. A setting removed meanwhile is told, and nothing is stored.
bool save_import_setting(Kh& kh, int record, ImportSetting& read, ImportSetting& window,
                         const std::function<QString(const QString&)>& captions = {});
/// Removes a setting of this import; a row of another import is left alone.
void remove_import_setting(Kh& kh, const Row& stored);

}
