/*
 * Replaces a group of files in a folder so that a crash midway can still be completed or undone.
 * The new files wait in a scratch folder inside it; decide_replacement writes the plan there, and
 * from then on the replacement goes forward unless take_back adds the undo mark. The owner calls
 * decide_replacement, put_in_place, take_back if that failed, and drop_scratch last.
 * settle_replacements finishes what a stopped owner left, from the plan and the mark. No progress
 * is recorded: a staged file that is gone means its step was done.
 */
#include "platform/xbase/storage/replacement.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/xbase/storage/disk_file.h"

#include <QDir>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace vorn {
namespace {

constexpr const char* lock_name = "ZAMEK";
constexpr const char* plan_name = "PLAN";
constexpr const char* undo_name = "UNDO";
constexpr ByteRange owner_lock{lock_area};

QString staged_path(const QString& scratch, const ReplacementStep& step) {
    return scratch + "/new/" + step.staged;
}

// Named by the index of the step, so equal file names from different subfolders do not collide.
// The plan must keep the order of the steps: the old file of the third is old/2.
QString kept_path(const QString& scratch, std::size_t index) {
    return scratch + "/old/" + QString::number(index);
}

// QFileInfo::exists follows links and is false for a dangling one, which still occupies the name.
bool exists(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

/// A small file that is on the disk, under its name, when this returns.
void write_durably(const QString& path, const QByteArray& content) {
    // Written beside and renamed, so that a crash never leaves half a plan under the real name.
    const QString beside = path + ".new";
    {
        DiskFile file(beside, DiskFile::Access::Replace);
        file.write(0, content);
        file.sync();
    }
    rename_file(beside, path);
    sync_folder(QFileInfo(path).path());
}

// One line for each step, such as R, tab, target, tab, staged name. Names must hold no tab or line
// break.
QByteArray plan_text(const std::vector<ReplacementStep>& steps) {
    QByteArray text;
    for (const ReplacementStep& step : steps)
        text += (step.replaces ? "R\t" : "N\t") + step.target.toUtf8() + '\t' + step.staged.toUtf8() + '\n';
    return text;
}

std::vector<ReplacementStep> read_plan(const QString& scratch) {
    std::vector<ReplacementStep> steps;
    for (const QByteArray& line : read_file(scratch + '/' + plan_name).split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (line.isEmpty())
            continue;
        // The whole plan is read before the first move, so a damaged one throws with the targets
        // untouched.
        if (parts.size() != 3 || (parts[0] != "R" && parts[0] != "N"))
            throw_damaged(scratch + '/' + plan_name, "nelze dokončit obnovení dat");
        steps.push_back({QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]), parts[0] == "R"});
    }
    return steps;
}

void make_parent(const QString& path) {
    if (const QString parent = QFileInfo(path).path(); !QDir().mkpath(parent))
        throw FileError(parent, "nelze vytvořit");
}

void keep_old(const QString& target, const QString& kept) {
    make_parent(kept);
    // A hard link copies no data and leaves the target under its name. Where linking fails, a copy
    // serves.
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) != 0)
        copy_file(target, kept);
}

/// Puts the new files that are still staged in place. The owner first keeps the old ones, for a failure of its own.
void move_staged(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps,
                 bool keeping) {
    if (keeping) {
        for (std::size_t index = 0; index < steps.size(); ++index)
            if (const QString target = folder + '/' + steps[index].target; steps[index].replaces && exists(target))
                keep_old(target, kept_path(scratch, index));
        // The old files must be on the disk before the first target is replaced, or a power cut
        // could leave nothing to move back.
        sync_everything(folder);
    }
    for (const ReplacementStep& step : steps) {
        const QString staged = staged_path(scratch, step);
        // Moved by an earlier run. After a kill behind the first of three steps, the next run
        // skips that one and moves the other two.
        if (!exists(staged))
            continue;
        const QString target = folder + '/' + step.target;
        make_parent(target);
        replace_file(staged, target);
    }
}

