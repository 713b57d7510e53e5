#pragma once

namespace vorn {

class Kh;

/// The dialog that backs the open firm up.
void fmzaloha_zip(Kh& kh);
/// The dialog that restores it from a backup.
void fmzaloha_unzip(Kh& kh);

}
