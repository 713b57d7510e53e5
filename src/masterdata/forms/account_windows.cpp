/*
 * Builds the lists of synthetic and of analytic accounts, and the editor that each opens for its
 * chosen row. Both lists take their statement columns from statement_rows, and both editors derive
 * from AccountEditor, which seeks the account by the number given and holds the shared
 * StatementSettings. Those controls are bound to the form's cursor by field names put together
 * from a statement's letters and a digit, and the fields behind a flag accept input only for a
 * business firm with that flag on. A row picked in a statement's dialog also sets the debit or
 * credit side where side_of_picked_row gives one.
 */
#include "masterdata/forms/account_windows.h"

#include "dictionary/anucty.h"
#include "dictionary/syucty.h"
#include "frame/tiskw.h"
#include "masterdata/account_statement_rows.h"
#include "masterdata/forms/account_statement_dialogs.h"
#include "masterdata/income_tax_rows.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "posting/account_classes.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

// The dialogs are plugged into Kh from outside. A program without them breaks the invariant here,
// at the first use, and not when the account windows are registered.
AccountStatementDialogs& statement_dialogs(Kh& kh) {
    auto* dialogs = kh.plugged<AccountStatementDialogs>();
    invariant(dialogs, "Dialogy výkazů k účtu nejsou k dispozici.");
    return *dialogs;
}

constexpr QRgb flag_on = qRgb(192, 192, 255);

/// The five statements in which an account may have rows of its own, and the fields that each flag governs.
struct Statement {
    // The name of the flag's field. It is looked up by name in the synthetic as well as the
    // analytic accounts, so both tables need a field so called.
    const char* flag;
    const char* caption;
    const StatementTemplate& rows;
};
// The pick callbacks keep references to these constants, and row_box knows cash_flow by its
// address. They must therefore be handed on by reference and live as long as the program.
constexpr Statement profit_and_loss_full{"V1", "Výsledovka v plném rozsahu:", VR_V1};
constexpr Statement profit_and_loss_short{"V2", "Výsledovka ve zkráceném rozsahu:", VR_V2};
constexpr Statement balance_sheet_full{"R1", "Rozvaha v plném rozsahu:", VR_R1};
constexpr Statement balance_sheet_short{"R2", "Rozvaha ve zkráceném rozsahu:", VR_R2};
constexpr Statement cash_flow{"CF", "Cash Flow:", VR_CF};

/// The settings with which an account's balance goes to statement rows of its own, in place of those that its
/// synthetic account's range has. The synthetic and the analytic account editors share it; the analytic one adds how
/// the balance sheets sum its balance.
class StatementSettings {
public:
    // The form and the cursor are kept by reference and must outlive this object. The synthetic
    // account comes as a function because it is asked for only at a pick, when the editor is
    // complete.
    StatementSettings(Form& form, Cursor& account, std::function<int()> synthetic_account, bool is_analytic)
        : form_(form), account_(account), synthetic_account_(std::move(synthetic_account)), is_analytic_(is_analytic) {}

    // The controls' callbacks hold the address of this object, so it must not be moved or
    // destroyed while the form is in use. Each line of the matrix has as many cells as the heading
    // line, with gaps where a statement has nothing to offer.
    Control& panel() {
        const QString note = is_analytic_ ? "Je aktivní, pouze pokud je zatrženo."
                                          : "Je aktivní, pouze pokud je zatrženo. Nastavení u AU má pro tento "
                                            "nastavený analyt. účet přednost.";
        const QString balance = is_analytic_ ? "zůstatek - sečtený po..." : "zůstatek";
        std::vector<Controls> lines{
            {gap(), label("Řádek  M/D"), gap(), label(balance), gap(), label("KOREKCE"), gap()},
            {flag(profit_and_loss_full), row_box(profit_and_loss_full, "V1R"), sign(profit_and_loss_full, "V1Z")},
            {flag(profit_and_loss_short), row_box(profit_and_loss_short, "V2R"), sign(profit_and_loss_short, "V2Z")},
            balance_line(balance_sheet_full, "1"),
            balance_line(balance_sheet_short, "2"),
        };
        return group("Speciální nastavení výkazů:",
                     {
                         label("Speciální nastavení účtu, pokud nevyhovuje nastavení podle synt.účtů v programu."),
                         label(note),
                         matrix(lines),
                         cash_flow_lines(),
                         hint("Dvojklikem na čísle řádku se rozbalí výkaz pro výběr řádku."),
                     });
    }

private:
    bool is_on(const char* flag) const { return account_.row().value(flag).to_bool(); }
    bool is_business() const { return form_.kh.firm().utyp_org == OrganisationType::Business; }
    // The condition is worked out anew at each call, from the cursor's current row. It keeps only
    // the pointer to the flag's name, which must be a lasting string such as the literals above.
    Predicate governed_by(const char* flag) const {
        return [this, flag] { return is_business() && is_on(flag); };
    }

