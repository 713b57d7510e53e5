/*
 * Registers one print of the cash book for each shape in the table, under the name of its layout.
 */
#include "cash/cash_book.h"
#include "gallery.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    const struct {
        const char* layout;
        CashBookShape shape;
    } shapes[] = {{"r0poklw", CashBookShape::Crowns},
                  {"r0poklw2", CashBookShape::Currencies},
                  {"r0poklw3", CashBookShape::ByPartner},
                  {"r0poklw3-ridici", CashBookShape::ByDriver},
                  {"r0poklu", CashBookShape::Posting}};
    // The scene runs after this array is gone, so it takes its own copy of the shape.
    for (const auto& [layout, shape] : shapes)
        gallery.add(layout, [shape](Kh& kh) { tisk_pokladni_knihy(kh, {}, shape); });
});

}
}
