// gallery FOLDER [NAME]: saves a picture of every window and a PDF of every print of the sample firm, or of those whose
// name contains NAME. It fails on any fault, stop box, clipped text or window too large for a small screen,
// and on a built-in layout that no entry prints. Every entry then plays again on an empty firm, into FOLDER/empty:
// there a refusal in a stop box is the right answer, but a fault, a clipped text or a window too large still fails.

#include "camera.h"
#include "gallery.h"
#include "support/forms/screen.h"
#include "support/sample_firm.h"
#include "ui/windows/frm_admin.h"
#include "ui/windows/main_window.h"

#include <QMdiArea>

namespace vorn {
namespace {

/// Each entry runs as a test, so that all the driver's checks count and one failure does not hide the next.
class EntryRun final : public testing::Test {
public:
    EntryRun(const TestInstallation& firm, Gallery::Entry entry, QString folder, PrintShelf& shelf, bool is_empty)
        : firm_(firm), entry_(std::move(entry)), folder_(std::move(folder)), shelf_(shelf), is_empty_(is_empty) {}

private:
    void TestBody() override {
        const auto station = firm_.second_station();
        station->station.user.uz_datum = firm_.kh.datum();
        station->station.user.uz_jmeno = sample_user_name;
        station->prompts.standing_answer = Answer::Yes;
        WindowDriver windows(*station);
        const auto camera = std::make_shared<Camera>(folder_, entry_.name, shelf_);
        station->station.plug<Printing>(camera);
        windows.on_other_dialog = [&](QWidget& dialog) { camera->picture(dialog, windows.main_window().size()); };

        if (!is_empty_) {
            entry_.scene(station->kh, windows);
        } else {
            try {
                entry_.scene(station->kh, windows);
            } catch (const std::bad_optional_access&) {
                GTEST_SKIP() << "The scene needs a record of the sample firm.";
            } catch (const std::out_of_range&) {
                GTEST_SKIP() << "The scene needs a record of the sample firm.";
            }
        }
        for (FrmParent* form : windows.manager().forms()) {
            windows.manager().show(*form);
            camera->picture(*form, windows.main_window().area().maximumViewportSize());
        }
        if (is_empty_)
            return;
        EXPECT_TRUE(camera->has_saved()) << "Nothing was shown. " << qPrintable(station->prompts.last_text());
        for (const Message& message : station->prompts.messages)
            EXPECT_NE(message.icon, Icon::Stop) << qPrintable(message.text);
    }

    const TestInstallation& firm_;
    Gallery::Entry entry_;
    QString folder_;
    PrintShelf& shelf_;
    bool is_empty_;
};

Gallery whole_gallery() {
    Gallery gallery;
    for (const auto declare : GallerySection::all())
        declare(gallery);
    const FormRegister forms = work_forms();
    for (const QString& name : forms.names()) {
        const auto shows_it = [&](const Gallery::Entry& entry) { return entry.name == name; };
        if (forms.has_form(name) && std::ranges::none_of(gallery.entries(), shows_it))
            gallery.add(name, [name](Kh&, WindowDriver& windows) { windows.open(name); });
    }
    return gallery;
}

int run_gallery(const QString& folder, const QString& filter) {
    QDir().mkpath(folder);
    Gallery::output_folder() = QDir(folder).absolutePath();
    TestInstallation firm;
    fill_sample_firm(firm);
    // Scenes play on stations of their own; a table that needs to be used alone must not stay open here.
    firm.kh.session().close_all();
    const TestInstallation empty_firm;
    const QString empty_folder = folder + "/empty";
    QDir().mkpath(empty_folder);
    PrintShelf shelf(folder);
    PrintShelf empty_shelf(empty_folder);
    const Gallery gallery = whole_gallery();
    for (const Gallery::Entry& entry : gallery.entries())
        if (entry.name.contains(filter, Qt::CaseInsensitive))
            testing::RegisterTest("Gallery", qPrintable(entry.name), nullptr, nullptr, __FILE__, __LINE__,
                                  [&]() -> testing::Test* { return new EntryRun(firm, entry, folder, shelf, false); });
    for (const Gallery::Entry& entry : gallery.entries())
        if (entry.name.contains(filter, Qt::CaseInsensitive))
            testing::RegisterTest(
                "EmptyFirm", qPrintable(entry.name), nullptr, nullptr, __FILE__, __LINE__,
                [&]() -> testing::Test* { return new EntryRun(empty_firm, entry, empty_folder, empty_shelf, true); });
    const int result = RUN_ALL_TESTS();
    const QStringList missing = filter.isEmpty() ? shelf.missing() : QStringList();
    if (!missing.isEmpty())
        fprintf(stderr, "No entry prints these layouts: %s\n", qPrintable(missing.join(", ")));
    return missing.isEmpty() ? result : 1;
}

}
}

int main(int argc, char** argv) {
    const vorn::SmallScreen screen;
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        fputs("usage: gallery FOLDER [NAME]\n", stderr);
        return 2;
    }
    return vorn::run_gallery(arguments[1], arguments.value(2));
}
