#pragma once

#include <QColor>

class QWidget;

namespace vorn {

/// Gives the application its one look: style, colours, font and icons, and Czech texts in the toolkit's own dialogs.
/// Call it once, before any window is made.
void apply_style();

/// The width at which a window's title bar shows its whole caption beside the frame's buttons.
int title_width(const QWidget& window);

/// The colours that mean something.
namespace colours {

inline constexpr QRgb accent = 0xff2a6fc0;
inline constexpr QRgb window = 0xfff1f3f5;
inline constexpr QRgb panel = 0xfffafbfc;
inline constexpr QRgb desktop = 0xffc0c0c0;
inline constexpr QRgb outline = 0xffb4bbc3;
inline constexpr QRgb faint_outline = 0xffd5d9de;
inline constexpr QRgb read_only = 0xffe9ecef; ///< Behind a value that cannot be edited.
inline constexpr QRgb focused = 0xfffffdeb;   ///< Behind the value being edited.
inline constexpr QRgb text = 0xff1d2329;
inline constexpr QRgb muted_text = 0xff66707a;
inline constexpr QRgb disabled_text = 0xff8d959d;
inline constexpr QRgb warning_text = 0xffc0262d;

}

/// A box whose widget has this property, a QColor, is drawn on it: a value that asks to be looked at twice.
inline constexpr const char* box_background_property = "box_background";
}
