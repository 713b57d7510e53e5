// The file of a transfer package that names the installation and unit that made it. The reader must read it or refuse
// it, and what it reads must be what the head office can remember and what a branch would write again.

#include "admin/transfer_sender.h"

#include <cstdlib>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorn;
    const auto sender = read_sender(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!sender)
        return 0;
    require(sender->installation.size() == 32 && !sender->unit.isEmpty() && sender->unit.size() <= 60);
    require(sender->unit_identity.isEmpty() || sender->unit_identity.size() == 32);
    require(sender->key().size() <= 100);
    const auto again = read_sender(sender_text(*sender));
    require(again && again->key() == sender->key() && again->folder_key() == sender->folder_key());
    return 0;
}
