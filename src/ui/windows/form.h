#pragma once

#include "ui/controls/binding.h"
#include "ui/controls/control.h"

#include <QWidget>

namespace vorn {

class FocusKeeper;

/// What every window is: a declaration of controls, the focus that moves among them, and a data session.
///
/// After everything the user does, the form shows all bound values afresh and asks all conditions again, so a rule only
/// changes values and never redraws. A fault thrown from a rule or a button is logged and shown, and ends that action.
class Form : public QWidget {
public:
    ~Form() override;

    /// Declares the content, from top to bottom.
    void add(const Controls& controls);
    /// Names a record whose fields controls may be bound to by their bare constants.
    void bind_to(Cursor& cursor);
    void bind_to(Row& row);

    /// A key such as "F2" that acts anywhere in the form. The control that has the focus is left first.
    void on_key(const char* key, Action action);
    /// Makes the form a viewer: nothing can be changed and only buttons declared `for_viewers` work.
    void set_read_only(bool read_only = true);
    bool is_read_only() const { return read_only_; }
    /// Translates and sets the title. A work form gets its own from the form register.
    void set_caption(const QString& caption);

    /// Leaves the control that has the focus without moving on; false when its rule refuses.
    bool commit(Key key = Key::Command);
    /// Needed only after a change that came from outside the form.
    void refresh();
    /// Runs an action that a timer or a custom widget set off, as the form runs its own. False after a fault.
    bool perform(const Action& action);

    /// Closes the window, asking nothing.
    virtual void release() = 0;
    /// Closes the window as its close box does: `may_close` decides. True when it closed.
    bool request_close();
    bool is_released() const { return released_; }

    /// The control that has the focus, or null.
    Control* current() const;
    /// Every control, containers before their members.
    std::vector<Control*> controls() const;
    FocusKeeper& focus_keeper() const { return *focus_keeper_; }
    /// Finds the record of a bare field.
    Binding resolved(const Binding& binding) const;
    QString translated(const QString& text) const;

    Kh& kh;

protected:
    explicit Form(Kh& kh);

    /// Runs after the constructor; false abandons the form, having said why.
    virtual bool usefiles() { return true; }
    /// Runs once the window is on the screen.
    virtual void opened() {}
    /// Asked before the user closes the window; the place for "close without saving?".
    virtual bool may_close() { return true; }

    /// Builds the widgets and shows the values. False when `usefiles` refuses.
    bool load();
    /// Gives the first control the focus and calls `opened`.
    void begin();
    void mark_released();
    /// The width at which the title bar shows the whole caption.
    int title_width() const;

    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    class Root;

    std::unique_ptr<Root> root_;
    std::unique_ptr<FocusKeeper> focus_keeper_;
    std::vector<std::variant<Cursor*, Row*>> records_;
    bool read_only_ = false;
    bool loaded_ = false;
    bool refreshing_ = false;
    bool refresh_failed_ = false;
    bool released_ = false;
};

}
