#include "dictionary/fakturyr.h"
#include "gallery.h"
#include "invoices/forms/account_choice.h"

namespace vorn {
namespace {

QString first_staged(Kh& kh, const TableDeclaration& table) {
    return kh.table(table).first().value()[FAKTURYR::ID];
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMIFAKT", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "D"); });
    gallery.add("FMIFAKT-issued", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "O"); });
    gallery.add("FMIFAKT0", [](Kh& kh, WindowDriver& windows) {
        windows.open("FMIFAKT0", "nová faktura", "D", first_staged(kh, FAKTURYD::table));
    });
    gallery.add("FMIFAKT0-new", [](Kh&, WindowDriver& windows) {
        windows.open("FMIFAKT0", "nová faktura", "O", "R").keys("\n2014202\n");
    });
    gallery.add("avfaktu", [](Kh& kh) { avfaktu(kh, 101, "19-2000145399/0800"); });
});

}
}
