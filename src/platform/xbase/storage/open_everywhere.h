#pragma once

#include <QFileInfo>
#include <QString>
#include <mutex>
#include <set>

namespace vorn {

/// Every object of one kind that this program has, each with a `path()` of a file it may hold open, so that a file can
/// be let go of wherever the program holds it before it is replaced.
template <class Holder>
class OpenEverywhere {
public:
    void add(Holder& holder) {
        const std::scoped_lock guard(mutex_);
        all_.insert(&holder);
    }
    void remove(Holder& holder) {
        const std::scoped_lock guard(mutex_);
        all_.erase(&holder);
    }
    /// Calls `let_go` for each whose path leads to that real path, also where no file lies there now.
    template <class LetGo>
    void at(const QString& real_path, const LetGo& let_go) {
        const std::scoped_lock guard(mutex_);
        for (Holder* holder : all_)
            if (real_path_of(holder->path()) == real_path)
                let_go(*holder);
    }

    /// The path through the real folder.
    static QString real_path_of(const QString& path) {
        const QFileInfo file(path);
        return QFileInfo(file.path()).canonicalFilePath() + '/' + file.fileName();
    }

private:
    std::mutex mutex_;
    std::set<Holder*> all_;
};

}
