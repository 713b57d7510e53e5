#pragma once

/// The distances that all forms share, in device-independent pixels.
namespace vorn::metrics {

inline constexpr int form_margin = 10;
inline constexpr int frame_margin = 8; ///< Inside a group or a page.
inline constexpr int line_spacing = 5;
inline constexpr int label_spacing = 8;
inline constexpr int item_spacing = 6;
inline constexpr int text_margin = 2; ///< Inside a box.
inline constexpr int line_height = 24;
inline constexpr int button_height = 28;

}
