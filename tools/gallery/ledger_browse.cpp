#include "gallery.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("r0sparw", [](Kh&, WindowDriver& windows) { windows.open("FMPLAFA").click("tisky").close(); });
});

}
}
