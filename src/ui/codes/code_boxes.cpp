/*
 * Checks codes typed into form boxes and opens a list to pick from. On leaving a box,
 * CodeBox::check asks the concrete box for a verdict and then keeps the code, blanks it or calls
 * pick, which takes a code from look_up. These ways end in prepocet, which runs the actions
 * attached by the form, so dependent fields follow the code. The partner box replaces check and
 * pick with its own, which can fall back to the number shown before.
 */
#include "ui/codes/code_boxes.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/chart_of_accounts.h"
#include "frame/kh.h"
#include "ui/codes/lookups.h"
#include "ui/codes/partner_editor.h"
#include "ui/icons.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace vorn {
namespace {

// A picked row with a blank key counts as nothing picked, so the typed code is left alone.
std::optional<Value> code_of(const std::optional<Row>& picked, const AnyField& key) {
    if (!picked || picked->value(key).is_blank())
        return {};
    return picked->value(key);
}

}

CodeBox::CodeBox(QString caption, Binding binding, EntryKind kind, QString picture)
    : Box(std::move(caption), std::move(binding), kind, std::move(picture)) {
    pick_icon_ = icons::find;
}

// Returns true in every case, so a bad code does not hold the user in the box. The early returns
// also skip the settled actions.
bool CodeBox::check(Key) {
    if (nevalidovat_ || is_read_only() || (povol_nulu_ && value().is_blank()))
        return true;
    // Has to come before the verdict, which would look for a mask such as "50*" as if it were a
    // code.
    if (takes_masks_ && value().is_text() && (value().to_text().contains('*') || value().to_text().contains('?')))
        return true;
    // Only a leading space triggers this, but both ends are then trimmed: " AB " becomes "AB"
    // before the verdict sees it.
    if (value().is_text() && value().to_text().startsWith(' '))
        take(value().to_text().trimmed());
    switch (verdict()) {
    case CodeVerdict::LookUp:
        // pick runs the settled actions itself; going on to the end from here would run them
        // twice.
        pick();
        return true;
    case CodeVerdict::NotTaken:
        // An empty value converted to the type the box holds, so a number box still holds a
        // number.
        take(Value().converted(value().type()));
        break;
    case CodeVerdict::Accepted:
        break;
    }
    prepocet();
    return true;
}

void CodeBox::pick() {
    if (const auto code = look_up())
        take(*code);
    // Runs after a cancelled lookup too, with the code that stayed in the box.
    prepocet();
}

void CodeBox::prepocet() const {
    for (const Action& action : settled_)
        action();
}

Aucet::Aucet(QString caption, Binding binding)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Number, {}) {}

QString Aucet::nazev() const {
    return account_name(kh(), value().to_int());
}

// The picture depends on the firm's settings, so the constructor passes an empty one and it is
// filled in here.
void Aucet::prepare() {
    picture_ = account_picture(kh());
}

CodeVerdict Aucet::verdict() const {
    return check_account(kh(), value().to_int());
}

std::optional<Value> Aucet::look_up() {
    return code_of(hledau(kh(), value().to_int()), ANUCTY::AUCET);
}

Cstr::Cstr(QString caption, Binding binding)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Number, "999") {
    enabled_when([this] { return kh().firm().cfstr; });
}

QString Cstr::nazev() const {
    return centre_name(kh(), value().to_int());
}

// The account is read through its binding at each check, so a changed account takes effect the
// next time this box is checked.
CodeVerdict Cstr::verdict() const {
    return check_centre(kh(), value().to_int(), ucet());
}

std::optional<Value> Cstr::look_up() {
    return code_of(hledstr(kh(), value().to_int()), STR::SCIS);
}

Czak::Czak(QString caption, Binding binding)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Text, "!!!!!!!!!!") {
    enabled_when([this] { return kh().firm().cfzak; });
}

QString Czak::nazev() const {
    return job_name(kh(), value().to_text());
}

CodeVerdict Czak::verdict() const {
    return check_job(kh(), value().to_text(), ucet());
}

std::optional<Value> Czak::look_up() {
    return code_of(hledzak(kh(), value().to_text()), UZAKAZ::ZCIS);
}

Cfm::Cfm(QString caption, Binding binding)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Number, "9999999999") {}

std::optional<Row> Cfm::partner() const {
    return value().is_blank() ? std::nullopt : kh().table(AFM::table).find(AFM::FCIS, value());
}

bool Cfm::key_pressed(QKeyEvent& event) {
    const bool is_enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!is_enter || !event.modifiers().testFlag(Qt::ControlModifier) || is_read_only())
        return Box::key_pressed(event);
    // Ctrl+Enter is passed on as the F4 key that Box already answers, so both open the lookup in
    // the same way.
    QKeyEvent lookup_key(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    return Box::key_pressed(lookup_key);
}

