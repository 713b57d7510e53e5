/*
 * Offers a dialog that fills one `ReprintRequest` and hands it over for printing. The controls
 * write straight into the request through pointers, so there is no separate step that collects the
 * input.
 */
#include "cash/forms/batch_reprint_window.h"

#include "cash/batch_reprint.h"
#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "ui/forms.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// Copies of saved cash documents of one desk, chosen by their numbers, printed again in one run.
class FmopisyPd final : public ReportDialog {
public:
    // The desk is preselected before the controls are built, since the choice box is bound to
    // `request_.desk`.
    explicit FmopisyPd(Station& station) : ReportDialog(station) {
        const std::vector<Row> desks = kh.table(POKL::table).rows({}, {POKL::DRUPO});
        const QString main_desk = kh.dod()[DOD::DEF_PO];
        const bool has_main =
            std::ranges::any_of(desks, [&](const Row& desk) { return desk[POKL::DRUPO] == main_desk; });
        // The main desk of the firm is taken only when it is among the desks; otherwise the first
        // by code is taken, and with no desks at all the code stays empty.
        request_.desk = has_main ? main_desk : desks.empty() ? QString() : desks.front()[POKL::DRUPO];
        const auto is_list = [this] { return request_.choice == ReprintRequest::Choice::List; };
        const auto number_box = [](qint64* value, const char* name, Predicate enabled) -> Control& {
            return number({}, value, "999999").named(name).enabled_when(std::move(enabled));
        };
        // The list boxes and the interval boxes are enabled by opposite conditions, so only one
        // group takes input at a time. Both conditions read the current choice through `this`, and
        // `is_list` is captured by copy because the predicates are kept after the constructor
        // ends.
        const auto is_range = [is_list] { return !is_list(); };
        add({choice("Pokladna:", &request_.desk, choices_of(desks, POKL::DRUPO, POKL::NAZPO)).named("pokladna"),
             options("Pohyby:", &request_.direction, {"Vše", "Příjmy", "Výdaje"}).named("pohyby"),
             group("Opisy dokladů:", {options({}, &request_.choice, {"Seznam", "Interval"}).named("vyber"),
                                      row({number_box(&request_.numbers[0], "cislo1", is_list), label(","),
                                           number_box(&request_.numbers[1], "cislo2", is_list), label(","),
                                           number_box(&request_.numbers[2], "cislo3", is_list)}),
                                      row({number_box(&request_.from, "od", is_range), label("-"),
                                           number_box(&request_.to, "do", is_range)})}),
             print_bar_without_export()});
    }

private:
    // The argument is not used: what is printed depends on the request alone.
    bool tiskni(const QString&) override { return reprint_documents(kh, request_); }

    ReprintRequest request_;
};

}

void register_batch_reprint(FormRegister& forms) {
    forms.add<FmopisyPd>("FMOPISY_PD");
}

}
