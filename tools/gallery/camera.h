#pragma once

#include "frame/tiskw.h"
#include "print_shelf.h"

#include <QDir>

class QWidget;

namespace vorn {

/// Saves what one gallery entry shows, and fails the entry for a window that is too large or has a clipped text.
class Camera final : public Printing {
public:
    Camera(const QString& folder, QString name, PrintShelf& shelf)
        : folder_(folder), name_(std::move(name)), shelf_(shelf) {}

    /// One PNG for each page. `room` is what the window must fit into.
    void picture(QWidget& window, const QSize& room);
    void print(Kh& kh, const PrintJob& job) override;
    bool has_saved() const { return has_printed_ || !saved_.isEmpty(); }
    /// Where a file that the entry writes, such as a filing, is kept beside the prints.
    QString file_path(const QString& name) const { return folder_.filePath(name); }

private:
    void save_picture(QWidget& window, const QString& detail);
    QString next_path(const QString& detail, const QString& extension);

    QDir folder_;
    QString name_;
    PrintShelf& shelf_;
    QStringList saved_;
    bool has_printed_ = false;
};

}
