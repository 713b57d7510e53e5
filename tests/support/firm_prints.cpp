#include "support/firm_prints.h"

#include "frame/report_layouts.h"
#include "frame/station.h"

namespace vorn {

void CapturedPrints::print(Kh& kh, const PrintJob& job) {
    texts << reports::Document(immediate_layout(kh, job).load(kh), &job).plain_text();
    jobs.push_back(job);
}

std::shared_ptr<CapturedPrints> capture_prints(Station& station) {
    auto prints = std::make_shared<CapturedPrints>();
    station.plug<Printing>(prints);
    station.plug<Mailing>(prints);
    return prints;
}

}
