#pragma once

#include "platform/report/layout.h"

namespace vorn::reports {

/// A layout being changed in the designer: what is selected, the changes, and their undoing.
class LayoutEditor {
public:
    /// A band by its section's place in Layout::sections and its own within the section.
    struct BandAddress {
        int section = 0;
        int band = 0;
        bool operator==(const BandAddress&) const = default;
    };

    explicit LayoutEditor(Layout layout);

    const Layout& layout() const { return state_.layout; }
    std::vector<std::pair<QString, Section*>> sections() { return state_.layout.sections(); }
    bool is_changed() const { return state_.layout != saved_; }
    void save(const QString& path);

    /// Items are selected within one band. In a section without bands, band 0 is the one that would be added.
    void select(BandAddress band, std::vector<int> items = {});
    BandAddress address() const { return state_.address; }
    const std::vector<int>& selection() const { return state_.items; }
    /// Null when there is none.
    const Band* band();
    const Item* item();

    // Changes that follow each other under one `step` name, such as the moves of one drag, are undone together.
    void change_items(const std::function<void(Item&)>& change, const QString& step = {});
    void change_band(const std::function<void(Band&)>& change, const QString& step = {});
    void change_layout(const std::function<void(Layout&)>& change, const QString& step = {});
    /// Moves the selected items as one, as far as the page lets them.
    void move_items(QPointF by, const QString& step = {});
    void move_items_to(BandAddress target, QPointF by, const QString& step = {});
    /// Puts the item at the first free spot of the selected band.
    void add_item(Item item);
    void add_image(const QString& name, const QByteArray& bytes);
    void duplicate_items();
    void remove_items();
    void add_band();
    void remove_band();

    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    void undo() { travel(undo_, redo_); }
    void redo() { travel(redo_, undo_); }

    /// Called after each change of the layout or the selection.
    std::function<void()> on_change = [] {};

private:
    struct State {
        Layout layout;
        BandAddress address;
        std::vector<int> items;
    };

    Section& section() { return *sections()[state_.address.section].second; }
    /// The selected band, made if its section has none.
    Band& own_band();
    void edit(const QString& step, const std::function<void()>& change);
    std::vector<Item> take_selected();
    void append_selected(std::vector<Item> items, QPointF by);
    void shift_selected(QPointF by);
    void keep_selected_inside();
    void travel(std::vector<State>& from, std::vector<State>& to);

    State state_;
    Layout saved_;
    std::vector<State> undo_, redo_;
    QString last_step_;
};

}
