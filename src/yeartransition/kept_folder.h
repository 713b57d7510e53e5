#pragma once

#include <QString>
#include <QStringList>

namespace vorn {

class Station;

/// One folder of the new installation as it was before the year transition, kept aside inside it for the length of
/// the run. Until `release`, the main program refuses the new year; `take_back` puts the folder back as it was.
class KeptFolder {
public:
    /// Keeps the folder's files. Throws FileError, and the folder is then as it was.
    KeptFolder(Station& station, const QString& resolved_folder);

    /// The folder as it was kept, the files that the run added removed. Throws FileError, and the folder then stays
    /// marked as unfinished.
    void take_back();
    /// The run is done: the folder is the new year's. Throws FileError, and the folder then stays marked.
    void release();

    /// Takes back what a run that did not end kept of the folder, if anything.
    static void settle(Station& station, const QString& resolved_folder);

private:
    KeptFolder(Station& station, const QString& resolved_folder, const QStringList& files);
    QString keeping() const;
    void drop_keeping();

    Station& station_;
    QString folder_;
    QStringList files_;
};

}
