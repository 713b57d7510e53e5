#pragma once

#include "admin/ftp.h"

namespace vorn {

/// Runs a folder transfer in a window that lists each file's outcome and then waits for the user.
bool fmftp(Kh& kh, const std::function<bool(TransferLog&)>& transfer);

}
