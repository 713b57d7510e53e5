/*
 * Arranges controls in stacks, framed groups, rows, grids and tabbed pages, and turns those pages.
 * Each `build` makes a panel and places the members' widgets and labels in it; a stack also
 * collects the labels, so that an outer stack can line them up with its own. What depends on
 * members being visible or enabled, namely the spare height and the state of the tabs, is redone
 * by `show_value`. A page turned by the user must first pass the form's `commit`, while `activate`
 * goes straight to `reveal`.
 */
#include "ui/controls/containers.h"

#include "ui/controls/metrics.h"
#include "ui/windows/focus_keeper.h"
#include "ui/windows/form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace vorn {
namespace {

QGridLayout* grid_layout(QWidget& widget) {
    auto* layout = new QGridLayout(&widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(0); // A label brings its own, so that a column of empty ones takes no room.
    layout->setVerticalSpacing(metrics::line_spacing);
    return layout;
}

void set_margins(QWidget& widget, int margin) {
    widget.layout()->setContentsMargins(margin, margin, margin, margin);
}

/// Containers fill their cell; a box keeps its own width.
Qt::Alignment alignment_of(const Control& control) {
    // Without an alignment Qt stretches the widget over its cell, while AlignLeft holds it to its
    // own width. A control that has members but takes the focus itself counts as a box here.
    const bool fills = control.grows(Qt::Horizontal) || (!control.takes_focus() && !control.members().empty());
    return fills ? Qt::Alignment() : Qt::AlignLeft;
}

/// Puts a control into two neighbouring cells, the first for its label, and gives that label.
QLabel* place(QGridLayout& layout, Control& control, int line, int column) {
    QLabel* label = control.label_widget();
    if (label) {
        label->setContentsMargins(0, 0, metrics::label_spacing, 0);
        layout.addWidget(label, line, column, Qt::AlignTop);
    }
    // A control without a label starts in the label's cell and spans both, so it can use the whole
    // width.
    layout.addWidget(control.widget(), line, label ? column + 1 : column, 1, label ? 1 : 2, alignment_of(control));
    return label;
}

// Labels wider than the limit neither set the common width nor receive it. With a limit of 230 and
// widths of 80, 140 and 300, the first two become 140 and the third stays as it is. Empty labels
// are left alone, so that they take no room.
void make_equally_wide(const std::vector<QLabel*>& labels, int limit) {
    int widest = 0;
    for (const QLabel* label : labels)
        if (const int width = label->sizeHint().width(); width <= limit)
            widest = std::max(widest, width);
    for (QLabel* label : labels)
        if (label->sizeHint().width() <= widest && !label->text().isEmpty())
            label->setMinimumWidth(widest);
}

/// Drop-down lists directly below each other look ragged unless they are equally wide.
void even_out_lists(const Controls& members) {
    std::vector<QWidget*> run;
    int widest = 0;
    for (const Control& member : members) {
        if (!qobject_cast<QComboBox*>(member.widget())) {
            run.clear();
            widest = 0;
            continue;
        }
        run.push_back(member.widget());
        widest = std::max(widest, member.widget()->sizeHint().width());
        // Every list that joins the run renews the width of all: after 90 and 120 both get 120,
        // and a third of 100 gets 120 too. A list on its own keeps its natural width.
        for (QWidget* list : run.size() > 1 ? run : std::vector<QWidget*>())
            list->setMinimumWidth(widest);
    }
}

bool is_button_bar(const Control& control) {
    const auto* line = dynamic_cast<const FormRow*>(&control);
    return line && line->is_button_bar();
}

template <class Lines>
Controls flattened(const Lines& lines) {
    Controls all;
    for (const Controls& line : lines)
        all.insert(all.end(), line.begin(), line.end());
    return all;
}

}

void Stack::add(const Controls& controls) {
    for (Control& control : controls)
        add_member(control);
}

QWidget* Stack::build() {
    auto* panel = new QWidget;
    lay_out(*panel);
    return panel;
}

// Leaves in `lines_` the grid line of each member, in the order of `members()`, which
// `share_spare_height` relies on.
void Stack::lay_out(QWidget& widget) {
    QGridLayout* layout = grid_layout(widget);
    layout_ = layout;
    layout->setColumnStretch(1, 1);
    // Spare height that no shown member wants goes above a closing button bar, or else to the end.
    int line = 0;
    spare_line_ = -1;
    for (Control& member : members()) {
        if (is_button_bar(member) && &member == &members().back().get())
            spare_line_ = line++;
        if (QLabel* label = place(*layout, member, line, 0))
            labels_.push_back(label);
        lines_.push_back(line++);
    }
    if (spare_line_ < 0)
        spare_line_ = line;
    share_spare_height();
    // This has to follow the loop, because the labels of nested stacks are collected when their
    // own widgets are laid out.
    align_labels();
    even_out_lists(members());
}

void Stack::show_value() {
    share_spare_height();
}

/// A hidden member that would grow leaves the spare height to the others, so that it leaves no hole.
void Stack::share_spare_height() {
    if (!layout_)
        return;
    bool spare_taken = false;
    const auto stretch = [this](int line, bool grows) {
        // Setting a stretch makes Qt lay the grid out again, so it is done only where the value
        // changes.
        if (layout_->rowStretch(line) != int(grows))
            layout_->setRowStretch(line, grows);
    };
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Control& member = members()[index];
        const bool grows = member.grows(Qt::Vertical) && member.is_visible();
        stretch(lines_[index], grows);
        spare_taken |= grows;
    }
    // The spare line stretches just when no visible member does; otherwise it would take a share
    // of their height.
    stretch(spare_line_, !spare_taken);
}

