/*
 * Ties each box of the tabs to one property of the current item, the current band or the layout.
 * bind() makes both directions: it adds to shows_ a function that brings the property into the
 * box, and returns one that passes the user's input to the LayoutEditor. refresh() runs shows_ in
 * order with refreshing_ set, so that signals raised by filling the boxes are not taken for input.
 */
#include "platform/report/forms/property_panel.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPlainTextEdit>

namespace vorn::reports {
namespace {

// Upper limit for the position and size of items and for the height of bands.
constexpr double longest = 297;

QLayout* side_by_side(std::initializer_list<QWidget*> boxes) {
    auto* row = new QHBoxLayout;
    for (QWidget* box : boxes)
        row->addWidget(box);
    return row;
}

}

// Makes the getter and setter from a pointer to member, so Owner and T follow from the argument
// and the callers need not name them.
template <class Owner, class T>
PropertyPanel::Property<Owner, T> PropertyPanel::member(T Owner::*pointer) {
    return {[=](const Owner& owner) { return owner.*pointer; },
            [=](Owner& owner, const T& value) { owner.*pointer = value; }};
}

// The same one level deeper, for a member of the item's font.
template <class T>
PropertyPanel::Property<Item, T> PropertyPanel::font_member(T Font::*pointer) {
    return {[=](const Item& item) { return item.font.*pointer; },
            [=](Item& item, const T& value) { item.font.*pointer = value; }};
}

// Null when no item or band is current. The layout is always there, so its boxes are never
// disabled.
template <class Owner>
const Owner* PropertyPanel::current() const {
    if constexpr (std::same_as<Owner, Item>)
        return editor_.item();
    else if constexpr (std::same_as<Owner, Band>)
        return editor_.band();
    else
        return &editor_.layout();
}

// `type_identity_t` keeps `show` out of template deduction: T comes from the property alone, and a
// plain lambda can be passed. The name becomes the box's object name, by which edit_contents()
// finds it, and also goes to the editor with each change.
template <class Owner, class T>
std::function<void(const T&)> PropertyPanel::bind(QWidget* box, const char* name, Property<Owner, T> property,
                                                  std::function<void(const std::type_identity_t<T>&)> show) {
    box->setObjectName(name);
    shows_.push_back([=, this] {
        const Owner* owner = current<Owner>();
        // Without an owner the box is disabled and shows the value of a default one, so nothing
        // remains from the previous selection.
        box->setEnabled(owner);
        show(property.get(owner ? *owner : Owner()));
    });
    return [=, this](const T& value) {
        // Qt's change signals also fire when a program sets the value. Without this check merely
        // selecting an item could change it: a width of 12.34 shows as 12.3 in a box with one
        // decimal, and the rounded number would be written back.
        if (refreshing_)
            return;
        const auto change = [&](Owner& owner) { property.set(owner, value); };
        // The box shows the value of editor_.item(), but the input goes through change_items().
        if constexpr (std::same_as<Owner, Item>)
            editor_.change_items(change, name);
        else if constexpr (std::same_as<Owner, Band>)
            editor_.change_band(change, name);
        else
            editor_.change_layout(change, name);
    };
}

// With names to offer it builds an editable list, otherwise a plain line. In both cases a
// QLineEdit reports the text, so one connection serves the two.
template <class Owner>
QWidget* PropertyPanel::line_box(const char* name, Property<Owner, QString> property, const QStringList& offered) {
    QComboBox* list = offered.isEmpty() ? nullptr : new QComboBox;
    if (list) {
        list->setEditable(true);
        // What the user types does not join the offered names.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->addItems(offered);
        // An editable combo box completes text by default, which would add to an expression while
        // it is being typed.
        list->setCompleter(nullptr);
    }
    QLineEdit* edit = list ? list->lineEdit() : new QLineEdit;
    QWidget* box = list ? static_cast<QWidget*>(list) : edit;
    // Each keystroke changes the layout and comes back through refresh(). Setting the same text
    // again would send the cursor to the end, so equal text is left alone.
    connect(edit, &QLineEdit::textChanged, this, bind(box, name, property, [edit](const QString& text) {
                if (edit->text() != text)
                    edit->setText(text);
            }));
    return box;
}

template <class Owner>
QWidget* PropertyPanel::number_box(const char* name, Property<Owner, double> property, double low, double high,
                                   const char* unit) {
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(unit);
    // The value is reported on Enter, on a step or when the focus leaves, not after each digit.
    // This is why Designer moves the focus before it saves or closes.
    box->setKeyboardTracking(false);
    connect(box, &QDoubleSpinBox::valueChanged, this,
            bind(box, name, property, [box](double value) { box->setValue(value); }));
    return box;
}

template <class Owner>
QWidget* PropertyPanel::check_box(const char* name, const QString& caption, Property<Owner, bool> property) {
    auto* box = new QCheckBox(caption);
    connect(box, &QCheckBox::toggled, this,
            bind(box, name, property, [box](bool checked) { box->setChecked(checked); }));
    return box;
}

// The index of a caption is the value itself, so the captions must follow the order of T's values.
// For a bool the first stands for false: with "A4", "A5" the index 1 sets a5 to true.
template <class Owner, class T>
QWidget* PropertyPanel::choice_box(const char* name, const QStringList& captions, Property<Owner, T> property) {
    auto* box = new QComboBox;
    box->addItems(captions);
    const auto store = bind(box, name, property, [box](T value) { box->setCurrentIndex(int(value)); });
    connect(box, &QComboBox::currentIndexChanged, this, [store](int index) { store(T(index)); });
    return box;
}

QWidget* PropertyPanel::text_box() {
    auto* box = new QPlainTextEdit;
    box->setTabChangesFocus(true);
    box->setFixedHeight(4 * fontMetrics().lineSpacing());
    box->setToolTip("Výraz ve složených závorkách se nahradí hodnotou, např. Strana {page}.");
    // Compared first, as setPlainText() would reset the cursor and the box's undo history during
    // typing.
    const auto store = bind(box, "text", member(&Item::text), [box](const QString& text) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
    });
    // This signal carries no text, so it is read from the box.
    connect(box, &QPlainTextEdit::textChanged, this, [=] { store(box->toPlainText()); });
    // Added after the function from bind(), which enables the box for any item, and so has the
    // last word: the text can be edited only while the item has no expression.
    shows_.push_back([=, this] { box->setEnabled(editor_.item() && editor_.item()->value.isEmpty()); });
    return box;
}

