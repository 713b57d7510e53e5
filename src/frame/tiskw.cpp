/*
 * Completes a print job with the session's values and hands it to whatever Printing is plugged
 * into the station, throwing an Error when there is none.
 */
#include "frame/tiskw.h"

#include "frame/kh.h"
#include "frame/start_up.h"
#include "platform/base/error.h"

namespace vorn {

void tiskw(Kh& kh, PrintJob job) {
    Printing* printing = kh.plugged<Printing>();
    if (!printing)
        throw Error("Tisk sestavy " + job.layout + " není k dispozici.");
    printing->print(kh, with_session_values(kh, std::move(job)));
}

PrintJob with_session_values(Kh& kh, PrintJob job) {
    // The translator has to be set before the footer, which uses it for reports that are not in
    // English.
    job.translator = job.english ? kh.translator().for_report(true) : kh.translator();
    const Firm& firm = kh.firm();
    // An English report has an English footer even where the user works in German.
    const QString footer = khtext(kh, job.english ? Translator(Language::English) : job.translator);
    // These names are what layouts refer to, so renaming one breaks the layouts that read it. For
    // PRINTED_AT the last three characters of the time are cut, which turns 14:05:09 into 14:05.
    const std::pair<const char*, Value> values[] = {
        {"QQNAZEVFM", firm.qqnazevfm},
        {"KHTEXT", footer},
        {"CFPIC", "@L " + firm.cfpic},
        {"CFKSU", firm.cfksu},
        {"CFSTR", firm.cfstr},
        {"CFZAK", firm.cfzak},
        {"CFDPH", firm.cfdph},
        {"UTYP_ORG", int(firm.utyp_org)},
        {"UZ_JMENO", kh.user().uz_jmeno},
        {"UZ_DATUM", kh.datum()},
        {"PRINTED_AT", kh.now().date().to_text() + " " + kh.now().time_text().chopped(3)},
        {"SEST_EN", job.english}};
    job.values.insert(std::begin(values), std::end(values));
    job.records.insert({{"DOD", kh.dod()}, {"DODN", kh.dodn()}, {"DODF", kh.dodf()}});
    return job;
}

}
