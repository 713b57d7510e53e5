/*
 * Changes a layout in the designer so that each change can be undone. Changes run as closures
 * inside `edit`, which copies the whole state first and keeps the copy if the layout came out
 * different. The selection is part of that state and returns with it. Bands and items are
 * addressed by index, so code that inserts or erases them adjusts the selection in the same step.
 */
#include "platform/report/layout_editor.h"

#include "platform/report/columns.h"
#include "platform/report/layout_files.h"

namespace vorn::reports {
namespace {

constexpr double smallest_side = 0.5;
constexpr double new_band_height = 6;

}

// `saved_` is copied after the columns are placed, so placing them does not count as a change.
// This relies on `state_` being declared first.
LayoutEditor::LayoutEditor(Layout layout) : state_{place_columns(std::move(layout), nullptr)}, saved_(state_.layout) {}

void LayoutEditor::save(const QString& path) {
    write_user_layout(state_.layout, path);
    saved_ = state_.layout;
    on_change();
}

void LayoutEditor::select(BandAddress band, std::vector<int> items) {
    // `take_selected` erases from the back and needs ascending indexes.
    std::ranges::sort(items);
    state_.address = band;
    state_.items = std::move(items);
    // A new selection ends the run of merged changes, even if the next one has the same step name.
    last_step_.clear();
    on_change();
}

const Band* LayoutEditor::band() {
    return section().empty() ? nullptr : &section()[state_.address.band];
}

const Item* LayoutEditor::item() {
    return state_.items.empty() ? nullptr : &band()->items[state_.items.front()];
}

// Call it within `edit`, since it may add a band, which undoing must take away again.
Band& LayoutEditor::own_band() {
    if (section().empty())
        section().push_back({.height = new_band_height, .place = state_.layout.name});
    return section()[state_.address.band];
}

void LayoutEditor::edit(const QString& step, const std::function<void()>& change) {
    State before = state_;
    change();
    if (state_.layout != before.layout) {
        // Three moves under one step name push only the state before the first, so one undo takes
        // back all three. An empty name never merges.
        if (step.isEmpty() || step != last_step_)
            undo_.push_back(std::move(before));
        redo_.clear();
        last_step_ = step;
    }
    on_change();
}

void LayoutEditor::travel(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty())
        return;
    // The current state goes to the other stack whole, so undo and redo mirror each other.
    to.push_back(std::exchange(state_, std::move(from.back())));
    from.pop_back();
    last_step_.clear();
    on_change();
}

/// Items stay on the page, and their band grows to hold them.
void LayoutEditor::keep_selected_inside() {
    const double width = state_.layout.width();
    for (const int index : state_.items) {
        QRectF& rect = own_band().items[index].rect;
        // The width is limited first, which keeps the upper bound for x below from going negative.
        // On a width of 186, an item 20 wide at x 180 moves to 166.
        rect.setSize({std::clamp(rect.width(), smallest_side, width), std::max(rect.height(), smallest_side)});
        rect.moveTo(std::clamp(rect.x(), 0.0, width - rect.width()), std::max(rect.y(), 0.0));
        own_band().height = std::max(own_band().height, rect.bottom());
    }
}

void LayoutEditor::change_items(const std::function<void(Item&)>& change, const QString& step) {
    edit(step, [&] {
        for (const int index : state_.items)
            change(own_band().items[index]);
        keep_selected_inside();
    });
}

void LayoutEditor::change_band(const std::function<void(Band&)>& change, const QString& step) {
    edit(step, [&] {
        Band& band = own_band();
        change(band);
        band.height = std::max(band.height, 0.0);
        for (const Item& item : band.items)
            band.height = std::max(band.height, item.rect.bottom());
    });
}

void LayoutEditor::change_layout(const std::function<void(Layout&)>& change, const QString& step) {
    edit(step, [&] {
        // Another paper or margin spreads the items over the new width, so that none falls off the page.
        const double old_width = state_.layout.width();
        change(state_.layout);
        // From upright to landscape A4 with margins of 12 the width goes from 186 to 273, so x 93
        // becomes 136.5. The factor applies to the items as `change` leaves them; heights stay.
        const double factor = state_.layout.width() / old_width;
        for (const auto& [caption, bands] : sections())
            for (Band& band : *bands)
                for (Item& item : band.items)
                    item.rect.setRect(item.rect.x() * factor, item.rect.y(), item.rect.width() * factor,
                                      item.rect.height());
    });
}

