#pragma once

namespace vorn {

/// The title of the main window and of every message box.
inline constexpr const char* msgcap = "KH-VORN 2014";
inline constexpr const char* kh_verze = "9.14.3 (v)";
/// The code word that names this program as the holder of a logical lock.
inline constexpr const char* lic_naz = "VORN";
/// The code word in error reports and in the update description.
inline constexpr const char* program_code = "VORN9";

}
