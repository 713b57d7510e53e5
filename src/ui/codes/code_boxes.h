#pragma once

#include "ui/controls/box.h"
#include "ui/controls/choices.h"
#include "ui/logic/codes.h"

namespace vorn {

/// A box for a code from a list. On leaving it opens the list's lookup when the code is missing or not allowed; so do a
/// double click and F4. After a cancelled lookup the typed code stays, for the form's own check on saving.
class CodeBox : public Box {
protected:
    CodeBox(QString caption, Binding binding, EntryKind kind, QString picture);

    virtual CodeVerdict verdict() const = 0;
    /// The picked code, or nothing.
    virtual std::optional<Value> look_up() = 0;
    bool check(Key key) override;
    void pick() override;
    void prepocet() const;
    /// The account of the line; 0 without one.
    int ucet() const { return ucet_ ? ucet_->get().to_int() : 0; }

    bool povol_nulu_ = false;
    bool nevalidovat_ = false;
    bool takes_masks_ = false;
    std::optional<Binding> ucet_;
    std::vector<Action> settled_;
};

/// The options of every code box.
template <class Self>
class DeclaredCodeBox : public DeclaredBox<Self, CodeBox> {
public:
    /// Runs whenever the code was accepted or picked, to fill in what depends on it.
    Self& on_settled(Action prepocet) { return this->settled_.push_back(std::move(prepocet)), this->self(); }
    /// No check on leaving, as in the conditions of a report. The lookup still opens on request.
    Self& nevalidovat() { return this->nevalidovat_ = true, this->self(); }
    /// A text with "*" or "?" in it is a mask and is not checked; any other code is.
    Self& takes_masks() { return this->takes_masks_ = true, this->self(); }

protected:
    using DeclaredBox<Self, CodeBox>::DeclaredBox;
};

/// The box for an analytic account.
class Aucet final : public DeclaredCodeBox<Aucet> {
public:
    Aucet(QString caption, Binding binding);
    /// Accepts 0.
    Aucet& povol_nulu() { return povol_nulu_ = true, *this; }
    QString nazev() const;

private:
    void prepare() override;
    CodeVerdict verdict() const override;
    std::optional<Value> look_up() override;
};

/// The box for a cost centre; disabled when the firm uses none.
class Cstr final : public DeclaredCodeBox<Cstr> {
public:
    Cstr(QString caption, Binding binding);
    /// The account whose rules decide whether a centre is taken or needed: a variable, {cursor, FIELD} or a function.
    Cstr& for_account(Binding account) { return ucet_ = std::move(account), *this; }
    QString nazev() const;

private:
    CodeVerdict verdict() const override;
    std::optional<Value> look_up() override;
};

/// The box for a job; disabled when the firm uses none.
class Czak final : public DeclaredCodeBox<Czak> {
public:
    Czak(QString caption, Binding binding);
    Czak& for_account(Binding account) { return ucet_ = std::move(account), *this; }
    QString nazev() const;

private:
    CodeVerdict verdict() const override;
    std::optional<Value> look_up() override;
};

/// The box for a partner. It also takes a company number, and offers to add a partner that the address book lacks.
///
/// The window shows the partner of the number beside the box and stores both, so the two never part: Esc checks a
/// typed number as any other key does, and a number that the address book still lacks after the check or a lookup (a
/// new partner declined, the lookup left with Esc) gives way to the one the box showed before.
class Cfm final : public DeclaredCodeBox<Cfm> {
public:
    Cfm(QString caption, Binding binding);
    /// The AFM row of the number in the box.
    std::optional<Row> partner() const;
    bool key_pressed(QKeyEvent& event) override;

private:
    bool settle(Key key) override;
    bool check(Key key) override;
    void pick() override;
    void show_value() override;
    CodeVerdict verdict() const override { return CodeVerdict::Accepted; }
    std::optional<Value> look_up() override;
    void offer_new_partner(qint64 number);
    void keep_known();

    /// The number the box showed when nothing was being typed or decided.
    std::optional<Value> shown_number_;
    bool deciding_ = false;
};

/// The box for a currency.
class Mena final : public DeclaredCodeBox<Mena> {
public:
    Mena(QString caption, Binding binding);

private:
    CodeVerdict verdict() const override;
    std::optional<Value> look_up() override;
};

/// The box for a kind of invoice or of tax document.
class Druh final : public DeclaredCodeBox<Druh> {
public:
    Druh(QString caption, Binding binding, KindList list, RowFilter filtr);

private:
    CodeVerdict verdict() const override;
    std::optional<Value> look_up() override;

    KindList list_;
    RowFilter filtr_;
};

Aucet& account(QString caption, Binding binding);
Cstr& centre(QString caption, Binding binding);
Czak& job(QString caption, Binding binding);
Cfm& partner(QString caption, Binding binding);
Mena& currency(QString caption, Binding binding);
/// The registered currencies in code order, for a drop-down list, after an entry that stands for itself: the crown,
/// or none.
Choices currency_choices(Kh& kh, const QString& first);
Druh& kind_code(QString caption, Binding binding, KindList list, RowFilter filtr = {});
/// The movement code of a state-funded organisation's asset statement. It is not checked.
PlainBox& pap_pohyb(QString caption, Binding binding);

enum class CodeSet { CashDesks, BankAccounts };
/// A list of codes such as "01,03", changed only by ticking them in a picker.
PlainBox& tx_vycet(QString caption, Binding binding, CodeSet codes);

/// The picture of an analytic account, with leading zeros.
QString account_picture(Kh& kh);

}