    // The box depends on the kind of firm alone. Were it governed by its own flag, a flag once off
    // could not be switched on again.
    Control& flag(const Statement& statement) {
        return check_box(statement.caption, {account_, statement.flag}).enabled_when([this] { return is_business(); });
    }

    // Rows of the cash flow have up to three digits, those of the other statements up to four.
    Control& row_box(const Statement& statement, const QString& field) {
        const QString picture = &statement == &cash_flow ? "999" : "9999";
        return number({}, {account_, field}, picture)
            .on_pick([this, &statement, field] { pick_row(statement, field); })
            .enabled_when(governed_by(statement.flag));
    }

    // The debit or credit side of the row beside it: "M", "D", or empty when none is set.
    Control& sign(const Statement& statement, const QString& field) {
        return choice({}, {account_, field}, {{" ", QString()}, {"M", QString("M")}, {"D", QString("D")}})
            .enabled_when(governed_by(statement.flag));
    }

    // The form's digit completes the field names: "1" gives R1R, R1Z, R1A, R1AZ, K1R and K1Z, all
    // governed by the flag R1.
    Controls balance_line(const Statement& statement, const QString& form) {
        Controls line{flag(statement), row_box(statement, ("R" + form + "R")), sign(statement, ("R" + form + "Z")),
                      row_box(statement, ("R" + form + "A"))};
        if (is_analytic_)
            line.push_back(choice({}, {account_, "R" + form + "AZ"}, {{"AU", 0}, {"zakázkách", 1}, {"spár.zn.", 2}})
                               .enabled_when(governed_by(statement.flag)));
        else
            line.push_back(gap());
        // The gap above holds the place of the analytic account's extra choice, so that the
        // correction row and its side stay under their heading for both kinds of account.
        line.push_back(row_box(statement, ("K" + form + "R")));
        line.push_back(sign(statement, ("K" + form + "Z")));
        return line;
    }

    // Each of the two lines has its own fields, CF1R, CF1Z, CF1S and CF1M for the first, yet the
    // one flag CF opens both.
    Control& cash_flow_lines() {
        const auto line = [this](const QString& caption, const QString& number) -> Controls {
            return {label(caption), row_box(cash_flow, ("CF" + number + "R")), sign(cash_flow, ("CF" + number + "Z")),
                    choice({}, {account_, "CF" + number + "S"},
                           {{" ", QString()}, {"P", QString("P")}, {"K", QString("K")}, {"R", QString("R")}})
                        .tip("Počátek, Konec, Rozdíl")
                        .enabled_when(governed_by(cash_flow.flag)),
                    check_box("mínus", {account_, "CF" + number + "M"}).enabled_when(governed_by(cash_flow.flag))};
        };
        return row({flag(cash_flow), matrix({{gap(), label("Řádek  M/D"), gap(), label("zůstatek"), label("Mínus.")},
                                             line("1.řádek:", "1"),
                                             line("2. řádek:", "2")})});
    }

    // Stores the row picked in the statement's dialog and then the side that belongs to it. A
    // dialog left without a pick changes neither.
    void pick_row(const Statement& statement, const QString& field) {
        if (form_.is_read_only())
            return;
        // A correction row is sought near the one that the field has; any other from the top.
        const bool is_correction = field.startsWith('K');
        const int start = is_correction ? account_.row().value(field).to_int() : 0;
        const auto picked = statement_dialogs(form_.kh).hl_vykaz(form_.kh, statement.rows, start);
        if (!picked)
            return;
        account_.set_value(field, *picked);
        // The side's field has Z in place of the final R. For R1R a pick of row 2999 puts "M" into
        // R1Z, and row 3000 puts "D". The cash-flow fields and R1A or R2A yield no side, so
        // nothing more is written for them.
        if (const auto side = side_of_picked_row(field, synthetic_account_(), *picked))
            account_.set_value(field.left(field.size() - 1) + 'Z', *side);
    }

    Form& form_;
    Cursor& account_;
    std::function<int()> synthetic_account_;
    bool is_analytic_;
};

/// A row-number column of a list, blue while its statement's flag is on.
GridColumn statement_row(const RowSet& accounts, const char* head, const char* field, const char* flag) {
    const auto picture = QString(field).startsWith("CF") ? "999" : "9999";
    const SchemaPointer& schema = accounts.schema();
    return column(head, schema->columns()[schema->index_of(field)], picture)
        .background(colours::grey)
        .background(flag_on, [flag](const Row& account) { return account.value(flag).to_bool(); });
}