bool Cfm::settle(Key key) {
    // Read before the base class settles the box, which may end the typing.
    const bool typed = is_typing();
    if (!DeclaredCodeBox::settle(key))
        return false;
    if (key == Key::Escape && typed)
        check(key);
    return true;
}

bool Cfm::check(Key) {
    const qint64 number = value().to_int64();
    if (number == 0 || nevalidovat_ || is_read_only())
        return true;
    // While this is set, show_value does not record the number as a known one. Otherwise an
    // undecided number could replace the one that keep_known goes back to.
    const QScopedValueRollback deciding(deciding_, true);
    // One match is taken at once, while several open a lookup limited to them. The box takes the
    // partner's FCIS, so a typed company number gives way to the partner's own number.
    const std::vector<Row> found = kh().table(AFM::table).rows(partners_numbered(number));
    if (found.empty())
        offer_new_partner(number);
    else if (const auto picked = found.size() == 1 ? found.front() : hledafm_among(kh(), partners_numbered(number)))
        take((*picked)[AFM::FCIS]);
    keep_known();
    prepocet();
    return true;
}

void Cfm::pick() {
    const QScopedValueRollback deciding(deciding_, true);
    if (const auto code = look_up())
        take(*code);
    keep_known();
    prepocet();
}

void Cfm::show_value() {
    DeclaredCodeBox::show_value();
    if (!is_typing() && !deciding_)
        shown_number_ = value();
}

// Undoes a number that has no partner: if the box showed 17 and the user declines to add 500, it
// goes back to 17. A zero is left as it is, and so is the typed number when no earlier one was
// shown.
void Cfm::keep_known() {
    if (!nevalidovat_ && shown_number_ && value() != *shown_number_ && value().to_int64() != 0 && !partner())
        take(*shown_number_);
}

std::optional<Value> Cfm::look_up() {
    return code_of(hledafm(kh(), value().to_int64()), AFM::FCIS);
}

// The outcome is not returned; keep_known finds it out by looking the number up.
void Cfm::offer_new_partner(qint64 number) {
    // A number below this limit is also passed on as the company number, and the limit ensures
    // that it fits an int: 12345678 is passed, 1234567890 gives 0.
    constexpr qint64 company_numbers_end = 99'999'999;
    if (kh().ask(kh().tx("Zavést nového partnera pod číslem") + " " + QString::number(number) + " " +
                     kh().tx("do adresáře ?"),
                 true))
        add_partner(kh(), number, number < company_numbers_end ? int(number) : 0);
}

Mena::Mena(QString caption, Binding binding)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Text, "!!!") {}

CodeVerdict Mena::verdict() const {
    return kh().table(MENY::table).find(MENY::MENA, value()) ? CodeVerdict::Accepted : CodeVerdict::LookUp;
}

std::optional<Value> Mena::look_up() {
    return code_of(hledmen(kh(), value().to_text()), MENY::MENA);
}

Druh::Druh(QString caption, Binding binding, KindList list, RowFilter filtr)
    : DeclaredCodeBox(std::move(caption), std::move(binding), EntryKind::Text, "!!"), list_(list),
      filtr_(std::move(filtr)) {}

// The check and the lookup get the same list and filter, so that they agree on which codes are
// allowed.
CodeVerdict Druh::verdict() const {
    return is_kind(kh(), list_, value().to_text(), filtr_) ? CodeVerdict::Accepted : CodeVerdict::LookUp;
}

std::optional<Value> Druh::look_up() {
    return code_of(hledruh(kh(), value().to_text(), list_, filtr_), kind_table(list_).code);
}

// The box is created with new and no pointer to it is kept here, so the receiver of the reference
// has to see to its lifetime. The same holds for the other functions below that make a box.
Aucet& account(QString caption, Binding binding) {
    return *new Aucet(std::move(caption), std::move(binding));
}

Cstr& centre(QString caption, Binding binding) {
    return *new Cstr(std::move(caption), std::move(binding));
}

Czak& job(QString caption, Binding binding) {
    return *new Czak(std::move(caption), std::move(binding));
}

Cfm& partner(QString caption, Binding binding) {
    return *new Cfm(std::move(caption), std::move(binding));
}

Mena& currency(QString caption, Binding binding) {
    return *new Mena(std::move(caption), std::move(binding));
}

// The result has at least the entry `first`, even with no currency registered; blank codes are
// left out.
Choices currency_choices(Kh& kh, const QString& first) {
    Choices currencies{{first, first}};
    for (const Row& currency : kh.table(MENY::table).rows({}, {MENY::MENA}))
        if (const QString code = currency[MENY::MENA].trimmed(); !code.isEmpty())
            currencies.emplace_back(code, code);
    return currencies;
}

Druh& kind_code(QString caption, Binding binding, KindList list, RowFilter filtr) {
    return *new Druh(std::move(caption), std::move(binding), list, std::move(filtr));
}

QString account_picture(Kh& kh) {
    return "@L " + kh.firm().cfpic;
}

}
