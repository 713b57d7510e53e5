/*
 * Collects the user's choice of a statement in choice_ and hands it to the computation that fits.
 * The controls write straight into choice_, and their enabling conditions read it back, so
 * changing the form of the statement changes which other boxes can be used. zobraz() then corrects
 * values that no longer suit the form, and tiskni() takes choice_ as it stands.
 */
#include "statements/forms/fmvykazy.h"

#include "dictionary/dod.h"
#include "statements/forms/ed_vykaz.h"
#include "statements/forms/fmdppo1.h"
#include "statements/income_tax_basis.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

FmVykazy::FmVykazy(Station& station)
    : ReportDialog(station), choice_(StatementChoice::proposed(kh)),
      has_previous_year_(!kh.dod()[DOD::DCKNIHAS].trimmed().isEmpty()) {
    const Firm& firm = kh.firm();
    // A disabled box keeps its value in choice_; switching to cash flow does not clear the
    // centres.
    const auto with_centres = [this, cfstr = firm.cfstr] { return cfstr && choice_.sestava != Sestava::CF; };
    // Has to agree with the condition in zobraz(), which resets the choice where these options are
    // not available.
    const auto takes_previous_year = [this] {
        return has_previous_year_ && (choice_.is_profit_and_loss() || choice_.is_balance_sheet());
    };
    const auto takes_jobs = [this, cfzak = firm.cfzak] {
        return cfzak && (choice_.is_profit_and_loss() || choice_.sestava == Sestava::DP);
    };
    add({
        options("Tvar sestavy:", &choice_.sestava,
                {{"VÝSLED. v plném rozsahu", Sestava::VP},
                 {"VÝSLED. ve zkrác.rozsahu", Sestava::VZ},
                 {"ROZVAHA v plném rozsahu", Sestava::RP},
                 {"ROZVAHA ve zkrác.rozsahu", Sestava::RZ},
                 {"CASH FLOW", Sestava::CF},
                 {"Podklad pro DP PO", Sestava::DP}})
            .named("sestava")
            .on_change([this] { zobraz(); }),
        conditions({
            from_to(period("Období:", &choice_.periods.from)
                        .bounds(firm.urok1, firm.urok2)
                        .named("obdobi1")
                        .enabled_when([this] { return !choice_.is_balance_sheet(); }),
                    period({}, &choice_.periods.to).bounds(firm.urok1, firm.urok2).named("obdobi2")),
            from_to(
                centre("Za střediska:", &choice_.centres.from).nevalidovat().named("cstr1").enabled_when(with_centres),
                centre({}, &choice_.centres.to).nevalidovat().named("cstr2").enabled_when(with_centres)),
            job("Za zakázky:", &choice_.job_mask).takes_masks().named("czak").enabled_when(takes_jobs),
        }),
        row({options("Údaje z min.roku:", &choice_.roky,
                     {{"Žádné", MinulyRok::Zadne},
                      {"Ke konci roku", MinulyRok::KeKonciRoku, {}, takes_previous_year},
                      {"Za stejné období", MinulyRok::ZaStejneObdobi, {}, takes_previous_year}})
                 .named("roky"),
             options("Částky:", &choice_.castky,
                     {{"V korunách", Castky::VKorunach},
                      {"V tisících", Castky::VTisicich},
                      {"Tis. - zaokr.", Castky::TisZaokr}})
                 .named("castky")}),
        check_box("Anglicky", &choice_.anglicky).named("anglicky"),
        check_box("Netisknout na výkaz datum a čas", &choice_.bez_data).named("bez_data"),
        check_box("Netisknout nulové řádky", &choice_.bez_nul).named("bez_nul"),
        date("Sestaveno dne:", &choice_.d_sestaveno).named("d_sestaveno"),
        print_bar(),
    });
    // The proposed choice may already be a balance sheet or a form without previous-year figures,
    // so it goes through the same corrections as a change made by the user.
    zobraz();
}

void FmVykazy::zobraz() {
    // A balance sheet starts with the firm's first period. With a urok1 of 202401, a range of
    // 202404 to 202406 becomes 202401 to 202406, and it stays so when the user returns to profit
    // and loss, since the earlier start is not remembered.
    if (choice_.is_balance_sheet())
        choice_.periods.from = kh.firm().urok1;
    const bool previous_offered =
        has_previous_year_ && choice_.sestava != Sestava::CF && choice_.sestava != Sestava::DP;
    if (!previous_offered)
        choice_.roky = MinulyRok::Zadne;
}

// An empty `soubor` means printing, any other value the file to export to.
bool FmVykazy::tiskni(const QString& soubor) {
    if (choice_.sestava == Sestava::DP) {
        // The stored differences are the starting values of the dialog. They are written back on
        // confirmation alone, but the worksheet is produced after either answer.
        DepreciationDifferences differences = stored_differences(kh);
        if (fmdppo1(kh, differences))
            store_differences(kh, differences);
        return tiskni_dp_po(kh, dp_po(kh, choice_, differences), choice_, soubor);
    }
    std::optional<ComputedStatement> statement = compute_statement(kh, choice_);
    if (!statement)
        return false;
    // An export takes the computed values and leaves before the correction grid, even in rounded
    // thousands.
    if (!soubor.isEmpty())
        return export_statement(kh, *statement, soubor);
    if (choice_.castky != Castky::TisZaokr) {
        print_statement(kh, *statement, choice_);
        return true;
    }
    // The computed values stay the reference through every print, so that what is stored is always a difference
    // from the ledger.
    take_computed_copies(*statement);
    // Each confirmed grid gives one print and then opens again with the same statement; cancelling
    // ends the loop.
    while (ed_vykaz(kh, *statement))
        print_statement(kh, *statement, choice_);
    return true;
}

}
