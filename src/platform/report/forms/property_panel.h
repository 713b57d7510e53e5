#pragma once

#include "platform/report/layout_editor.h"

#include <QTabWidget>

class QFormLayout;

namespace vorn::reports {

/// The designer's side panel: the properties of the selected items, of their band and of the page.
class PropertyPanel final : public QTabWidget {
public:
    /// `names` are offered for an item's expression.
    PropertyPanel(LayoutEditor& editor, const QStringList& names);

    /// Takes over the editor's state.
    void refresh();
    /// Puts the focus on the text or the expression of the selected item.
    void edit_contents();

private:
    /// How a box reads and changes one property of an Item, a Band or the Layout.
    template <class Owner, class T>
    struct Property {
        std::function<T(const Owner&)> get;
        std::function<void(Owner&, const T&)> set;
    };
    template <class Owner, class T>
    static Property<Owner, T> member(T Owner::*pointer);
    template <class T>
    static Property<Item, T> font_member(T Font::*pointer);

    template <class Owner>
    const Owner* current() const;
    /// Shows the property in `box` on every refresh, and returns what to call with a new value.
    template <class Owner, class T>
    std::function<void(const T&)> bind(QWidget* box, const char* name, Property<Owner, T> property,
                                       std::function<void(const std::type_identity_t<T>&)> show);
    template <class Owner>
    QWidget* line_box(const char* name, Property<Owner, QString> property, const QStringList& offered = {});
    template <class Owner>
    QWidget* number_box(const char* name, Property<Owner, double> property, double low, double high,
                        const char* unit = " mm");
    template <class Owner>
    QWidget* check_box(const char* name, const QString& caption, Property<Owner, bool> property);
    template <class Owner, class T>
    QWidget* choice_box(const char* name, const QStringList& captions, Property<Owner, T> property);
    QWidget* text_box();

    QFormLayout* add_page(const QString& caption);
    void add_contents(QFormLayout& form, const QStringList& names);
    void add_look(QFormLayout& form);
    void add_geometry(QFormLayout& form);
    void add_band_page();
    void add_layout_page();

    LayoutEditor& editor_;
    std::vector<std::function<void()>> shows_;
    bool refreshing_ = false;
};

}
