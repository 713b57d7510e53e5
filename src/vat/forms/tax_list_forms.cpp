/*
 * Offers two report dialogs, one for advance tax documents and one for credit notes. Each gathers
 * the user's conditions, has a selection object turn them into rows in memory, and passes those
 * rows on to the printer or to a file. The file name given to tiskni decides which of the two
 * happens.
 */
#include "vat/forms/tax_list_forms.h"

#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "frame/copytoxls.h"
#include "frame/periods.h"
#include "frame/tiskw.h"
#include "ui/lists.h"
#include "ui/lists/condition_bar.h"
#include "ui/lists/report_dialog.h"
#include "vat/tax_lists.h"

namespace vorn {
namespace {

/// Prints the rows, or writes them to the file when one is given.
bool print_or_write(Kh& kh, const PrintJob& job, const MemoryRows& rows, const QString& file) {
    // Printing answers true whatever becomes of the job; only writing to a file reports its own
    // result.
    if (file.isEmpty()) {
        tiskw(kh, job);
        return true;
    }
    return copytoxls(kh, rows, file);
}

class FmTiskDd final : public ReportDialog {
public:
    explicit FmTiskDd(Station& station) : ReportDialog(station) {
        add({
            label("Vybrat doklady:"),
            check_box("V pokladně", &choice_.cash).named("qpokladna"),
            check_box("V bance", &choice_.bank).named("qbanka"),
            periods_,
            days_,
            print_bar(),
        });
        periods_.ticked();
    }

private:
    bool tiskni(const QString& soubor) override {
        // The conditions go into a copy, so a period or interval unticked before the next run
        // leaves no trace of the previous one.
        AdvanceDocuments choice = choice_;
        if (periods_.is_on())
            choice.periods = PeriodRange{periods_.from().to_int(), periods_.to().to_int()};
        if (days_.is_on())
            choice.days = std::pair(days_.from().to_date(), days_.to().to_date());
        const MemoryRows rows = choice.rows(kh);
        return print_or_write(kh, PrintJob("r0dandok", rows).value("napis", choice.napis()), rows, soubor);
    }

    // The two bars below are made by member initializers, which run before the constructor's body,
    // so they exist when add lists them.
    AdvanceDocuments choice_;
    ConditionBar& periods_ = cnt_obdobi("Období:", kh.dod()[DOD::DOBD], kh.dod()[DOD::DOBD]).named("qobd");
    ConditionBar& days_ = cnt_interval("Dat. vystavení:", Date(kh.datum().year(), 1, 1), kh.datum()).named("qdat");
};

class FmDobropisy final : public ReportDialog {
public:
    explicit FmDobropisy(Station& station) : ReportDialog(station) {
        // Both ends start at the same period, so the dialog opens on a range of one. The boxes
        // edit notes_ directly through pointers.
        notes_.periods = {kh.dod()[DOD::DOBDO], kh.dod()[DOD::DOBDO]};
        add({
            from_to(period("Období zaúčtování nebo uplatnění:", &notes_.periods.from).named("obd1"),
                    period({}, &notes_.periods.to).named("obd2")),
            options("Vytisknout:", &notes_.vyber,
                    {{"Vše, co se týká období", CreditNotes::All},
                     {"Zaúčtované v období", CreditNotes::Posted},
                     {"Uplatněné v období", CreditNotes::Claimed}})
                .named("vyber"),
            print_bar(),
        });
    }

private:
    bool tiskni(const QString& soubor) override {
        const MemoryRows rows = notes_.rows(kh);
        // Stops before a job is made, so an empty selection yields neither a print nor a file.
        if (rows.is_empty())
            return kh.refuse(kh.tx("Žádný dobropis neodpovídá podmínce."));
        PrintJob job("rdobropisy", rows);
        job.value("nadpis", notes_.nadpis());
        // Fills anadpis1 to anadpis3, one heading for each group of the report.
        for (int group = 1; group <= 3; ++group)
            job.value(QString("anadpis%1").arg(group), notes_.anadpis(group));
        job.lookup("DANDOK", kh.table(DANDOK::table), "DRUDD", "dddfa");
        return print_or_write(kh, job, rows, soubor);
    }

    CreditNotes notes_;
};

}

void register_tax_list_forms(FormRegister& forms) {
    forms.add<FmTiskDd>("FMTISKDD");
    forms.add<FmDobropisy>("FMDOBROPISY");
}

}
