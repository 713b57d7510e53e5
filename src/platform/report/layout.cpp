/*
 * Derives the sizes of lines, items and pages in millimetres from a layout's settings, and lists
 * its sections as pointers that the caller may write through.
 */
#include "platform/report/layout.h"

namespace vorn::reports {

double Font::line_height() const {
    // A point is 1/72 inch, so 8.5 points take 8.5 × 0.353 × 1.2, about 3.6 mm a line.
    constexpr double millimetres_per_point = 25.4 / 72;
    constexpr double leading = 1.2;
    return size * millimetres_per_point * leading;
}

QSizeF Item::padding() const {
    return border.contains('l') || border.contains('r') ? QSizeF(1.6, 1) : QSizeF(0.8, 0.35);
}

double Item::height_for(int lines) const {
    return 2 * padding().height() + lines * font.line_height() + (label.isEmpty() ? 0 : label_font.line_height());
}

QSizeF Layout::paper() const {
    const QSizeF upright = a5 ? QSizeF(148, 210) : QSizeF(210, 297);
    return landscape ? upright.transposed() : upright;
}

QSizeF Layout::panel() const {
    const QSizeF whole = paper();
    if (!twice)
        return whole;
    // A4 gives two panels of 148.5 × 210 side by side, or of 210 × 148.5 one above the other.
    return landscape ? QSizeF(whole.width() / 2, whole.height()) : QSizeF(whole.width(), whole.height() / 2);
}

// The pointers lead into this layout and its groups, so adding or removing a group invalidates
// them.
std::vector<std::pair<QString, Section*>> Layout::sections() {
    std::vector<std::pair<QString, Section*>> all{
        {"Záhlaví strany", &page_head}, {"Úvod", &head}, {"Nadpisy sloupců", &column_heads}};
    for (Group& group : groups) {
        all.emplace_back("Záhlaví skupiny " + group.by, &group.header);
        all.emplace_back("Pokračování skupiny " + group.by, &group.continued);
    }
    all.emplace_back("Položka", &detail);
    all.emplace_back("Bez položek", &empty);
    // Backwards, so that an inner group closes before the one around it.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        all.emplace_back("Zápatí skupiny " + group->by, &group->footer);
    all.insert(all.end(), {{"Součet", &summary}, {"Závěr", &foot}, {"Zápatí strany", &page_foot}});
    return all;
}

}