void Stack::align_labels() {
    // Groups line up with each other, unless a long label would push the boxes of all far to the right.
    constexpr int widest_shared_label = 230;
    std::vector<QLabel*> of_groups;
    for (Control& member : members()) {
        const auto* inner = dynamic_cast<const Stack*>(&member);
        if (!inner)
            continue;
        // The labels of a plain nested stack join this stack's own list, where the next stack
        // outwards finds them in turn. Those of framed groups are kept apart, since a frame shifts
        // its boxes and they can line up only with each other.
        auto& joined = dynamic_cast<const FormGroup*>(inner) ? of_groups : labels_;
        joined.insert(joined.end(), inner->labels_.begin(), inner->labels_.end());
    }
    make_equally_wide(labels_, QWIDGETSIZE_MAX);
    make_equally_wide(of_groups, widest_shared_label);
}

FormGroup::FormGroup(QString title, Controls members) : Declared(std::move(title), std::move(members)) {
    self_captioned_ = true;
}

QWidget* FormGroup::build() {
    auto* frame = new QGroupBox;
    lay_out(*frame);
    // The margins must be set after `lay_out`, whose new grid starts with none.
    set_margins(*frame, metrics::frame_margin);
    return frame;
}

void FormGroup::show_caption(const QString& translated) {
    static_cast<QGroupBox*>(widget())->setTitle(QString(translated).replace("&", "&&"));
}

QLabel* FormRow::label_widget() {
    if (!caption().isEmpty())
        return make_label();
    // A line without a caption lends out its first member's label, so that it stands in the label
    // column of the surrounding stack. `build` leaves that label out for the same reason.
    return kind_ == Kind::Line && !members().empty() ? members().front().get().label_widget() : nullptr;
}

