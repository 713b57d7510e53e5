#pragma once

#include "platform/report/print_job.h"

namespace vorn {

class Kh;

/// Where prints go: the program plugs in the print dialog and the printer, a test its CapturedPrints.
class Printing {
public:
    virtual ~Printing() = default;
    virtual void print(Kh& kh, const PrintJob& job) = 0;
};

/// Prints a report: through the print dialog, or straight on the printer when the job says `at_once`.
void tiskw(Kh& kh, PrintJob job);

/// Adds what every layout may read: the firm's records, the session's values, the footer and the language.
PrintJob with_session_values(Kh& kh, PrintJob job);

}
