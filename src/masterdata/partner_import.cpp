/*
 * Merges the rows of a foreign customer table into the partner table, or starts an external
 * program when the configured path ends in .APP. The table is opened read-only under a fixed
 * alias, checked for the partner number field and closed again on the way out. Its rows are
 * matched by number, and the fields that both tables share are copied over in one transaction.
 */
#include "masterdata/partner_import.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "frame/kh.h"
#include "masterdata/external_program.h"
#include "platform/base/text.h"
#include "platform/xbase/code_page_mark.h"

#include <QScopeGuard>

namespace vorn {
namespace {

constexpr const char* source_alias = "AFMP";

/// The fields that both tables have under the same name and type, apart from the partner number.
std::vector<Column> paired_columns(const RowSet& partners, const RowSet& source) {
    // The number is left out because the matched row already carries it, and because the source
    // may keep it as text, which partner_number converts.
    std::vector<Column> paired;
    for (const Column& column : partners.schema()->columns()) {
        const int index = source.schema()->index_of(column.name);
        if (index >= 0 && source.schema()->columns()[index].type == column.type && column.name != AFM::FCIS.name)
            paired.push_back(column);
    }
    return paired;
}

qint64 partner_number(const Row& customer) {
    const Value number = customer.value(AFM::FCIS);
    return number.is_text() ? number_from_text(number.to_text()).to_int64() : number.to_int64();
}

/// A live partner goes before a deleted one of the same number, so that the number does not come to be used twice.
Row live_partner(Table& partners, qint64 number) {
    if (auto partner = partners.find(AFM::FCIS, number))
        return *partner;
    // Deleted rows are searched only after the live ones. The row is read again after the recall,
    // so that the caller edits the record as it is stored now.
    if (const auto deleted = partners.find(AFM::FCIS, number, Deleted::Shown)) {
        partners.recall(*deleted);
        return partners.read(deleted->number());
    }
    return partners.append(partners.blank().set(AFM::FCIS, number));
}

bool merge_partners(Kh& kh, const Table& source) {
    Table& partners = kh.table(AFM::table);
    // The lock is taken before the transaction and held until the function returns, since
    // unmatched numbers append rows. Without it nothing is changed.
    const Lock appending = kh.rlock0(partners);
    if (!appending)
        return false;
    const std::vector<Column> paired = paired_columns(partners, source);
    // A table without a code-page mark comes from a DOS program.
    const bool is_dos_text = !has_code_page_mark(source);
    const auto progress = kh.prompts().progress("Zaříďuji partnera ", source.record_count());

    Transaction transaction(kh.session());
    source.scan([&](const Row& customer) {
        const qint64 number = partner_number(customer);
        progress->set_text("Zaříďuji partnera " + QString::number(number));
        progress->advance(customer.number());
        Row partner = live_partner(partners, number);
        for (const Column& column : paired) {
            Value value = customer.value(column.name);
            // The text is turned back into bytes and these are read as code page 852, where for
            // example the byte 0x82 is "é".
            if (is_dos_text && column.type == FieldType::Text)
                value = decode(encode(value.to_text()), CodePage::Dos852);
            partner.set_value(column.name, value);
        }
        partners.update(partner);
    });
    transaction.commit();
    return true;
}

bool import_table(Kh& kh, const QString& path) {
    OpenMode mode;
    mode.read_only = mode.foreign = true;
    const Table* source = kh.use(source_alias, path, mode);
    if (!source)
        return kh.refuse("Nenašel jsem adresář na zvolené cestě !");
    // The guard closes the alias on each return below, also after a refusal or a failed merge.
    const auto close_source = qScopeGuard([&] { kh.session().close(source_alias); });
    if (!source->has_field(AFM::FCIS))
        return kh.refuse("Soubor " + path + " není adresář partnerů, chybí v něm položka FCIS.");
    if (!merge_partners(kh, *source))
        return false;
    kh.inform("Zatřídění bylo provedeno !");
    return true;
}

}

bool import_partners(Kh& kh) {
    if (!kh.ask("Přejete si zatřídit odběratele z odbytu ?", true))
        return false;
    const QString path = kh.dod()[DOD::DCAFM].trimmed();
    if (path.isEmpty())
        return kh.refuse("Není zadaná cesta k adresáři do odbytu");
    if (!path.endsWith(".APP", Qt::CaseInsensitive))
        return import_table(kh, path);

    if (const auto program = kh.paths().find(path))
        run_external_program(kh, *program);
    else
        kh.stop("Nenašel jsem aplikaci " + path + "\n pro zatřídění adresáře !");
    // False even when the program ran, because no partner was read from a table here.
    return false;
}

}