QWidget* FormRow::build() {
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, is_button_bar() ? metrics::line_spacing : 0, 0, 0);
    layout->setSpacing(is_tight_ ? 1 : kind_ == Kind::Columns ? 2 * metrics::frame_margin : metrics::item_spacing);
    // Whether a member takes the spare width decides where the empty stretch goes. If none does, a
    // button bar gets it in front, which pushes the buttons to the right, and a line gets it at
    // the end, which keeps its boxes at the left.
    const bool member_grows =
        std::ranges::any_of(members(), [](const Control& member) { return member.grows(Qt::Horizontal); });
    if (is_button_bar() && !member_grows)
        layout->addStretch();
    for (Control& member : members()) {
        const bool is_first = &member == &members().front().get();
        QLabel* label = is_first && kind_ == Kind::Line && caption().isEmpty() ? nullptr : member.label_widget();
        if (label) {
            label->setIndent(is_first ? 0 : metrics::item_spacing);
            layout->addWidget(label, 0, kind_ == Kind::Columns ? Qt::AlignTop : Qt::Alignment());
        }
        // Columns share the width equally when none of them grows; otherwise the growing ones take
        // what is spare.
        const bool stretches = member.grows(Qt::Horizontal) || (kind_ == Kind::Columns && !member_grows);
        // A single control stays at the top beside a taller column.
        const bool at_top = kind_ == Kind::Columns && member.members().empty() && !member.grows(Qt::Vertical);
        layout->addWidget(member.widget(), stretches, at_top ? Qt::AlignTop | alignment_of(member) : Qt::Alignment());
    }
    if (kind_ == Kind::Line && !member_grows)
        layout->addStretch();
    return panel;
}

// The base is initialised before `lines_`, so `flattened` still reads the full lines before they
// are moved.
FormMatrix::FormMatrix(std::vector<Controls> lines) : Declared({}, flattened(lines)), lines_(std::move(lines)) {}

QWidget* FormMatrix::build() {
    auto* panel = new QWidget;
    QGridLayout* layout = grid_layout(*panel);
    bool column_grows = false;
    for (int line = 0; line < int(lines_.size()); ++line) {
        int column = 0;
        for (Control& cell : lines_[line]) {
            // Each cell takes two columns, for label and box, with an empty one as a gap before
            // the next: the first cell has columns 0 and 1, the gap is 2, the second cell has 3
            // and 4.
            if (column)
                layout->setColumnMinimumWidth(column++, metrics::form_margin);
            place(*layout, cell, line, column);
            if (cell.grows(Qt::Horizontal) && cell.takes_focus()) {
                layout->setColumnStretch(column + 1, 1);
                column_grows = true;
            }
            column += 2;
        }
    }
    // The column count is one past the last column, so an empty column there takes the spare width
    // and the cells stay together at the left.
    if (!column_grows)
        layout->setColumnStretch(layout->columnCount(), 1);
    return panel;
}

FormPage::FormPage(QString caption, Controls members) : Declared(std::move(caption), std::move(members)) {
    self_captioned_ = true;
}

QWidget* FormPage::build() {
    QWidget* panel = Stack::build();
    // A page must belong to a FormPages by the time it is built, as the cast is not checked.
    if (static_cast<FormPages*>(container())->has_tabs())
        set_margins(*panel, metrics::form_margin);
    return panel;
}

void FormPage::activate() {
    auto& owner = *static_cast<FormPages*>(container());
    // The focus is examined before `reveal`, since hiding the old page can move it. It follows to
    // the new page only if it was on another page of the same set; a focus elsewhere in the form
    // stays where it is.
    const Control* focused = widget() ? form().current() : nullptr;
    const bool focus_goes_along = focused && owner.contains(*focused) && !contains(*focused);
    owner.reveal(*this);
    // The page's own hook may have placed the focus already.
    if (focus_goes_along && !has_focus())
        form().focus_keeper().place(*this);
}

bool FormPage::is_active() const {
    return static_cast<FormPages*>(container())->shows(*this);
}

FormPages::FormPages(std::vector<std::reference_wrapper<FormPage>> pages)
    : Declared({}, Controls(pages.begin(), pages.end())), pages_(std::move(pages)) {
    growth_ = Qt::Horizontal | Qt::Vertical;
}