GridColumns statement_rows(const RowSet& accounts) {
    GridColumns columns;
    // The correction columns K1R and K2R follow the flag of their balance sheet, as they do in
    // balance_line. Only the first entry spells out the tuple; the others take their type from it.
    for (const auto& [head, field, flag] : {std::tuple("Výsl.P", "V1R", "V1"),
                                            {"Výsl.Z", "V2R", "V2"},
                                            {"Rozv.P", "R1R", "R1"},
                                            {"Kor.P", "K1R", "R1"},
                                            {"Rozv.Z", "R2R", "R2"},
                                            {"Kor.Z", "K2R", "R2"},
                                            {"CF1", "CF1R", "CF"},
                                            {"CF2", "CF2R", "CF"}})
        columns.push_back(statement_row(accounts, head, field, flag));
    return columns;
}

/// The whole chart of accounts, each analytic account under the name of its synthetic one.
void print_chart(Kh& kh, std::vector<Row> analytic_accounts) {
    // The lookup divides the account by cfksu and drops the remainder: with cfksu 100, account
    // 34302 gets the name of synthetic account 343. Fmau1::synthetic_account divides in the same
    // way, and the two must agree.
    tiskw(kh, PrintJob("r0rozw", kh.table(ANUCTY::table).schema(), std::move(analytic_accounts))
                  .lookup("SYUCTY", kh.table(SYUCTY::table), "SUCET", "int(aucet / cfksu)"));
}

/// The list of synthetic accounts.
class Fmsu final : public CodeList {
public:
    explicit Fmsu(Station& station) : CodeList(station, SYUCTY::table, SYUCTY::SUCET, Right::Accounts) {
        using namespace SYUCTY;
        GridColumns columns{column("Č.účtu", SUCET, "@L 999").sorts(), column("Název účtu", SNAZEV).sorts().stretch(),
                            column("Střediska", SSTRED), column("Zakázky", SZAKAZ)};
        std::ranges::move(statement_rows(list.rows()), std::back_inserter(columns));
        // Printing from this list reads the analytic accounts straight from their table, so what
        // the list of synthetic ones shows has no effect on the paper.
        declare({
            .new_caption = "Číslo nového syntetického účtu",
            .picture = "@L 999",
            .delete_question = "Vymazat z tabulky účet ",
            .columns = std::move(columns),
            .print = [this] { print_chart(kh, kh.table(ANUCTY::table).rows()); },
        });
    }

private:
    // An empty list has no number to hand over, so no editor is opened.
    void vyber() override {
        show_list();
        if (list.has_row())
            frm_reg(kh, "FMSU1", list[SYUCTY::SUCET]);
    }
    void aktualizuj(const QString&) override { list.requery(); }
};

/// The list of analytic accounts.
class Fmau final : public CodeList {
public:
    explicit Fmau(Station& station) : CodeList(station, ANUCTY::table, ANUCTY::AUCET, Right::Accounts) {
        using namespace ANUCTY;
        // The firm's own picture sets the form of an analytic number, whereas a synthetic one has
        // a fixed three digits.
        const QString picture = "@L " + kh.firm().cfpic;
        GridColumns columns{column("Č.účtu", AUCET, picture).sorts(), column("Název účtu", ANAZEV).sorts().stretch()};
        std::ranges::move(statement_rows(list.rows()), std::back_inserter(columns));
        // Here the print keeps to the filter and the order that the list has at that moment.
        declare({
            .new_tip = "Nový analytický účet",
            .new_caption = "Číslo nového analytického účtu",
            .picture = picture,
            .delete_question = "Vymazat z tabulky účet ",
            .columns = std::move(columns),
            .print = [this] { print_chart(kh, list.rows().rows(list.filter(), list.order())); },
        });
    }

private:
    void vyber() override {
        show_list();
        if (list.has_row())
            frm_reg(kh, "FMAU1", list[ANUCTY::AUCET]);
    }
    void aktualizuj(const QString&) override { list.requery(); }
};

const SharedEditor synthetic_account_editor("synthetic_account");
const SharedEditor analytic_account_editor("analytic_account");

/// What the editors of both kinds of accounts have: the number, the names and the statement settings.
class AccountEditor : public FrmEditChild {
protected:
    // The settings get a function that calls the virtual synthetic_account later, since the
    // derived editor does not exist yet while this constructor runs. The seek is done here, so
    // derived constructors can already read the account when they build their controls.
    AccountEditor(Station& station, const SharedEditor& editor, const TableDeclaration& table, const AnyField& key,
                  const Value& number, bool is_analytic)
        : FrmEditChild(station, editor), account(edit(table)),
          settings_(
              *this, account, [this] { return synthetic_account(); }, is_analytic) {
        account.set_order({key});
        found_ = account.seek(key, number);
        // Without the right to accounts the editor still opens, for viewing; pick_row then returns
        // at once.
        set_read_only(!kh.rights().allows(Right::Accounts));
    }

