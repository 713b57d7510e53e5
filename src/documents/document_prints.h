#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class InternalDocument;
class Kh;

/// The copy of a document as it lies in the editor: the opening balance, or the firm's own layout when it has one.
void print_document_copy(Kh& kh, InternalDocument& document);
/// The sums of the editor's lines by account and centre.
void print_turnovers(Kh& kh, InternalDocument& document);
/// The copy printed right after a save, of the stored lines under their header.
void print_stored_document(Kh& kh, const MemoryRows& lines, const Row& header);

}
