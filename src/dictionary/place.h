#pragma once

#include "platform/xbase/declaration.h"

namespace vorn {

/// The folder in which a declared table lies.
enum Place : int {
    firm_folder,
    settings_folder,
    scratch_folder,
    search_path, ///< Wherever a bare name is found: the start folder, the firm's folder, "REP" or "PRAC".
};

}
