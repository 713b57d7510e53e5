/*
 * Sets up the look of the whole application and draws the parts in which it departs from Fusion.
 * apply_style installs HouseStyle, the palette and the font; Qt then calls the style's overrides
 * for each widget, and these pass on to Fusion whatever they don't handle. Frames go through
 * draw_panel, with fills chosen from the widget's state by box_colour and button_colour. Group
 * boxes are measured and painted from the same rectangles, so a change to their geometry belongs
 * in subControlRect.
 */
#include "ui/style.h"

#include "ui/icons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTranslator>
#include <QWidget>
#include <qdrawutil.h>

namespace vorn {
namespace {

void draw_panel(QPainter& painter, const QRect& rect, const QBrush& fill, const QColor& outline, qreal width = 1) {
    constexpr qreal radius = 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, width));
    painter.setBrush(fill);
    // A pen is centred on its path, so the rectangle shrinks by half the pen's width to keep the
    // outline inside: by 0.5 for a width of 1, by 1 for a width of 2. Otherwise the edge would be
    // clipped.
    painter.drawRoundedRect(QRectF(rect).adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    painter.restore();
}

/// The frame of anything that can take the focus, which it shows plainly.
void draw_control(QPainter& painter, const QStyleOption& option, const QBrush& fill) {
    // Focus is tested first, so a read-only box that holds it still gets the thick accent frame.
    // Without focus, read-only and disabled controls share the faint one.
    if (option.state & QStyle::State_HasFocus)
        draw_panel(painter, option.rect, fill, colours::accent, 2);
    else if (option.state & QStyle::State_Enabled && !(option.state & QStyle::State_ReadOnly))
        draw_panel(painter, option.rect, fill, colours::outline);
    else
        draw_panel(painter, option.rect, fill, colours::faint_outline);
}

// The order of the tests is the order of precedence: disabled, then the colour set as a property,
// then read-only, then focus. A marked box therefore keeps its mark while it is edited, but loses
// it when disabled.
QColor box_colour(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled))
        return colours::window;
    // Not every option names an object, and an object without the property gives an invalid
    // QVariant; both go on to the ordinary colours.
    if (option.styleObject)
        if (const QVariant marked = option.styleObject->property(box_background_property); marked.isValid())
            return marked.value<QColor>();
    if (option.state & QStyle::State_ReadOnly)
        return colours::read_only;
    return option.state & QStyle::State_HasFocus ? QColor(colours::focused) : option.palette.base().color();
}

QColor button_colour(const QStyleOption& option) {
    constexpr QRgb pressed = 0xffd3e2f4;
    constexpr QRgb hovered = 0xffeaf2fb;
    if (!(option.state & QStyle::State_Enabled))
        return colours::window;
    // Comes before the hover test, since a button being pressed usually has the mouse over it too.
    // State_On gives a checked button the same fill.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        return pressed;
    return option.state & QStyle::State_MouseOver ? QColor(hovered) : option.palette.button().color();
}

// Built from the application's font at each call, so it follows the font that apply_style sets
// after the style is installed.
QFont bold_font() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

/// Fusion, made flat, with bold group titles and a focus that cannot be missed.
class HouseStyle final : public QProxyStyle {
public:
    HouseStyle() : QProxyStyle("Fusion") {}

