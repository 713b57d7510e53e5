#include "gallery.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("rbloky1", [](Kh&, WindowDriver& windows) { windows.open("FMBLOKY").click("tisk").close(); });
    gallery.add("r0faktzw", [](Kh&, WindowDriver& windows) { windows.open("T0FAKTZ").click("tisk").close(); });
});

}
}
