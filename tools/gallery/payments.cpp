#include "dictionary/uhradyo.h"
#include "gallery.h"
#include "payments/crown_orders.h"

namespace vorn {
namespace {

/// Confirms the payer's account and the file as proposed.
struct ProposedDialogs : CrownOrderDialogs {
    bool payer(QString&, QString&) override { return true; }
    bool generation(int&, QString&) override { return true; }
};

/// A batch of every offered invoice and a rent payment.
std::unique_ptr<CrownOrders> sample_batch(Kh& kh) {
    auto orders = CrownOrders::open(kh);
    Table& others = orders->others();
    Row rent = *others.first();
    others.update(rent.set(UHRADYO::ZBYFA, 12'100_d)
                      .set(UHRADYO::UCTFA, "35-1234567805/0100")
                      .set(UHRADYO::CISFA, 201401)
                      .set(UHRADYO::KONFA, 308)
                      .set(UHRADYO::AD1FA, "Nájem kanceláře")
                      .set(UHRADYO::SPLFA, kh.datum()));
    orders->offer().scan([&](const Row& row) { orders->pridej_fa(row.number()); });
    return orders;
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("r1pfakt", [](Kh& kh) { sample_batch(kh)->print_list(); });
    gallery.add("tiprew", [](Kh& kh) {
        ProposedDialogs dialogs;
        sample_batch(kh)->output(0, dialogs);
    });
});

}
}