// Limits the step for the common bounds, not for each item, so the items keep their distances.
// With bounds from 10 to 100 on a width of 186, a step of 120 right becomes 86. Downwards there is
// no limit, because the band grows.
void LayoutEditor::shift_selected(QPointF by) {
    QRectF bounds;
    for (const int index : state_.items)
        bounds |= own_band().items[index].rect;
    by = {std::max(-bounds.left(), std::min(by.x(), state_.layout.width() - bounds.right())),
          std::max(by.y(), -bounds.top())};
    for (const int index : state_.items)
        own_band().items[index].rect.translate(by);
    keep_selected_inside();
}

void LayoutEditor::move_items(QPointF by, const QString& step) {
    edit(step, [&] { shift_selected(by); });
}

std::vector<Item> LayoutEditor::take_selected() {
    std::vector<Item> taken;
    // From the highest index down, so that erasing leaves the remaining indexes valid; inserting
    // at the front restores the order. The selection ends up empty.
    for (; !state_.items.empty(); state_.items.pop_back()) {
        std::vector<Item>& items = own_band().items;
        taken.insert(taken.begin(), items[state_.items.back()]);
        items.erase(items.begin() + state_.items.back());
    }
    return taken;
}

void LayoutEditor::append_selected(std::vector<Item> items, QPointF by) {
    state_.items.clear();
    for (Item& item : items) {
        // The index is taken before the item is added: in a band of five, the first one gets 5.
        state_.items.push_back(int(own_band().items.size()));
        own_band().items.push_back(std::move(item));
    }
    shift_selected(by);
}

void LayoutEditor::move_items_to(BandAddress target, QPointF by, const QString& step) {
    edit(step, [&] {
        // The items must be taken before the address changes, since `own_band` follows the
        // address.
        std::vector<Item> moved = take_selected();
        state_.address = target;
        append_selected(std::move(moved), by);
    });
}

void LayoutEditor::add_item(Item item) {
    edit({}, [&] {
        const Band& band = own_band();
        const auto covers = [&](const Item& other) {
            // Bare frames and rules do not count as covering, so an item may land within them.
            return !(other.text + other.value + other.image).isEmpty() && other.rect.intersects(item.rect);
        };
        item.place = state_.layout.name;
        item.rect.moveTo(0, 0);
        while (std::ranges::any_of(band.items, covers)) {
            item.rect.translate(1, 0);
            // Tries each millimetre along the top edge, then goes below the band's present height,
            // and `append_selected` makes the band grow. An item 40 wide on a width of 186 is
            // tried up to x 146.
            if (item.rect.right() > state_.layout.width())
                item.rect.moveTo(0, band.height);
        }
        append_selected({item}, {});
    });
}

void LayoutEditor::add_image(const QString& name, const QByteArray& bytes) {
    constexpr QRectF usual(0, 0, 40, 20);
    QString key = QString(name).remove('{');
    // A taken name gets underscores in front, so "logo" becomes "_logo" and the existing picture
    // stays.
    while (state_.layout.images.contains(key))
        key.prepend('_');
    add_item({.rect = usual, .image = key});
    // The bytes join the step that `add_item` recorded, whose copy holds neither item nor picture,
    // so one undo removes both. The second `on_change` reports the bytes, which the first came too
    // early for.
    state_.layout.images[key] = bytes;
    on_change();
}

void LayoutEditor::duplicate_items() {
    constexpr QPointF aside(2, 2);
    edit({}, [&] {
        std::vector<Item> copies;
        // Copied before `append_selected` clears the selection; the copies are then selected in
        // place of the originals.
        for (const int index : state_.items)
            copies.push_back(own_band().items[index]);
        append_selected(std::move(copies), aside);
    });
}

void LayoutEditor::remove_items() {
    edit({}, [&] { take_selected(); });
}

void LayoutEditor::add_band() {
    edit({}, [&] {
        // The new band goes after the selected one, or to place 0 in an empty section.
        state_.address.band += !section().empty();
        state_.items.clear();
        section().insert(section().begin() + state_.address.band,
                         {.height = new_band_height, .place = state_.layout.name});
    });
}

void LayoutEditor::remove_band() {
    if (!band())
        return;
    edit({}, [&] {
        section().erase(section().begin() + state_.address.band);
        // Selects the band before the removed one. After the first it stays at 0, which is also
        // the address that an empty section needs.
        state_.address.band = std::max(0, state_.address.band - 1);
        state_.items.clear();
    });
}

}
