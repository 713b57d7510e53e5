#include "admin/shared_record.h"

#include "admin/transfer_sender.h"
#include "dictionary/faktury.h"
#include "dictionary/idoklady.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "frame/structure_repair.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/unique_names.h"
#include "platform/system/zip.h"

namespace vorn {
namespace {

constexpr auto installation_label = QLatin1StringView("Instalace: ");
constexpr auto space_label = QLatin1StringView("Prostor: ");
/// The last line, without which the file is not whole.
constexpr auto end_label = QLatin1StringView("Konec");

bool is_installation(const QString& text) {
    return text.size() == 32 &&
           std::ranges::all_of(text, [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

bool is_identity(const QString& text) {
    return !text.isEmpty() && text.size() <= 11 &&
           std::ranges::all_of(text, [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; });
}

}

std::optional<QSet<QString>> SharedRecord::in_common(const std::optional<SharedRecord>& of_one, const QString& one,
                                                     const std::optional<SharedRecord>& of_other,
                                                     const QString& other) {
    std::optional<QSet<QString>> common;
    const auto add = [&](const QSet<QString>& held) {
        if (!common)
            common.emplace();
        common->unite(held);
    };
    // One made from the other's backup holds what that backup held.
    if (of_one && !other.isEmpty())
        if (const auto found = of_one->held.find(other); found != of_one->held.end())
            add(found->second);
    if (of_other && !one.isEmpty())
        if (const auto found = of_other->held.find(one); found != of_other->held.end())
            add(found->second);
    // Both made from backups of a third hold what both backups held.
    if (of_one && of_other)
        for (const auto& [maker, held] : of_one->held)
            if (maker != one && maker != other)
                if (const auto found = of_other->held.find(maker); found != of_other->held.end())
                    add(QSet<QString>(held).intersect(found->second));
    return common;
}

std::optional<SharedRecord> read_shared_record(QByteArrayView bytes) {
    SharedRecord record;
    QSet<QString>* section = nullptr;
    QString installation;
    QStringList lines = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeLast() != end_label)
        return std::nullopt;
    for (const QString& line : lines) {
        if (line.startsWith(installation_label) && is_installation(line.mid(installation_label.size()))) {
            installation = line.mid(installation_label.size());
            section = &record.held[installation];
        } else if (const QString space = line.mid(space_label.size());
                   section && line.startsWith(space_label) && space.size() == 2 && is_identity(space)) {
            record.spaces[installation] = space;
        } else if (section && is_identity(line)) {
            section->insert(line);
        } else {
            return std::nullopt;
        }
    }
    return record;
}

QByteArray shared_record_text(const SharedRecord& record) {
    QByteArray text;
    for (const auto& [installation, held] : record.held) {
        text += installation_label.toString().toLatin1() + installation.toLatin1() + "\r\n";
        if (const auto space = record.spaces.find(installation); space != record.spaces.end())
            text += space_label.toString().toLatin1() + space->second.toLatin1() + "\r\n";
        QStringList sorted(held.begin(), held.end());
        sorted.sort();
        for (const QString& id : sorted)
            text += id.toLatin1() + "\r\n";
    }
    return text + end_label.toString().toLatin1() + "\r\n";
}

std::optional<SharedRecord> read_shared_record(Kh& kh, const QString& folder) {
    const QString path = kh.paths().resolve(Paths::join_path(folder, shared_record_file));
    if (!kh.paths().file_exists(path))
        return std::nullopt;
    std::optional<SharedRecord> record = read_shared_record(read_file(path));
    if (!record)
        throw FileError(path, "neobsahuje celý záznam o tom, co držely zálohy firmy.");
    return record;
}

void record_backup(Kh& kh) {
    const QString folder = kh.folders().cesta_data;
    const QString installation = this_sender(kh).installation;
    SharedRecord record;
    try {
        record = read_shared_record(kh, folder).value_or(SharedRecord());
    } catch (const FileError&) {
        // A record that cannot be read tells nothing; this backup's part is true all the same.
    }
    // A folder copied from another installation's, rather than restored, draws apart from now on.
    QSet<QString> others;
    for (const auto& [maker, space] : record.spaces)
        if (maker != installation)
            others.insert(space);
    kh.station().unique_names().avoid(others);
    QSet<QString>& held = record.held[installation];
    held.clear();
    record.spaces[installation] = kh.station().unique_names().space();
    for (const TableDeclaration* table :
         {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &ZAPOCTY::table, &IDOKLADY::table})
        if (kh.session().exists(*table))
            kh.table(*table).scan(
                [&](const Row& row) {
                    if (const QString id = row.value("ID").to_text().trimmed(); is_identity(id))
                        held.insert(id);
                },
                Deleted::Shown);
    kh.station().database().close_all();
    write_file(kh.paths().resolve(Paths::join_path(folder, shared_record_file)), shared_record_text(record));
}

void draw_apart(Kh& kh) {
    const std::optional<SharedRecord> record = read_shared_record(kh, kh.folders().cesta_data);
    if (!record)
        return;
    const QString me = this_installation(kh).value_or(QString());
    QSet<QString> others;
    for (const auto& [installation, space] : record->spaces)
        if (installation != me)
            others.insert(space);
    kh.station().unique_names().avoid(others);
}

void forget_records(Kh& kh, const QString& folder, const QString& archive) {
    for (const char* file : {shared_record_file, packed_out_file})
        if (!read_zip_entry(kh.paths().resolve(archive), file))
            remove_file(kh.paths().resolve(Paths::join_path(folder, file)));
}

}