    virtual int synthetic_account() const = 0;

    Controls names(const QString& number_caption, const AnyField& key, const QString& picture, const AnyField& czech,
                   const AnyField& german, const AnyField& english) {
        return {shown(number_caption, key, picture), text("Název účtu:", czech), text("Německy (Deutch):", german),
                text("Anglicky (English):", english)};
    }
    Control& statement_settings() { return settings_.panel(); }

    // Must stay declared before settings_, which is initialised with it; members are initialised
    // in the order of their declaration.
    Cursor& account;

private:
    // A constructor cannot refuse, so the outcome of its seek is kept in found_ and reported here.
    bool usefiles() override { return found_ || kh.refuse("Účet není v tabulce."); }

    bool found_ = false;
    StatementSettings settings_;
};

/// The editor of a synthetic account.
class Fmsu1 final : public AccountEditor {
public:
    Fmsu1(Station& station, const FormArguments& given)
        : AccountEditor(station, synthetic_account_editor, SYUCTY::table, SYUCTY::SUCET, given.argument, false) {
        using namespace SYUCTY;
        // The number and the names come first in both editors, and each then appends its own
        // controls before all are added together.
        Controls members = names("Číslo syntetického účtu:", SUCET, "@L 999", SNAZEV, SNAZEVN, SNAZEVA);
        members.insert(
            members.end(),
            {
                row({check_box("Účtovat na nákladová střediska", SSTRED), check_box("Účtovat na zakázky", SZAKAZ)}),
                group("Přetažení zůstatků roční závěrky:",
                      {
                          check_box("Přetáhnout zůstatky po střediscích", UZ_STR),
                          check_box("Přetáhnout zůstatky po zakázkách", UZ_ZAK),
                          row({check_box("Přetáhnout zůstatky podle spárovacích znaků", UZ_SPARZN),
                               check_box("jen nespárované spárovací znaky", UZ_NESPAR)}),
                      }),
                statement_settings(),
                save_buttons(),
            });
        add(members);
    }

private:
    int synthetic_account() const override { return account[SYUCTY::SUCET]; }
};

/// The editor of an analytic account.
class Fmau1 final : public AccountEditor {
public:
    Fmau1(Station& station, const FormArguments& given)
        : AccountEditor(station, analytic_account_editor, ANUCTY::table, ANUCTY::AUCET, given.argument, true) {
        using namespace ANUCTY;
        Choices tax_rows{{"Standardní nastavení", 0}};
        // The rows offered depend on the account's class and are fixed when the window is built.
        // Each choice stores the row's number; 0 stands for the standard setting.
        for (const IncomeTaxRow& tax_row : income_tax_rows(account_class()))
            tax_rows.push_back({QString::number(tax_row.number) + " " + tax_row.text, tax_row.number});
        Controls members = names("Číslo analytického účtu:", AUCET, "@L " + kh.firm().cfpic, ANAZEV, ANAZEVN, ANAZEVA);
        members.insert(
            members.end(),
            {
                number("Číslo účtu pro nadřízenou složku:", AUCETN, "@L 9999999"),
                statement_settings(),
                choice("Řádek DP-PO:", DPPO, tax_rows).tip("Podklad pro DP PO").enabled_when([this] {
                    // Asked through a lambda, because takes_tax_row is a member that needs this
                    // editor.
                    return takes_tax_row();
                }),
                save_buttons({button("PAP", [this] { statement_dialogs(kh).fmau_pap(kh, account, is_read_only()); })
                                  .named("pap")
                                  .tip("Doplňující inforrmace k pomocnému analytickému "
                                       "přehledu")
                                  .for_viewers()}),
            });
        add(members);
    }

private:
    int synthetic_account() const override { return account[ANUCTY::AUCET] / kh.firm().cfksu; }
    // The qualifier is needed: inside the class the plain name means this member, which takes no
    // arguments and hides the function of the namespace.
    int account_class() const { return vorn::account_class(kh.firm(), account[ANUCTY::AUCET]); }
    bool takes_tax_row() const { return is_result_class(account_class()); }

    // The choice of a tax row is disabled for accounts outside the result classes, so the user
    // could not clear a row still stored there; it is set to 0 on opening.
    void opened() override {
        // Only costs and revenues go to the income-tax basis.
        if (!takes_tax_row() && account[ANUCTY::DPPO] != 0)
            account.set(ANUCTY::DPPO, 0);
    }
};

}

// The lists open their editors through frm_reg by these names, so FMSU1 and FMAU1 must match the
// strings in the two vyber methods.
void register_account_forms(FormRegister& forms) {
    forms.add<Fmsu>("FMSU");
    forms.add<Fmsu1>("FMSU1");
    forms.add<Fmau>("FMAU");
    forms.add<Fmau1>("FMAU1");
}

}
