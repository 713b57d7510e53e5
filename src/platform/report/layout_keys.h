/*
 * Ties keys of a layout file to the members they fill through pointers to members, so that one
 * loop can treat a whole table. The writer goes through each table here, so a new entry is written
 * out without further code there. The lists of names at the end go by position instead.
 */
#pragma once

#include "platform/report/layout.h"

/// The keys of a layout file that stand for one member each, for its reader and its writer alike.
namespace vorn::reports::keys {

template <class Owner, class T>
struct Key {
    const char* name;
    T Owner::*member;
};

inline constexpr Key<Item, QString> item_texts[] = {
    {"text", &Item::text},   {"value", &Item::value}, {"picture", &Item::picture},     {"label", &Item::label},
    {"image", &Item::image}, {"when", &Item::when},   {"bold_when", &Item::bold_when}, {"border", &Item::border}};
inline constexpr Key<Item, bool> item_flags[] = {{"rule", &Item::rule},   {"shade", &Item::shade},
                                                 {"muted", &Item::muted}, {"wrap", &Item::wrap},
                                                 {"once", &Item::once},   {"blank_zero", &Item::blank_zero}};
inline constexpr Key<Font, bool> font_flags[] = {{"bold", &Font::bold}, {"italic", &Font::italic}};
inline constexpr Key<Band, bool> band_flags[] = {{"keep", &Band::keep}, {"new_page", &Band::new_page}};
inline constexpr Key<Group, QString> group_texts[] = {{"by", &Group::by}, {"when", &Group::when}};
inline constexpr Key<Group, bool> group_flags[] = {{"new_page", &Group::new_page}, {"document", &Group::document}};
inline constexpr Key<Layout, QString> layout_texts[] = {{"title", &Layout::title}, {"selection", &Layout::selection}};
// The summary has no entry: it is read as a footer once the groups are known, and written by a
// line of its own.
inline constexpr Key<Layout, Section> sections[] = {
    {"page_head", &Layout::page_head}, {"head", &Layout::head},   {"column_heads", &Layout::column_heads},
    {"detail", &Layout::detail},       {"empty", &Layout::empty}, {"foot", &Layout::foot},
    {"page_foot", &Layout::page_foot}};

// In the order of their enumerations.
inline constexpr const char* alignments[] = {"auto", "left", "center", "right"};
// The writer takes the enumeration's number as the index, so a new face needs its name at the same
// position.
inline constexpr const char* typefaces[] = {"sans", "serif", "mono"};

}
