/*
 * Collects what the user wants reprinted and hands it to reprint_routing_sheets(). The constructor
 * sets the side from the argument, proposes that side's period from the settings and offers only
 * the kinds of that side. All boxes write into the single choice_ member, and the chosen way
 * decides which of the three groups of boxes is enabled.
 */
#include "invoices/routing_reprint.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "invoices/forms/invoice_book_forms.h"
#include "posting/kinds.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// Prints the routing sheets of booked invoices again, with their posting as the journal holds it now.
class Fmpruvodky final : public FrmParent {
public:
    Fmpruvodky(Station& station, const FormArguments& arguments) : FrmParent(station) {
        // A short name for the member. Controls and functions built below keep referring to
        // choice_ itself, which lives as long as the window.
        RoutingReprint& wanted = choice_;
        wanted.side =
            arguments.argument.to_text() == invoice_side::received ? invoice_side::received : invoice_side::issued;
        // The settings hold a separate period for each side, so the side must be set before this
        // line.
        wanted.period = kh.dod()[wanted.side == invoice_side::received ? DOD::DOBDD : DOD::DOBDO];
        // The first entry carries an empty code instead of a kind and stands for all of them.
        Choices kinds{{"Všechny", QString()}};
        // Kinds are ordered by code and their names trimmed for display: code "01" with the name
        // "Zboží  " is offered as "01 - Zboží", while the value stays the bare code.
        for (const Row& kind :
             kh.table(DRUFAKT::table)
                 .rows([&](const Row& kind) { return kind[DRUFAKT::SMEFA] == wanted.side; }, {DRUFAKT::DRUFA}))
            kinds.push_back({kind[DRUFAKT::DRUFA] + " - " + kind[DRUFAKT::NAZFA].trimmed(), kind[DRUFAKT::DRUFA]});
        // Makes a test for one way. The way is captured by value and the choice by reference, so
        // each test sees the option selected at the moment it is asked.
        const auto way_is = [&wanted](RoutingReprint::Way way) { return [&wanted, way] { return wanted.way == way; }; };
        add({
            choice("Druh faktur:", &wanted.kind, kinds).named("druh"),
            row({options("Opisy dokladů:", &wanted.way,
                         {{"Seznam", RoutingReprint::Way::List},
                          {"Interval", RoutingReprint::Way::Interval},
                          {"Za období", RoutingReprint::Way::Period}})
                     .named("zpusob"),
                 stack({
                     row({number({}, &wanted.numbers[0], "999999").named("cislo1"), label(","),
                          number({}, &wanted.numbers[1], "999999").named("cislo2"), label(","),
                          number({}, &wanted.numbers[2], "999999").named("cislo3")})
                         .enabled_when(way_is(RoutingReprint::Way::List)),
                     row({number({}, &wanted.from, "999999").named("od"), label("-"),
                          number({}, &wanted.to, "999999").named("do")})
                         .enabled_when(way_is(RoutingReprint::Way::Interval)),
                     period({}, &wanted.period).named("obdobi").enabled_when(way_is(RoutingReprint::Way::Period)),
                 })}),
            cnt_tisk([this] { reprint_routing_sheets(kh, choice_); }),
        });
    }

private:
    RoutingReprint choice_;
};

}

void register_routing_reprint(FormRegister& forms) {
    forms.add<Fmpruvodky>("FMPRUVODKY");
}

}
