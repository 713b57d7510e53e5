#pragma once

namespace vorn {

class Kh;

/// Edits the list of the folders that hold the firm's earlier years.
void fmmrcesty(Kh& kh);

}
