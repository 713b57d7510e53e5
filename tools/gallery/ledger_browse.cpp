#include "gallery.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("r_insolv1", [](Kh&, WindowDriver& windows) {
        windows.open("FMINSOLV")
            .fill("text", "Spisová značka: KSPH 38 INS 1234/2014\nJméno/název: Stavby Dvořák a.s.\nIČ: 12345678\n"
                          "Rodné číslo/dat. narození: /\nSídlo: Praha 4\nStav řízení: Moratorium\nZměna:  15.01.2014\n")
            .click("zpracovat")
            .close();
    });
    gallery.add("r0sparw", [](Kh&, WindowDriver& windows) { windows.open("FMPLAFA").click("tisky").close(); });
});

}
}
