/*
 * Refills a firm's profit and loss, balance sheet or cash flow table with its default rows.
 * nastav_vykaz runs the whole job: it asks the user, opens the target exclusively, builds the new
 * rows in memory and only then replaces the old ones. Profit and loss and balance sheet rows are
 * copied from a template table, while the cash flow comes from the two constant tables here. Both
 * sources give the same form of row: a row names the row it is added into, with one pair of target
 * and sign for a level.
 */
#include "statements/user_statements.h"

#include "dictionary/anucty.h"
#include "dictionary/vykazy.h"
#include "frame/kh.h"
#include "statements/statement_tables.h"

#include <array>

namespace vorn {
namespace {

using namespace VYKAZY;

// The position in the array is the row number, counted from 1: "P" is row 1 and "K" is row 36. The
// sums below refer to these numbers, so inserting or moving a row means renumbering them.
struct CashFlowRow {
    const char* mark;
    const char* text;
    bool underlined;
};

// clang-format off
constexpr std::array<CashFlowRow, 36> cash_flow_rows{{
    {"P", "Stav peněžních prostředků na začátku úč.období", true},
    {"Z", "Účetní zisk nebo ztráta před zdaněním", true},
    {"A1", "Úpravy o nepeněžní operace", true},
    {"A11", "Odpisy stálých aktiv(+), pohledávek, opravných pol.", true},
    {"A12", "Změna stavu opravných pol.,rezerv, přech.účtů", true},
    {"A13", "Zisk(-) / ztráta(+) z prodeje stálých aktiv", false},
    {"A14", "Výnosy z divident a podílů", false},
    {"A15", "Vyúčtované nákladové úroky", false},
    {"A*", "Čistý peněžní tok z provozní čin. před zdaněním", false},
    {"A2", "Změny pracovního kapitálu", false},
    {"A21", "Změna stavu pohledávek z provozní činnosti", false},
    {"A22", "Změna stavu krátkodobých záv. z provozní činnosti", true},
    {"A23", "Změna stavu zásob", true},
    {"A**", "Čistý peněžní tok z provozní činn. a mimoř. pol.", true},
    {"A3", "Výdaje plateb úroků s vyjímkou kapitalizovaných úroků", true},
    {"A4", "Přijaté úroky, s vyjímkou podn. jejichž činností je inv.č.", false},
    {"A5", "Zaplac. DP za běžnou činnost a doměrky daně za min.obd.", false},
    {"A6", "Příjmy a výdaje z mimořádné činnosti vč. DP z mimoř.č.", false},
    {"A***", "Čistý peněžní tok z provozní činnosti", false},
    {"B1", "Výdaje spojené s pořízením stálých aktiv", true},
    {"B2", "Příjmy z prodeje stálých aktiv", true},
    {"B3", "Půjčky a úvěry spřízněným osobám", true},
    {"B***", "Čistý peněžní tok vztahující se k investiční činnosti", false},
    {"C1", "Změna stavu dlouhodobých závazků", false},
    {"C2", "Dopady změn vlastního kapitálu na peněžní prostředky", false},
    {"C21", "Zvýšení peněž. prostředků zvýšením zákl.kap. a rez.f.", false},
    {"C22", "Vyplacení podílu na vlastním kapitálu společníkům", false},
    {"C23", "Peněž.dary a dotace do vl.kap. a dal. vklady peněž.pr.", true},
    {"C24", "Úhrada ztráty společníky (+)", true},
    {"C25", "Přímé platby na vrub fondů (-)", false},
    {"C26", "Vyplacené dividendy a podíly včetně srážkové daně (-)", false},
    {"C3", "Přijaté dividendy a podíly na zisku (+)", false},
    {"C***", "Čistý peněžní tok z finanční činnosti", false},
    {"F", "Čísté zvýšení / snížení peněžních prostředků", true},
    {"R", "Stav peněžních prostředků na konci období", true},
    {"K", "Rozdíl (kontrola)", false},
}};
// clang-format on

/// A source row of the cash flow summed into a target row at a level; a negative source is subtracted.
struct CashFlowSum {
    // From 1 to 7, because level - 1 is the index into the sum and sign fields.
    int level;
    int target;
    // Row numbers from 1 to 36. The minus only carries the sign of the addition, so 0 cannot be
    // used.
    std::vector<int> sources;
};

// The levels put the sums in order of dependence: row 8 is made from rows 15 and 16 on level 1
// before it goes into row 3 on level 2. A source holds one target per level, so row 4 can feed row
// 2 on level 1 and row 3 on level 2, but two targets on one level would overwrite each other. On
// level 6 row 34 is both target and source, which works when rows are added in ascending order, as
// 19, 23 and 33 come before 34.
const std::vector<CashFlowSum>& cash_flow_sums() {
    // Row 36 is the check, closing balance less opening balance less net change: with 100 at the
    // start, 20 gained and 120 at the end it gives 120 - 100 - 20 = 0.
    static const std::vector<CashFlowSum> sums{
        {1, 10, {11, 12, 13}},   {1, 2, {-6, -4}},
        {1, 8, {-15, -16}},      {1, 25, {26, 27, 28, 29, 30, 31}},
        {2, 3, {4, 5, 6, 7, 8}}, {2, 23, {20, 21, 22}},
        {2, 33, {24, 25, 32}},   {3, 9, {2, 3}},
        {4, 14, {9, 10}},        {5, 19, {14, 15, 16, 17, 18}},
        {6, 34, {19, 23, 33}},   {6, 36, {-1, -34, 35}},
    };
    return sums;
}

// Index 0 is level 1. One index is used for this array and the next, so the two must stay equally
// long and in the same order.
constexpr std::array sum_fields{S1, S2, S3, S4, S5, S6, S7};
constexpr std::array sign_fields{Z1, Z2, Z3, Z4, Z5, Z6, Z7};

struct Setting {
    const TableDeclaration& table;
    const char* question;
    bool yes_by_default;
};

// The cash flow is the one kind whose question has No as its default answer.
Setting setting_of(UserStatement statement) {
    switch (statement) {
    case UserStatement::ProfitAndLossA:
    case UserStatement::ProfitAndLossB:
        return {user_statement_table(statement), "Provést základní nastavení výsledovky ?", true};
    case UserStatement::BalanceSheetA:
    case UserStatement::BalanceSheetB:
        return {user_statement_table(statement), "Provést základní nastavení rozvahy ?", true};
    case UserStatement::CashFlowA:
    case UserStatement::CashFlowB:
        break;
    }
    return {user_statement_table(statement), "Provést základní nastavení CASH FLOW ?", false};
}

bool is_cash_flow(UserStatement statement) {
    return statement == UserStatement::CashFlowA || statement == UserStatement::CashFlowB;
}

bool is_balance_sheet(UserStatement statement) {
    return statement == UserStatement::BalanceSheetA || statement == UserStatement::BalanceSheetB;
}

}

// Cash flow B is what remains after the switch, so a new enumerator without a case would get its
// table, and nastav_vykaz would overwrite that one.
const TableDeclaration& user_statement_table(UserStatement statement) {
    switch (statement) {
    case UserStatement::ProfitAndLossA:
        return VYSL1::table;
    case UserStatement::ProfitAndLossB:
        return VYSL2::table;
    case UserStatement::BalanceSheetA:
        return ROZV1::table;
    case UserStatement::BalanceSheetB:
        return ROZV2::table;
    case UserStatement::CashFlowA:
        return CFLOW1::table;
    case UserStatement::CashFlowB:
        break;
    }
    return CFLOW2::table;
}

std::vector<Row> rows_from_template(Kh& kh, const RowSet& template_rows, const SchemaPointer& statement_columns) {
    std::vector<Row> rows;
    for (const Row& line : template_rows.rows({}, {VR::RADEK})) {
        // The row has the statement's columns, not the template's, so values are carried over
        // field by field and a template column not named here is dropped.
        Row row(statement_columns);
        row.set(RADEK, line[VR::RADEK]).set(OZN, line[VR::OZN]).set(TZ, line[VR::TZ]);
        row.set(NAZEV, kh.translator().jaz(line[VR::NAZEV], line[VR::NAZEVN], line[VR::NAZEVA]));
        // A template may lack this column; the field then keeps what a new row starts with.
        if (line.has_field("R0"))
            row.set_value(R0, line.value("R0"));
        // The template's fields are found by name, because these constants belong to the
        // statement. The first pass copies S1 and Z1, the last one S7 and Z7.
        for (std::size_t level = 0; level < sum_fields.size(); ++level)
            row.set_value(sum_fields[level], line.value(sum_fields[level].name))
                .set_value(sign_fields[level], line.value(sign_fields[level].name));
        rows.push_back(row);
    }
    return rows;
}

std::vector<Row> built_in_cash_flow(const SchemaPointer& statement_columns) {
    std::vector<Row> rows;
    int number = 0;
    for (const CashFlowRow& line : cash_flow_rows)
        rows.push_back(Row(statement_columns)
                           .set(RADEK, ++number)
                           .set(OZN, line.mark)
                           .set(NAZEV, line.text)
                           .set(TZ, line.underlined));
    // A sum is stored at its source, not at its target, and the rows must exist by now. For {1, 2,
    // {-6, -4}} the first source picks rows[5], which is row 6, and sets S1 to 2 and Z1 to "-".
    // The index is not checked.
    for (const CashFlowSum& sum : cash_flow_sums())
        for (const int source : sum.sources)
            rows[std::abs(source) - 1]
                .set(sum_fields[sum.level - 1], sum.target)
                .set(sign_fields[sum.level - 1], source < 0 ? "-" : "+");
    return rows;
}

// The first question, the opening of the tables and the building of the rows all come before
// replace_rows, so an early return leaves the statement's rows untouched. `form` has no effect on
// a cash flow.
bool nastav_vykaz(Kh& kh, UserStatement statement, TemplateForm form) {
    const Setting setting = setting_of(statement);
    if (!kh.ask(kh.tx(setting.question), setting.yes_by_default))
        return false;
    auto waiting = kh.prompts().progress(kh.tx("Moment, prosím..."));
    const QString alias = setting.table.alias;
    // Closes the statement on every way out, an exception included, so that it does not stay
    // locked for others. It is set up before the table is opened, so close is also called after a
    // failed opening, and a second time after the explicit close below.
    struct Closing {
        Kh& kh;
        QString alias;
        ~Closing() { kh.session().close(alias); }
    } closing{kh, alias};
    // Another window or station that has the statement open keeps it from being refilled under it.
    Table* rows = kh.use(alias, kh.station().path_of(setting.table), {.exclusive = true});
    if (!rows || !kh.use(ANUCTY::table))
        return false;
    std::vector<Row> filled;
    if (is_cash_flow(statement)) {
        filled = built_in_cash_flow(rows->schema());
    } else {
        const bool balance_sheet = is_balance_sheet(statement);
        const bool full = form == TemplateForm::Full;
        const TableDeclaration& mapping = balance_sheet ? VR_ROZVU::table : VR_VYSLU::table;
        // The kind picks the pair and the form picks one of the two, so a short balance sheet
        // starts from VR_R2.
        const TableDeclaration& template_table =
            (balance_sheet ? (full ? VR_R1 : VR_R2) : (full ? VR_V1 : VR_V2)).table;
        Table* template_rows = kh.use(template_table);
        if (!template_rows || !kh.use(mapping))
            return false;
        filled = rows_from_template(kh, *template_rows, rows->schema());
    }
    if (kh.ask(kh.tx("Nastavit TISKOPIS výkazu ?"), true))
        rows->replace_rows(filled);
    // Done before the message, which stays until the user answers it; the exclusive hold would
    // otherwise last as long.
    kh.session().close(alias);
    waiting.reset();
    kh.inform(kh.tx("Výkaz byl nastaven na výchozí hodnoty"));
    return true;
}

}
