/*
 * Gives each command's icon name one constant, so that windows name a command and not a theme
 * string. A button can take a constant directly or let `for_caption` derive one from its text.
 * Both ways yield a plain C string that lives as long as the program and needs no freeing.
 */
#pragma once

#include <QIcon>

/// The pictures of the recurring commands, by their names in the Breeze theme.
namespace vorn::icons {

inline constexpr const char* ok = "dialog-ok";
inline constexpr const char* cancel = "dialog-cancel";
inline constexpr const char* close = "window-close";
inline constexpr const char* save = "document-save";
// No caption leads `for_caption` to this one, nor to `clear`, `select_all`, `select_none`,
// `previous`, `next`, `open`, `folder`, `help` or `firm`; buttons get these only by naming them.
inline constexpr const char* undo = "edit-undo";
inline constexpr const char* add = "list-add";
inline constexpr const char* edit = "document-edit";
inline constexpr const char* remove = "edit-delete";
inline constexpr const char* clear = "edit-clear-all";
inline constexpr const char* insert_row = "edit-table-insert-row-above";
inline constexpr const char* copy = "edit-copy";
inline constexpr const char* select_all = "edit-select-all";
inline constexpr const char* select_none = "edit-select-none";
inline constexpr const char* find = "edit-find";
inline constexpr const char* filter = "view-filter";
inline constexpr const char* details = "view-list-details";
inline constexpr const char* refresh = "view-refresh";
inline constexpr const char* previous = "go-previous";
inline constexpr const char* next = "go-next";
inline constexpr const char* print = "document-print";
inline constexpr const char* preview = "document-preview";
// `export` is a reserved word of C++ and cannot name a constant.
inline constexpr const char* export_file = "document-export";
inline constexpr const char* import_file = "document-import";
inline constexpr const char* open = "document-open";
inline constexpr const char* folder = "document-open-folder";
inline constexpr const char* mail = "mail-send";
inline constexpr const char* post = "view-financial-list";
inline constexpr const char* pair = "link";
inline constexpr const char* unpair = "remove-link";
inline constexpr const char* run = "media-playback-start";
inline constexpr const char* settings = "configure";
inline constexpr const char* information = "help-about";
inline constexpr const char* help = "help-contents";
inline constexpr const char* firm = "view-bank";

/// The picture that goes with a common button caption, or null.
const char* for_caption(const QString& caption);

}