void move_back(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps) {
    for (std::size_t index = steps.size(); index-- > 0;) {
        const ReplacementStep& step = steps[index];
        const QString target = folder + '/' + step.target;
        const QString kept = kept_path(scratch, index);
        // Below, the staged file is gone, so the step was done: a new target is removed, a
        // replaced one gets its old file back. A missing old file was already moved back or never
        // existed, so a repeated run does no harm.
        if (exists(staged_path(scratch, step))) { // Never put in place, but perhaps put aside on a share.
            if (step.replaces && !exists(target) && exists(kept))
                replace_file(kept, target);
        } else if (!step.replaces)
            remove_file(target);
        else if (exists(kept))
            replace_file(kept, target);
    }
}

/// What a share's refusals or a kill left of the targets beside them, once they are whole; one listing a folder.
void clear_put_aside(const QString& folder, const std::vector<ReplacementStep>& steps) {
    std::map<QString, QStringList> by_folder;
    for (const ReplacementStep& step : steps) {
        const QFileInfo target(folder + '/' + step.target);
        by_folder[target.path()] << target.fileName();
    }
    for (const auto& [place, names] : by_folder)
        remove_put_aside(place, names);
}

void finish(const QString& folder, const QString& scratch) {
    const std::vector<ReplacementStep> steps = read_plan(scratch);
    // The mark outweighs the plan. Going forward keeps no old files, since nothing moves them back
    // afterwards.
    if (exists(scratch + '/' + undo_name))
        move_back(folder, scratch, steps);
    else
        move_staged(folder, scratch, steps, false);
    sync_everything(folder);
    clear_put_aside(folder, steps);
}

}

bool is_replacement_scratch(const QString& name) {
    return name.startsWith(replacement_prefix, Qt::CaseInsensitive);
}

void decide_replacement(const QString& scratch, const std::vector<ReplacementStep>& steps) {
    // The staged files must reach the disk before the plan that relies on them.
    sync_everything(scratch);
    write_durably(scratch + '/' + plan_name, plan_text(steps));
}

void put_in_place(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps) {
    move_staged(folder, scratch, steps, true);
    sync_everything(folder);
    clear_put_aside(folder, steps);
}

void take_back(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps) {
    sync_everything(folder);
    // From here on settle_replacements moves back too, so a kill midway cannot turn the
    // replacement forward again.
    write_durably(scratch + '/' + undo_name, {});
    move_back(folder, scratch, steps);
    sync_everything(folder);
}

void drop_scratch(const QString& scratch, std::optional<DiskFile> owner) {
    // The plan goes first, and durably. If the recursive removal were cut short with the undo mark
    // gone and the plan left, the next settling would go forward.
    if (exists(scratch + '/' + plan_name)) {
        remove_file(scratch + '/' + plan_name);
        sync_folder(scratch);
    }
    owner.reset();
    if (!QDir(scratch).removeRecursively())
        throw FileError(scratch, "nelze odstranit");
}

void settle_replacements(const QString& folder) {
    const QDir directory(folder);
    for (const QString& name : directory.entryList({QString(replacement_prefix) + '*'}, QDir::Dirs | QDir::Hidden)) {
        const QString scratch = directory.filePath(name);
        // For writing alone, which a share's client gives an open of its own.
        auto owner = DiskFile::try_open(scratch + '/' + lock_name, DiskFile::Access::WriteOnly);
        if (owner && !owner->try_lock(owner_lock, LockKind::Exclusive))
            continue; // Its owner is at work.
        if (!owner && exists(scratch + '/' + lock_name))
            continue; // We may not settle it.
        // Without a plan the replacement was never decided or is already finished, so the scratch
        // is only dropped.
        if (exists(scratch + '/' + plan_name))
            finish(folder, scratch);
        drop_scratch(scratch, std::move(owner));
    }
}

// Takes no lock, so it is also true while an owner is still at work.
bool has_unsettled_replacement(const QString& folder) {
    const QDir directory(folder);
    for (const QString& name : directory.entryList({QString(replacement_prefix) + '*'}, QDir::Dirs | QDir::Hidden))
        if (exists(directory.filePath(name) + '/' + plan_name))
            return true;
    return false;
}

void sync_everything(const QString& path) {
    // syncfs flushes the whole file system that holds this folder, so one descriptor covers all
    // files below it there.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw FileError(path, "nelze otevřít");
    const int code = ::syncfs(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    if (code != 0)
        throw FileError(path, "nelze zapsat");
}

}