QWidget* FormPages::build() {
    tabs_ = new QTabWidget;
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setUsesScrollButtons(false);
    tabs_->setDocumentMode(!has_tabs_);
    // The tabs start without text; `show_value` gives them their translated captions.
    for (FormPage& page : pages_)
        tabs_->addTab(page.widget(), {});
    tabs_->tabBar()->setVisible(has_tabs_);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The filter takes the mouse presses before the tab bar sees them, because the bar would turn
    // the page without asking the form.
    tabs_->tabBar()->installEventFilter(this);
    return tabs_;
}

void FormPages::show_value() {
    for (int index = 0; index < int(pages_.size()); ++index) {
        const FormPage& page = pages_[index];
        if (const QString caption = form().translated(page.caption()); tabs_->tabText(index) != caption)
            tabs_->setTabText(index, caption);
        if (tabs_->isTabEnabled(index) != page.is_enabled())
            tabs_->setTabEnabled(index, page.is_enabled());
        if (tabs_->isTabVisible(index) != page.is_visible())
            tabs_->setTabVisible(index, page.is_visible());
    }
    // Qt may pick another tab by itself when the current one is hidden or disabled above, so the
    // page in front is set after that.
    tabs_->setCurrentIndex(current_);
    // A page's `visible_when` is about its tab; only the page in front is on the screen.
    for (const FormPage& page : pages_)
        page.widget()->setVisible(shows(page));
}

// The member must be one of the pages. Before the widget is built only the index is remembered.
// Afterwards the page's hook runs when the page really changes, and not before it is in front.
void FormPages::reveal(Control& member) {
    Control::reveal(member);
    const auto found = std::ranges::find_if(pages_, [&](const FormPage& page) { return &page == &member; });
    const int index = int(found - pages_.begin());
    if (std::exchange(current_, index) == index || !tabs_)
        return;
    show_value();
    if (current().activated_)
        current().activated_();
}

void FormPages::turn(int direction) {
    const int count = int(pages_.size());
    for (int distance = 1; distance < count && has_tabs_; ++distance) {
        // Adding the count keeps the remainder from going negative: of four pages, one step back
        // from page 0 gives (0 - 1 + 4) % 4 = 3. Disabled and hidden pages are passed over, and
        // the loop ends before it comes back to the current one.
        const int index = (current_ + direction * distance + count) % count;
        if (pages_[index].get().is_enabled() && pages_[index].get().is_visible())
            return turn_by_user(index, Key::Command);
    }
}

void FormPages::turn_by_user(int index, Key key) {
    // The order matters: a click on the current tab or a disabled one must not commit what is
    // being typed. If the commit is refused, the page stays.
    if (index == current_ || !pages_[index].get().is_enabled() || !form().commit(key))
        return;
    perform([&] {
        reveal(pages_[index]);
        if (!current().has_focus())
            current().focus();
    });
}

bool FormPages::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (const int index = tabs_->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->pos()); index >= 0)
        turn_by_user(index, Key::Mouse);
    // The press is swallowed even if it hit no tab or the turn was refused, so that the tab bar
    // does not act on it.
    return true;
}

FormStack& stack(Controls members) {
    return *new FormStack(std::move(members));
}

FormGroup& group(QString title, Controls members) {
    return *new FormGroup(std::move(title), std::move(members));
}

FormRow& row(Controls members) {
    return *new FormRow(FormRow::Kind::Line, std::move(members));
}

FormRow& row(QString caption, Controls members) {
    return *new FormRow(FormRow::Kind::Line, std::move(members), std::move(caption));
}

FormRow& beside(Controls members) {
    return *new FormRow(FormRow::Kind::Columns, std::move(members));
}

FormRow& buttons(Controls members) {
    return *new FormRow(FormRow::Kind::ButtonBar, std::move(members));
}

FormMatrix& matrix(std::vector<Controls> lines) {
    return *new FormMatrix(std::move(lines));
}

FormPage& page(QString caption, Controls members) {
    return *new FormPage(std::move(caption), std::move(members));
}

FormPages& pages(std::vector<std::reference_wrapper<FormPage>> pages) {
    return *new FormPages(std::move(pages));
}

}
