#pragma once

#include "platform/report/output.h"

class QPrinter;

namespace vorn::reports {

/// The station's page printers. Tests put their own in its place.
class PagePrinters {
public:
    virtual ~PagePrinters() = default;
    virtual QStringList names() const;
    virtual QString default_name() const;

    /// One print job of collated copies. False when cancelled; a printer that is missing or fails throws.
    bool print(const Document& document, const QString& printer, const std::vector<int>& pages, int copies,
               Progress* progress);

protected:
    /// Directs `device` to the named printer.
    virtual void select(QPrinter& device, const QString& name);
};

}
