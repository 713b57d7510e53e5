#pragma once

#include "frame/tiskw.h"
#include "platform/report/forms/printer.h"

namespace vorn {

class Station;

/// Prints through the print dialog, or straight on a printer.
class DesktopPrinting final : public Printing {
public:
    explicit DesktopPrinting(std::shared_ptr<reports::PagePrinters> printers) : printers_(std::move(printers)) {}

    void print(Kh& kh, const PrintJob& job) override;

private:
    class FmTiskw;

    void print_on(Kh& kh, const PrintJob& job, const reports::Layout& layout, const QString& printer,
                  reports::PageRange range = {}, int copies = 1);

    std::shared_ptr<reports::PagePrinters> printers_;
    QString current_printer_; ///< The one last used from the dialog in this run.
};

/// Gives the station its print dialog, its printers and its mail client.
void plug_printing(Station& station);

}
