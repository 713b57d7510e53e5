/*
 * Builds the window in which a layout is edited. The canvas, the property panel and the tool bar
 * all work on one LayoutEditor, whose on_change leads back to refresh(), so a change made in one
 * place shows in the others. Preview, saving and adding a picture run through attempt(), which
 * turns an Error into a message. Leaving goes through reject(), which may save first and stays
 * open if that fails.
 */
#include "platform/report/forms/designer.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/report/forms/design_canvas.h"
#include "platform/report/forms/preview.h"
#include "platform/report/forms/property_panel.h"
#include "platform/report/forms/tool_bar.h"
#include "platform/report/layout_files.h"

#include <QScrollArea>
#include <QToolBar>

namespace vorn::reports {

// The order of the members matters: editor_ is declared before canvas_ and panel_, which are built
// on it, and known_names() already reads job_ and editor_ while panel_ is being initialised.
Designer::Designer(const QString& path, Prompts& prompts, QWidget* parent, const PrintJob* job)
    : QDialog(parent, Qt::Window), path_(path), prompts_(prompts), job_(job), editor_(read_layout(path)),
      canvas_(new DesignCanvas(editor_)), panel_(new PropertyPanel(editor_, known_names())) {
    setObjectName("report_designer");
    // Qt shows an asterisk in place of "[*]" while setWindowModified(true) holds, which refresh()
    // decides.
    setWindowTitle("Editace tiskové sestavy - " + file_stem(path) + "[*]");
    resize(1280, 700);
    setWindowState(Qt::WindowMaximized);

    auto* area = new QScrollArea;
    area->setWidget(canvas_);
    area->setAlignment(Qt::AlignHCenter);
    auto* hint =
        new QLabel("Prvky přesunete myší nebo šipkami, Shift+šipky mění velikost, Ctrl+klepnutí přidá do výběru. "
                   "PgUp, PgDn a mezerník vybírají pás a prvek, i zakrytý.");
    hint->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->setMenuBar(make_tool_bar());
    grid->addWidget(area, 0, 0);
    grid->addWidget(panel_, 0, 1);
    grid->addWidget(hint, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // The first refresh() is called by hand because nothing has changed yet. It comes after
    // make_tool_bar(), which fills enabled_when_.
    editor_.on_change = [this] { refresh(); };
    canvas_->on_double_click = [this] { panel_->edit_contents(); };
    refresh();
    // With the focus on the canvas the arrow keys work at once.
    canvas_->setFocus();
}

QToolBar* Designer::make_tool_bar() {
    constexpr double zoom_step = 1.25;
    auto* bar = new QToolBar;
    add_tool(*bar, {"save", "Uložit", "document-save", QKeySequence::Save, true}, [this] { save(); });
    add_tool(*bar, {"preview", "Náhled", "document-print-preview", Qt::Key_F5, true}, [this] { preview(); });
    bar->addSeparator();
    // Pairs each action with the condition under which it is enabled; refresh() evaluates them
    // again after every change. This assignment replaces the whole list, so it has to come before
    // the calls that append to it.
    enabled_when_ = {{add_tool(*bar, {"undo", "Zpět", "edit-undo", QKeySequence::Undo}, [this] { editor_.undo(); }),
                      [this] { return editor_.can_undo(); }},
                     {add_tool(*bar, {"redo", "Znovu", "edit-redo", QKeySequence::Redo}, [this] { editor_.redo(); }),
                      [this] { return editor_.can_redo(); }}};
    bar->addSeparator();
    add_item_tools(*bar);
    bar->addSeparator();
    add_tool(*bar, {"add_band", "Přidat pás", "edit-table-insert-row-below"}, [this] { editor_.add_band(); });
    enabled_when_.emplace_back(
        add_tool(*bar, {"remove_band", "Odstranit pás", "edit-table-delete-row"}, [this] { editor_.remove_band(); }),
        [this] { return editor_.band() != nullptr; });
    bar->addSeparator();
    // The two factors cancel out: 1.25 in and 0.8 out give 1 again.
    add_tool(*bar, {"zoom_out", "Zmenšit", "zoom-out", QKeySequence::ZoomOut},
             [this] { canvas_->zoom_by(1 / zoom_step); });
    add_tool(*bar, {"zoom_in", "Zvětšit", "zoom-in", QKeySequence::ZoomIn}, [this] { canvas_->zoom_by(zoom_step); });
    bar->addSeparator();
    add_tool(*bar, {"konec", "Konec", "window-close", {}, true}, [this] { reject(); });
    return bar;
}

void Designer::add_item_tools(QToolBar& bar) {
    // As high as one line in the font of a default Item.
    const QRectF line(0, 0, 35, Item().height_for(1));
    const std::pair<Tool, Item> kinds[] = {
        {{"add_text", "Text", "insert-text", {}, true}, {.rect = line, .text = "Text"}},
        {{"add_value", "Výraz", "insert-math-expression", {}, true}, {.rect = line, .value = "row_number"}},
        {{"add_rule", "Čára", "draw-line", {}, true}, {.rect = {0, 0, 50, 1}, .rule = true}},
        {{"add_box", "Rámeček", "draw-rectangle", {}, true}, {.rect = {0, 0, 50, 12}, .border = "ltrb"}}};
    // Each tool keeps its own copy of the prototype item, since the array is gone by the time the
    // tool is used.
    for (const auto& [tool, item] : kinds)
        add_tool(bar, tool, [this, item = item] { editor_.add_item(item); });
    add_tool(bar, {"add_image", "Obrázek", "insert-image", {}, true}, [this] { add_picture(); });
    // Both work on the selection, so they are enabled only while the editor has a current item.
    for (QAction* action :
         {add_tool(bar, {"duplicate", "Kopírovat prvek", "edit-copy", Qt::CTRL | Qt::Key_D},
                   [this] { editor_.duplicate_items(); }),
          add_tool(bar, {"remove", "Odstranit prvek", "edit-delete"}, [this] { editor_.remove_items(); })})
        enabled_when_.emplace_back(action, [this] { return editor_.item() != nullptr; });
}

/// What the job offers, and what the layout reads already.
QStringList Designer::known_names() {
    // These three are offered even without a job.
    QStringList names{"page", "pages", "row_number"};
    for (const auto& [caption, bands] : editor_.sections())
        for (const Band& band : *bands)
            for (const Item& item : band.items)
                names << item.value;
    // Columns of the job's own schema go in bare; those of a record or lookup carry its name, so a
    // column "city" of a lookup "client" becomes "client.city".
    const auto add_fields = [&](const QString& prefix, const Schema& schema) {
        for (const Column& column : schema.columns())
            names << prefix + column.name;
    };
    if (job_) {
        add_fields("", *job_->schema);
        for (const auto& [name, value] : job_->values)
            names << name;
        for (const auto& [name, row] : job_->records)
            add_fields(name + ".", *row.schema());
        for (const auto& [name, lookup] : job_->lookups)
            add_fields(name + ".", *lookup.schema);
    }
    // Items without an expression have added empty strings. The panel puts a single blank entry in
    // front by itself.
    names.removeAll("");
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Only Error and what derives from it is caught; other exceptions pass through. The answer matters
// to save(), and through it to reject().
bool Designer::attempt(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& error) {
        prompts_.error(error.message());
        return false;
    }
}

void Designer::add_picture() {
    const auto file =
        prompts_.choose_file({.title = "Vyberte obrázek", .filter = "Obrázky (*.png *.jpg *.jpeg *.bmp *.gif)"});
    if (!file)
        return;
    attempt([&] {
        const QByteArray bytes = read_file(*file);
        // Bytes that Qt cannot decode give a null image. The check comes before add_image(), so a
        // wrong file leaves the layout as it was. The editor receives the file's own bytes, not
        // the decoded picture.
        if (QImage::fromData(bytes).isNull())
            throw FileError(*file, "není to obrázek.");
        editor_.add_image(file_name(*file), bytes);
    });
}

void Designer::preview() {
    attempt([this] {
        // Takes the editor's present layout, saved or not. The document has to live until exec()
        // returns, because Preview keeps only a reference to it.
        const Document document(editor_.layout(), job_);
        Preview(document, "Náhled tiskové sestavy - " + file_stem(path_), this).exec();
    });
}

bool Designer::save() {
    canvas_->setFocus(); // A number being typed takes effect.
    return attempt([this] {
        // A layout that cannot be broken into pages is not saved.
        Document(editor_.layout(), job_).page_count();
        editor_.save(path_);
    });
}

// QDialog also comes here for Escape and for the window's close button, so the question is asked
// whichever way the user leaves.
void Designer::reject() {
    // Moving the focus makes a number box hand over what is being typed, which has to happen
    // before is_changed() is asked.
    canvas_->setFocus();
    // An unchanged layout counts as the answer No and closes without a question.
    const Answer answer = editor_.is_changed()
                              ? prompts_.show({.text = "Uložit změny sestavy " + file_stem(path_) + " ?",
                                               .icon = Icon::Question,
                                               .buttons = Buttons::YesNoCancel})
                              : Answer::No;
    // Cancel, or a save that failed, leaves the window open with the changes in it.
    if (answer == Answer::No || (answer == Answer::Yes && save()))
        QDialog::reject();
}

// Runs once at the start and then on each on_change of the editor. It only reads the editor; the
// panel ignores the signals its boxes raise meanwhile.
void Designer::refresh() {
    canvas_->refresh();
    panel_->refresh();
    for (const auto& [action, holds] : enabled_when_)
        action->setEnabled(holds());
    setWindowModified(editor_.is_changed());
}

}