// The order of the pages counts, since edit_contents() picks them by index. refresh() comes last,
// when all boxes have entered themselves in shows_.
PropertyPanel::PropertyPanel(LayoutEditor& editor, const QStringList& names) : editor_(editor) {
    QFormLayout& form = *add_page("Prvek");
    add_contents(form, names);
    add_look(form);
    add_geometry(form);
    add_band_page();
    add_layout_page();
    refresh();
}

QFormLayout* PropertyPanel::add_page(const QString& caption) {
    auto* page = new QWidget;
    addTab(page, caption);
    return new QFormLayout(page);
}

void PropertyPanel::add_contents(QFormLayout& form, const QStringList& names) {
    form.addRow("Text:", text_box());
    // The blank entry lets the user choose no expression. It also keeps the list from being empty,
    // so this is a combo box even without names.
    form.addRow("Výraz:", line_box("value", member(&Item::value), QStringList("") + names));
    form.addRow("Maska:", line_box("picture", member(&Item::picture),
                                   {"", "999 999 999.99", "999 999 999", "9999/99", "@L 999"}));
    form.addRow("Popisek:", line_box("label", member(&Item::label)));
    form.addRow("Tisknout, když:", line_box("when", member(&Item::when)));
    form.addRow("", side_by_side({check_box("wrap", "Zalamovat", member(&Item::wrap)),
                                  check_box("blank_zero", "Skrýt nulu", member(&Item::blank_zero))}));
}

