#pragma once

#include "frame/tiskw.h"

#include <QDir>

class QWidget;

namespace vorn {

/// Saves what one gallery entry shows, and fails the entry for a window that is too large or has a clipped text.
class Camera final : public Printing {
public:
    Camera(const QString& folder, QString name) : folder_(folder), name_(std::move(name)) {}

    /// One PNG for each page. `room` is what the window must fit into.
    void picture(QWidget& window, const QSize& room);
    /// A PDF.
    void print(Kh& kh, const PrintJob& job) override;
    bool has_saved() const { return !saved_.isEmpty(); }

private:
    void save_picture(QWidget& window, const QString& detail);
    QString next_path(const QString& detail, const QString& extension);

    QDir folder_;
    QString name_;
    QStringList saved_;
};

}
