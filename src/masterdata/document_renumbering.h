#pragma once

namespace vorn {

class Kh;

/// Numbers all other accounting documents anew in their stored order, with their ledger lines, and makes the number
/// after the last one the firm's next. The opening balance keeps its 0. False, with a message, while someone else has
/// the documents open.
bool renumber_documents(Kh& kh, int first_number);

}