void PropertyPanel::add_look(QFormLayout& form) {
    // A larger font needs a taller item.
    const Property<Item, double> size{[](const Item& item) { return item.font.size; },
                                      [](Item& item, double points) {
                                          // Set before height_for(1) is asked, so that the answer
                                          // is for the new size.
                                          item.font.size = points;
                                          // Only ever grows: an item 5 high whose line needs 8
                                          // becomes 8, and stays 8 when the font is made smaller
                                          // again.
                                          item.rect.setHeight(std::max(item.rect.height(), item.height_for(1)));
                                      }};
    form.addRow("Písmo:",
                side_by_side({choice_box("font", {"Bezpatkové", "Patkové", "Strojové"}, font_member(&Font::face)),
                              number_box("size", size, 4, 96, " b.")}));
    form.addRow("", side_by_side({check_box("bold", "Tučné", font_member(&Font::bold)),
                                  check_box("italic", "Kurzíva", font_member(&Font::italic))}));
    form.addRow("Zarovnání:",
                choice_box("align", {"Podle obsahu", "Vlevo", "Na střed", "Vpravo"}, member(&Item::align)));
    // The border is a string with a letter for each drawn edge. Removing the letter before
    // appending it prevents duplicates; the order is not kept. Clearing "t" in "ltrb" leaves
    // "lrb", and ticking it again gives "lrbt".
    const auto edge = [this](const char* letter, const QString& caption) {
        return check_box<Item>(
            letter, caption,
            {[=](const Item& item) { return item.border.contains(letter); },
             [=](Item& item, bool drawn) { item.border.remove(letter).append(drawn ? letter : ""); }});
    };
    form.addRow("Rámeček:", side_by_side({edge("l", "Vlevo"), edge("r", "Vpravo")}));
    form.addRow("", side_by_side({edge("t", "Nahoře"), edge("b", "Dole")}));
    form.addRow("", side_by_side({check_box("shade", "Šedý podklad", member(&Item::shade)),
                                  check_box("muted", "Šedé písmo", member(&Item::muted))}));
}

void PropertyPanel::add_geometry(QFormLayout& form) {
    // Reads and writes one number of the rectangle through QRectF's own methods.
    const auto side = [this](const char* name, qreal (QRectF::*get)() const, void (QRectF::*set)(qreal)) {
        return number_box<Item>(name,
                                {[=](const Item& item) { return (item.rect.*get)(); },
                                 [=](Item& item, double to) { (item.rect.*set)(to); }},
                                0, longest);
    };
    // The move methods shift the item and keep its size; setLeft() or setTop() would stretch it
    // instead.
    form.addRow("Zleva, shora:",
                side_by_side({side("x", &QRectF::x, &QRectF::moveLeft), side("y", &QRectF::y, &QRectF::moveTop)}));
    form.addRow("Šířka, výška:", side_by_side({side("width", &QRectF::width, &QRectF::setWidth),
                                               side("height", &QRectF::height, &QRectF::setHeight)}));
}

void PropertyPanel::add_band_page() {
    QFormLayout& form = *add_page("Pás");
    form.addRow("Výška:", number_box("band_height", member(&Band::height), 0, longest));
    form.addRow("Tisknout, když:", line_box("band_when", member(&Band::when)));
    form.addRow("", check_box("keep", "Držet s dalším pásem", member(&Band::keep)));
    form.addRow("", check_box("new_page", "Začít na nové straně", member(&Band::new_page)));
}

void PropertyPanel::add_layout_page() {
    QFormLayout& form = *add_page("Sestava");
    form.addRow("Nadpis:", line_box("title", member(&Layout::title)));
    form.addRow("Výběr:", line_box("selection", member(&Layout::selection)));
    form.addRow("Papír:",
                side_by_side({choice_box("paper", {"A4", "A5"}, member(&Layout::a5)),
                              choice_box("landscape", {"Na výšku", "Na šířku"}, member(&Layout::landscape))}));
    form.addRow("Okraj:", number_box("margin", member(&Layout::margin), 0, Layout::widest_margin));
    form.addRow("", check_box("twice", "S kopií na téže straně", member(&Layout::twice)));
}

void PropertyPanel::refresh() {
    refreshing_ = true;
    for (const auto& show : shows_)
        show();
    refreshing_ = false;
}

void PropertyPanel::edit_contents() {
    // Page 0 belongs to the item, page 1 to the band.
    setCurrentIndex(editor_.item() ? 0 : 1);
    // The focus goes to the box that decides the contents: the text, or the expression if there is
    // one. The text box is disabled in that case.
    if (editor_.item())
        findChild<QWidget*>(editor_.item()->value.isEmpty() ? "text" : "value")->setFocus();
}

}
