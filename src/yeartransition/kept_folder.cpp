#include "yeartransition/kept_folder.h"

#include "frame/station.h"
#include "frame/unfinished_transition.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/folder_at_rest.h"
#include "platform/xbase/folder_replacement.h"
#include "platform/xbase/storage/new_table.h"
#include "platform/xbase/storage/replacement.h"
#include "platform/xbase/table.h"

#include <QDir>

namespace vorn {
namespace {

/// The folder's own files: what its tables are, without what the table engine keeps beside them.
QStringList files_of(const QString& folder) {
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!is_engine_file(info.fileName()))
            names << info.fileName();
    return names;
}

/// What the run added to the folder: its own files that were not kept, and the tables' scratch files, which the next
/// open of a table would otherwise take for a replacement to finish.
QStringList added_files(const QString& folder, const QStringList& kept) {
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = info.fileName();
        if (name.endsWith(NewTable::temporary_suffix, Qt::CaseInsensitive) ||
            (!is_engine_file(name) && !kept.contains(name, Qt::CaseInsensitive)))
            names << name;
    }
    return names;
}

}

KeptFolder::KeptFolder(Station& station, const QString& resolved_folder) : station_(station), folder_(resolved_folder) {
    // A keeping without its list was cut short before anything of the folder changed.
    QDir(keeping()).removeRecursively();
    station_.database().close_all();
    try {
        const FolderAtRest rest(folder_);
        if (!QDir().mkpath(keeping()))
            throw FileError(keeping(), "nelze vytvořit");
        files_ = files_of(folder_);
        for (const QString& name : files_)
            copy_file(folder_ + '/' + name, keeping() + '/' + name);
        sync_everything(keeping());
        write_file(keeping() + '/' + kept_list_name, files_.join('\n').toUtf8());
        sync_everything(keeping());
    } catch (const Error&) {
        QDir(keeping()).removeRecursively();
        throw;
    }
}

KeptFolder::KeptFolder(Station& station, const QString& resolved_folder, const QStringList& files)
    : station_(station), folder_(resolved_folder), files_(files) {}

void KeptFolder::take_back() {
    station_.database().close_all();
    if (!files_.isEmpty()) {
        FolderReplacement replacement(folder_);
        for (const QString& name : files_)
            copy_file(keeping() + '/' + name, replacement.staging() + '/' + name);
        replacement.commit(files_);
    }
    {
        FolderAtRest rest(folder_);
        rest.will_replace();
        for (const QString& name : added_files(folder_, files_))
            remove_file(folder_ + '/' + name);
        sync_everything(folder_);
    }
    drop_keeping();
}

void KeptFolder::release() {
    drop_keeping();
}

void KeptFolder::settle(Station& station, const QString& resolved_folder) {
    const QString list = resolved_folder + '/' + kept_folder_name + '/' + kept_list_name;
    if (!is_unfinished_transition(resolved_folder)) {
        QDir(resolved_folder + '/' + kept_folder_name).removeRecursively();
        return;
    }
    const QString names = QString::fromUtf8(read_file(list));
    KeptFolder(station, resolved_folder, names.split('\n', Qt::SkipEmptyParts)).take_back();
}

QString KeptFolder::keeping() const {
    return folder_ + '/' + kept_folder_name;
}

/// The list goes first, and with it the mark; the copies after it may stay behind for the next run to clear.
void KeptFolder::drop_keeping() {
    remove_file(keeping() + '/' + kept_list_name);
    try {
        sync_everything(folder_);
    } catch (const Error&) {
        // Should the list come back after a power cut, the next run only puts back what it finds.
    }
    QDir(keeping()).removeRecursively();
}

}
