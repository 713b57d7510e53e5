/*
 * Ties a form's tree of controls to the records it shows and to the keeper of its focus. `load`
 * attaches the controls and lays them out once; `begin` starts the focus and then runs `opened`.
 * Actions go through `perform`, which guards them, refreshes the controls and lets the focus
 * settle. Once `released_` is set, a refresh does nothing and a request to close is answered yes
 * at once.
 */
#include "ui/windows/form.h"

#include "ui/style.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "ui/controls/containers.h"
#include "ui/controls/metrics.h"
#include "ui/guarded.h"
#include "ui/windows/focus_keeper.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QScopedValueRollback>

namespace vorn {
namespace {

// Depth first: a container comes before its own members, and these before its next sibling.
void collect(Control& control, std::vector<Control*>& found) {
    for (Control& member : control.members()) {
        found.push_back(&member);
        collect(member, found);
    }
}

const Schema& schema_of(const Cursor* cursor) {
    return *cursor->rows().schema();
}

const Schema& schema_of(const Row* row) {
    return *row->schema();
}

}

/// The stack that holds all of a form's controls.
class Form::Root final : public Declared<Root, Stack> {};

Form::Form(Kh& kh)
    : kh(kh), root_(std::make_unique<Root>()), focus_keeper_(std::make_unique<FocusKeeper>(*this, *root_)) {
    root_->belong_to(*this);
    setFocusPolicy(Qt::ClickFocus);
}

Form::~Form() {
    // The keeper refers to the root, so it goes first; from then on `current` answers null.
    released_ = true;
    focus_keeper_.reset();
    delete root_->widget();
}

void Form::add(const Controls& controls) {
    root_->add(controls);
}

void Form::bind_to(Cursor& cursor) {
    records_.emplace_back(&cursor);
}

void Form::bind_to(Row& row) {
    records_.emplace_back(&row);
}

Binding Form::resolved(const Binding& binding) const {
    if (!binding.needs_record())
        return binding;
    const QString& name = binding.column()->name;
    std::vector<Binding> found;
    for (const auto& record : records_)
        std::visit(
            [&](auto* source) {
                if (schema_of(source).has_field(name))
                    found.emplace_back(*source, name);
            },
            record);
    // Exactly one bound record must have the field: with two cursors that both have it, `found`
    // holds 2 and the binding is refused as ambiguous.
    if (found.size() != 1)
        throw Bug("Položka " + name + (found.empty() ? " neexistuje." : " není jednoznačná."));
    return found.front();
}

void Form::on_key(const char* key, Action action) {
    root_->on_key(key, std::move(action));
}

void Form::set_read_only(bool read_only) {
    read_only_ = read_only;
}

void Form::set_caption(const QString& caption) {
    setWindowTitle(translated(caption));
}

QString Form::translated(const QString& text) const {
    const QString bare = text.trimmed();
    // The colon stays out of the text looked up: "Name :" is looked up as "Name" and gets its
    // colon back. A single character is returned untranslated.
    if (bare.size() > 1 && bare.endsWith(u':'))
        return kh.tx(bare.chopped(1).trimmed()) + u':';
    return bare.size() > 1 ? kh.tx(bare) : bare;
}

bool Form::load() {
    if (loaded_)
        return true;
    // On false `loaded_` stays unset, so a later call tries again.
    if (!usefiles() || released_)
        return false;
    root_->attach(*this, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(metrics::form_margin, metrics::form_margin, metrics::form_margin, metrics::form_margin);
    layout->addWidget(root_->widget());
    root_->refresh();
    loaded_ = true;
    return true;
}

void Form::begin() {
    focus_keeper_->begin();
    perform([this] { opened(); });
}

void Form::refresh() {
    if (!loaded_ || released_ || refreshing_)
        return;
    {
        const QScopedValueRollback busy(refreshing_, true);
        root_->refresh();
    }
    // Runs after the flag is reset: moving the focus can run rules through `perform`, whose own
    // refresh would otherwise be skipped.
    focus_keeper_->keep();
}

// Answers for the action alone; the refresh follows even when the action failed.
bool Form::perform(const Action& action) {
    const bool done = guarded(kh, action, objectName());
    // A refresh that fails would fail again after every key, so it is shown once and afterwards only tried.
    try {
        refresh();
        refresh_failed_ = false;
    } catch (const std::exception& fault) {
        if (!std::exchange(refresh_failed_, true))
            kh.report_fault(fault, objectName());
    }
    return done;
}

bool Form::commit(Key key) {
    return focus_keeper_->commit(key);
}

bool Form::request_close() {
    if (released_)
        return true;
    // A refusal here does not stop the closing; `may_close` alone decides.
    commit(Key::Escape);
    perform([this] {
        if (may_close())
            release();
    });
    return released_;
}

void Form::mark_released() {
    released_ = true;
}

int Form::title_width() const {
    return vorn::title_width(*this);
}

void Form::closeEvent(QCloseEvent* event) {
    event->setAccepted(request_close());
}

Control* Form::current() const {
    return focus_keeper_ ? focus_keeper_->current() : nullptr;
}

std::vector<Control*> Form::controls() const {
    std::vector<Control*> found;
    collect(*root_, found);
    return found;
}

}
