#pragma once

#include <QStringList>

namespace vorn {

class Kh;

/// The archive of one data folder, as backups and transfers use it: its tables, settings and layouts under their bare
/// names. Both operations report their own failures, and answer false then.
class ZipZaloha {
public:
    ZipZaloha(Kh& kh, const QString& cesta_data, const QString& nazev_souboru);

    /// A file packed beside the folder's, under its bare name.
    void add_file(const QString& path) { added_ << path; }

    /// Packs the folder as it is at one moment between saves. An older archive is replaced only by a complete one.
    bool vytvor_zalohu() const;
    /// Replaces the folder's files by the archive's, all or none; other files stay. Closes every table of the station.
    bool obnov_ze_zalohy() const;

private:
    void pack() const;
    void unpack() const;

    Kh& kh_;
    QString cesta_data_;
    QString nazev_souboru_;
    QStringList added_;
};

}