    // The last branch hands everything else to Fusion, except the focus rectangle of a push
    // button. That is dropped because draw_control already shows the focus in the button's frame.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // A line edit without a frame, such as one inside another control, has a line width of 0
        // and is left to Fusion; otherwise it would get a second frame within the outer one.
        if (element == PE_PanelLineEdit && frame && frame->lineWidth > 0)
            draw_control(*painter, *option, box_colour(*option));
        else if (element == PE_Frame && widget && widget->inherits("QPlainTextEdit"))
            qDrawPlainRect(painter, option->rect, widget->hasFocus() ? colours::accent : colours::outline);
        else if (element == PE_PanelButtonCommand)
            draw_control(*painter, *option, button_colour(*option));
        else if (element == PE_FrameFocusRect && widget &&
                 (widget->inherits("QCheckBox") || widget->inherits("QRadioButton")))
            draw_panel(*painter, option->rect, Qt::NoBrush, colours::accent);
        else if (element != PE_FrameFocusRect || !widget || !widget->inherits("QPushButton"))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option); group && control == CC_GroupBox)
            draw_group(*group, *painter, widget);
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Puts a group box's title in a strip above the frame instead of across its line. Every part
    // but the label gets the area below the strip, so the contents start there too.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (!group || control != CC_GroupBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        // With a font 17 pixels high the strip takes 23, and the frame begins at 23. Without a
        // title it takes nothing and the frame fills the whole box.
        const int title_height = group->text.isEmpty() ? 0 : group->fontMetrics.height() + 6;
        if (part == SC_GroupBoxLabel)
            return {1, 0, group->rect.width() - 1, title_height};
        return group->rect.adjusted(0, title_height, 0, 0);
    }

    // The widget measures its title in its own font, but draw_group paints it bold and thus
    // usually wider. The width is therefore taken afresh from the bold font, or the title could be
    // cut off.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option); group && type == CT_GroupBox)
            return {QFontMetrics(bold_font()).horizontalAdvance(group->text) + 4, contents.height()};
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        return type == CT_PushButton ? size + QSize(8, 0) : size;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        switch (hint) {
        case SH_LineEdit_PasswordCharacter:
            return u'*';
        case SH_DialogButtonLayout: // Yes before No, and OK before Cancel.
        // With 0 the choices open as a drop-down list, not as a menu laid over the box.
        case SH_ComboBox_Popup:
        case SH_EtchDisabledText:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, answer);
        }
    }

private:
    // Asks subControlRect for both areas, so the painting matches the layout that the widget works
    // with.
    void draw_group(const QStyleOptionGroupBox& group, QPainter& painter, const QWidget* widget) const {
        draw_panel(painter, subControlRect(CC_GroupBox, &group, SC_GroupBoxFrame, widget), Qt::NoBrush,
                   colours::faint_outline);
        painter.save();
        painter.setFont(bold_font());
        painter.setPen(group.palette.windowText().color());
        // TextShowMnemonic turns the ampersand before a shortcut letter into an underline.
        painter.drawText(subControlRect(CC_GroupBox, &group, SC_GroupBoxLabel, widget),
                         Qt::AlignVCenter | Qt::TextShowMnemonic, group.text);
        painter.restore();
    }
};

QPalette house_palette() {
    // This constructor takes the button colour first and the window colour second, and derives the
    // other roles from them. The lines below replace those that matter here.
    QPalette palette{QColor(colours::panel), QColor(colours::window)};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a colour group setColor writes to all groups, so the disabled colour has to
        // follow; in reverse order it would be overwritten. The same holds for Base below.
        palette.setColor(role, colours::text);
        palette.setColor(QPalette::Disabled, role, colours::disabled_text);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, 0xfff5f7fa);
    palette.setColor(QPalette::Disabled, QPalette::Base, colours::window);
    palette.setColor(QPalette::Highlight, colours::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colours::accent);
    return palette;
}

}

void apply_style() {
    constexpr qreal point_size = 9.75;
    // The application takes ownership of the style. It is set before the palette because a change
    // of style can reset the palette.
    QApplication::setStyle(new HouseStyle);
    QApplication::setPalette(house_palette());
    QFont font("Liberation Sans");
    // A size with a fraction needs setPointSizeF, as setPointSize takes whole points.
    font.setPointSizeF(point_size);
    QApplication::setFont(font);

    // Adds the icon folders of the standard data locations to the paths already known. Paths and
    // theme name must both be in place before the window icon is looked up.
    QIcon::setThemeSearchPaths(
        QIcon::themeSearchPaths() +
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
    QApplication::setWindowIcon(QIcon::fromTheme(icons::firm));

    QLocale::setDefault(QLocale(QLocale::Czech));
    // An installed translator has to live as long as it is used, so the application owns it. If
    // the Czech file can't be loaded, nothing is installed and Qt's own texts stay untranslated.
    auto* czech = new QTranslator(qApp);
    if (czech->load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(czech);
}

// Measures the caption as it is now, so the title must be set first. A caption 200 pixels wide
// gives 330.
int title_width(const QWidget& window) {
    constexpr int title_buttons = 130;
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + title_buttons;
}

}
