/*
 * Drives the layout designer and the print preview through their widgets and actions and checks
 * the pages that come out. The fixture posts one amount, writes a layout to a file and opens a
 * designer on it; a test then edits with the mouse, the lists and the actions. Results are read
 * back from the layout file, not from the window, so an edit shows in them after "save" has run.
 * Questions that the designer asks are answered by scripted prompts, set up before the step that
 * asks.
 */
#include "platform/report/forms/design_canvas.h"
#include "platform/report/forms/designer.h"
#include "platform/report/forms/preview.h"
#include "platform/report/sample_listing.h"
#include "support/scripted_prompts.h"

#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QTest>

namespace vorn::reports {
namespace {

using namespace testing;

struct DesignerTest : Test, SampleListing {
    static constexpr LayoutEditor::BandAddress head{1, 0}, detail{3, 0};

    // The order counts: the job is made after the posting, and the layout file must exist before
    // the designer opens it. The layout empties the page foot, so the pages hold just the two head
    // texts and the detail's value.
    DesignerTest() {
        post(21100, 1234.5_d);
        printed = job();
        write_user_layout(layout(R"(extends = "_form"
page_foot = []
head = [{ height = 20, cells = [{ text = "Doklad", at = [0, 0, 40, 6] }, { text = "Navíc", at = [100, 0, 40, 6] }] }]
detail = [{ height = 10, cells = [{ value = "md", at = [0, 0, 40, 6] }] }])"),
                          path);
        designer.emplace(path, prompts, nullptr, &printed);
        designer->show();
        canvas = static_cast<DesignCanvas*>(designer->findChild<QWidget*>("canvas"));
    }

    // Points are in the layout's own units within a band, as in its `at` lists. The end is
    // converted before the press, so nothing that the press changes can shift it. No move event is
    // sent; the release alone carries the end point.
    void drag(LayoutEditor::BandAddress from_band, QPointF from, LayoutEditor::BandAddress to_band, QPointF to) {
        const QPoint end = canvas->to_canvas(to_band, to);
        QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->to_canvas(from_band, from));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
    }
    void click(LayoutEditor::BandAddress band, QPointF at) { drag(band, at, band, at); }
    // The name must belong to an existing action, since findChild gives null for any other and the
    // result is used at once.
    void use(const char* tool) { designer->findChild<QAction*>(tool)->trigger(); }
    void type(const char* list, const QString& text) { designer->findChild<QComboBox*>(list)->setEditText(text); }
    // Lays out the file afresh with the same job, so it shows what was saved and not what the
    // window holds.
    Page saved_page() const { return Document(read_layout(path), &printed).page(1); }

    // Can use `folder` here because the base SampleListing is built before the members.
    const QString path = folder.path("KOPIE.FRX");
    PrintJob printed{""};
    ScriptedPrompts prompts;
    // Declared after the job and the prompts that it is given, so it is destroyed before them.
    // Optional, because it can be built only once the layout file is written.
    std::optional<Designer> designer;
    DesignCanvas* canvas;
};

TEST_F(DesignerTest, AChangedLayoutPrintsAsChanged) {
    const Page before = saved_page();
    // Takes "Doklad" inside its 40 by 6 box and shifts it by (30, 10), the difference of origins
    // expected below.
    drag(head, {20, 3}, head, {50, 13});
    designer->findChild<QPlainTextEdit*>("text")->setPlainText("Účet {ucet}");
    designer->findChild<QCheckBox*>("bold")->click();
    click(head, {120, 3});
    QTest::keyClick(canvas, Qt::Key_Delete);
    click(detail, {20, 3});
    // The value's box ends at x = 40, so this drag takes its right edge, not its middle, and
    // widens it by 20.
    drag(detail, {40, 3}, detail, {60, 3});
    // The picture has no decimals, so 1234.5 prints as 1235.
    type("picture", "9999");
    use("add_value");
    type("value", "pozn");
    use("save");

    const Page after = saved_page();
    ASSERT_EQ(after.plain_text(), "Účet 21100\n1235  Příjem\n");
    EXPECT_EQ(after.texts[0].origin - before.texts[0].origin, QPointF(30, 10));
    EXPECT_TRUE(after.texts[0].font.bold);
    // Right edges are compared because "1235" and "1 234,50" differ in width. The value is the
    // third text before the edits and the second after them, as "Navíc" is gone.
    const auto right = [](const Page::Text& text) { return text.origin.x() + text.width; };
    EXPECT_NEAR(right(after.texts[1]) - right(before.texts[2]), 20, 0.01);
}

TEST_F(DesignerTest, AnItemMovesToAnotherBandAndUndoTakesItBack) {
    drag(head, {120, 3}, detail, {120, 3});
    use("save");
    EXPECT_EQ(saved_page().plain_text(), "Doklad\n1 234,50  Navíc\n");
    use("remove_band");
    // The first undo brings back the removed band, the second takes back the move, which was made
    // before a save: saving must not clear the history.
    use("undo");
    use("undo");
    use("save");
    EXPECT_EQ(saved_page().plain_text(), "Doklad  Navíc\n1 234,50\n");
}

TEST_F(DesignerTest, APictureTravelsWithTheCopy) {
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.save(folder.path("logo.png"));
    prompts.will_pick(folder.path("logo.png"));
    use("add_image");
    use("save");
    // With the original gone, the picture can come only from what saving kept.
    QFile::remove(folder.path("logo.png"));
    ASSERT_EQ(saved_page().pictures.size(), 1);
}

TEST_F(DesignerTest, AnUnknownNameIsNotSavedAndKeepsTheWindowOpen) {
    click(detail, {20, 3});
    // The rows have ucet, pozn and md but no dal, so the save that the prompt agrees to must fail
    // and leave both window and file as they were.
    type("value", "dal");
    prompts.will_answer(Answer::Yes, "Uložit změny");
    designer->close();
    EXPECT_TRUE(prompts.has_shown("neznámé jméno dal"));
    EXPECT_TRUE(designer->isVisible());
    prompts.will_answer(Answer::No);
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_THAT(saved_page().plain_text().toStdString(), HasSubstr("1 234,50"));
}

TEST(Preview, TurnsPagesAndZooms) {
    SampleListing listing;
    listing.post(1, 1, 150);
    const PrintJob job = listing.job();
    const Document document(listing.layout(), &job);
    Preview preview(document, "Náhled", nullptr);
    preview.show();
    auto* zoom = preview.findChild<QComboBox*>("zoom");
    preview.findChild<QAction*>("zoom_in")->trigger();
    EXPECT_EQ(zoom->currentText(), "125 %");
    zoom->setCurrentText("Celá strana");
    // The key goes to whichever widget the preview gave the focus, as a user's would.
    QTest::keyClick(preview.focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(preview.findChild<QSpinBox*>("page")->value(), 2);
    preview.findChild<QAction*>("last")->trigger();
    EXPECT_EQ(preview.findChild<QSpinBox*>("page")->value(), 3);
    EXPECT_FALSE(preview.findChild<QAction*>("next")->isEnabled());
}

}
}
