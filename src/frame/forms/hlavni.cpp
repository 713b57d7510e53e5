/*
 * Builds the desktop once as a grid of framed cards and afterwards changes texts, colours and
 * enabled states in place. The build methods leave pointers to the labels and buttons in members;
 * aktualizuj and nastav_prava work on those, so they must not run before the cards exist. Later
 * the two run again when the station reports a change of firm or of rights, and a timer renews the
 * date. The periods and the background colour are read through a short-lived Kh at each refresh,
 * while a click on a shortcut runs its command with the desktop's own kh_.
 */
#include "frame/forms/hlavni.h"

#include "dictionary/dod.h"
#include "frame/due_dates.h"
#include "frame/firm_values.h"
#include "frame/forms/maker.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "ui/guarded.h"
#include "ui/style.h"
#include "ui/windows/main_window.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace vorn {
namespace {

constexpr int outer_margin = 16;
constexpr int card_spacing = 12;
// Upper limits for the content: in a larger window the cards stay this size and the surplus
// becomes empty space around them.
constexpr int widest_content = 1320;
constexpr int tallest_content = 720;
constexpr QSize logo_size{48, 48};
constexpr QSize button_icon_size{32, 32};

QString style_sheet() {
    const auto named = [](QRgb colour) { return QColor(colour).name(); };
    // The rules select widgets by the dynamic properties card, heading and due, which the builders
    // set before the widgets are shown, so no restyling is needed. An urgent heading matches two
    // QLabel rules of equal weight; the due rule comes later and wins the text colour.
    return QString("QFrame[card=true] { background: %1; border: 1px solid %2; border-radius: 6px; }"
                   "QLabel[heading=true] { color: %3; font-weight: bold; }"
                   "QLabel[due=true] { color: #800000; background: #ffff00; font-weight: bold; padding: 3px; }"
                   "QToolButton { padding: 6px 4px; }"
                   "QPlainTextEdit { background: transparent; border: none; }")
        .arg(named(colours::panel), named(colours::outline), named(colours::accent));
}

// The caller fills the layout and returns layout->parentWidget(), which is the frame made here.
// The frame has no parent until it is added to the grid of cards, which then owns it.
template <class Layout>
Layout* card() {
    auto* frame = new QFrame;
    frame->setProperty("card", true);
    auto* layout = new Layout(frame);
    layout->setContentsMargins(outer_margin, card_spacing, outer_margin, card_spacing);
    return layout;
}

QLabel* plain_label(const QString& text, const char* name = "") {
    auto* label = new QLabel(text);
    // Names of firms and users may contain characters such as < or &, and plain text keeps Qt from
    // reading them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

/// The group headings are set apart by the layout, not by their blanks; the highlight of the due dates keeps its own.
QLabel* heading_label(const QString& text, const char* name = "", bool keeps_blanks = false) {
    QLabel* label = plain_label(keeps_blanks ? text : text.trimmed(), name);
    label->setProperty("heading", true);
    return label;
}

/// Blank when the table does not open, which opening the firm has told the user.
Row firm_row(Station& station) {
    try {
        // This Kh is a temporary that ends with the statement, so the desktop holds no table open
        // between refreshes.
        return in_declared_layout(Kh(station).dod());
    } catch (const Error&) {
        // A blank row in the DOD layout lets aktualizuj read the same fields without a separate
        // case.
        return Row(Schema::make(DOD::columns));
    }
}

}

// The two subscriptions are declared last in the class and are therefore destroyed first, before
// the vectors that their callbacks use.
Hlavni::Hlavni(Kh& kh, MainWindow& window)
    : kh_(kh), window_(window), firm_changes_(kh.station().firm_changed.listen([this] { aktualizuj(); })),
      rights_changes_(kh.station().rights_changed.listen([this] { nastav_prava(); })) {
    setObjectName("hlavni");
    // Without this, a child widget would not paint the Window colour that aktualizuj puts in the
    // palette.
    setAutoFillBackground(true);

    auto* content = new QWidget;
    content->setStyleSheet(style_sheet());
    content->setMaximumSize(widest_content, tallest_content);
    auto* cards = new QGridLayout(content);
    cards->setContentsMargins({});
    cards->setSpacing(card_spacing);
    cards->addWidget(build_header(), 0, 0, 1, 2);
    // The shortcuts span two rows beside the periods and the due dates. Row 2 gets the spare
    // height, so the list of due dates grows, and the columns share the width 2 to 1.
    cards->addWidget(build_shortcuts(), 1, 0, 2, 1);
    cards->addWidget(build_periods(), 1, 1);
    cards->addWidget(build_due_dates(), 2, 1);
    cards->addWidget(build_footer(), 3, 0, 1, 2);
    cards->setRowStretch(2, 1);
    cards->setColumnStretch(0, 2);
    cards->setColumnStretch(1, 1);

    auto* centred = new QHBoxLayout(this);
    centred->setContentsMargins(outer_margin, outer_margin, outer_margin, outer_margin);
    centred->addWidget(content);

    // The day changes under a bookkeeper who works past midnight.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &Hlavni::show_today);
    clock->start(std::chrono::minutes(1));

    // Both calls need the pointers stored by the build methods, and they come before set_desktop
    // so that the window receives a filled desktop.
    aktualizuj();
    nastav_prava();
    window.set_desktop(*this);
}

// While the desktop exists, aktualizuj sets the window title from the firm's data, so the
// program's own title is put back here. The window must still be alive at this point.
Hlavni::~Hlavni() {
    window_.setWindowTitle(msgcap);
}

QWidget* Hlavni::build_header() {
    auto* layout = card<QGridLayout>();
    auto* logo = new QLabel;
    logo->setPixmap(program_icon().pixmap(logo_size));
    QLabel* firm = firm_ = plain_label(kh_.firm().qqnazevfm, "firma");
    QFont large = firm->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    firm->setFont(large);

    layout->setHorizontalSpacing(card_spacing);
    layout->setVerticalSpacing(0);
    layout->addWidget(logo, 0, 0, 2, 1);
    layout->addWidget(firm, 0, 1);
    layout->addWidget(plain_label("Přihlášený uživatel: " + kh_.user().uz_jmeno, "user"), 1, 1);
    today_ = plain_label({}, "tx_datum");
    // show_today writes through today_, so the label has to exist first.
    show_today();
    layout->addWidget(today_, 0, 2, Qt::AlignRight);
    layout->addWidget(plain_label("Datum přihlášení: " + kh_.datum().to_text(), "lab_uz_datum"), 1, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    return layout->parentWidget();
}

// Each group takes one grid row, with its heading in column 0 and its buttons from column 1 on.
// The button columns stretch equally, which keeps the groups aligned.
QWidget* Hlavni::build_shortcuts() {
    auto* layout = card<QGridLayout>();
    int line = 0;
    for (const ShortcutGroup& group : desktop_shortcuts()) {
        int column = 0;
        layout->addWidget(heading_label(kh_.tx(group.heading)), line, column);
        for (const Shortcut& shortcut : group.shortcuts) {
            layout->addWidget(build_button(shortcut), line, ++column);
            layout->setColumnStretch(column, 1);
        }
        ++line;
    }
    layout->setSpacing(card_spacing);
    return layout->parentWidget();
}

QWidget* Hlavni::build_button(const Shortcut& shortcut) {
    auto* button = new QToolButton;
    button->setObjectName(shortcut.name);
    button->setText(kh_.tx(shortcut.caption));
    button->setToolTip(kh_.tx(shortcut.tip));
    button->setIcon(QIcon::fromTheme(shortcut.icon));
    button->setIconSize(button_icon_size);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::NoFocus);
    // The click comes long after the loop that passed the reference, so the lambda keeps its own
    // copy of the shortcut.
    connect(button, &QToolButton::clicked, this, [this, shortcut] {
        guarded(
            kh_, [&] { shortcut.command(kh_); }, shortcut.name);
    });
    // The pair is kept for nastav_prava, which needs the shortcut's right to enable or disable the
    // button.
    buttons_.emplace_back(button, shortcut);
    return button;
}

QWidget* Hlavni::build_periods() {
    const std::tuple<const char*, const char*, Field<int>> books[] = {{"POKLADNA:", "o_pokl", DOD::DOBDP},
                                                                      {"BANKA:", "o_bank", DOD::DOBDB},
                                                                      {"DODAVATELÉ:", "o_dod", DOD::DOBDD},
                                                                      {"ODBĚRATELÉ:", "o_odb", DOD::DOBDO}};
    auto* layout = card<QGridLayout>();
    layout->addWidget(heading_label(kh_.tx("Aktuální období:")), 0, 0, 1, 2);
    for (const auto& [caption, name, field] : books) {
        // The heading occupies row 0, so rowCount() gives 1 for the first book and 4 for the last.
        // The labels start empty and aktualizuj fills them.
        const int line = layout->rowCount();
        periods_.emplace_back(plain_label({}, name), field);
        layout->addWidget(plain_label(kh_.tx(caption)), line, 0);
        layout->addWidget(periods_.back().first, line, 1, Qt::AlignRight);
    }
    return layout->parentWidget();
}

QWidget* Hlavni::build_due_dates() {
    const DueDates due = due_dates(kh_);
    // A non-empty highlight replaces the standing heading, keeps its blanks and sets the due
    // property, which shows it dark red on yellow.
    const bool is_urgent = !due.highlight.isEmpty();
    QLabel* heading =
        heading_label(is_urgent ? due.highlight : kh_.tx("Nezapomeňte podat nebo zaplatit:"), "zaplat1", is_urgent);
    heading->setProperty("due", is_urgent);
    heading->setWordWrap(true);

    auto* list = new QPlainTextEdit(due.lines.join(u'\n'));
    list->setObjectName("zaplat");
    list->setReadOnly(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setFont(QFont("Liberation Mono", font().pointSize() - 1));

    auto* layout = card<QVBoxLayout>();
    layout->addWidget(heading);
    layout->addWidget(list);
    return layout->parentWidget();
}

QWidget* Hlavni::build_footer() {
    auto* layout = card<QHBoxLayout>();
    layout->setSpacing(2 * card_spacing);
    layout->addWidget(plain_label(QString("KH-VORN verze ") + kh_verze, "verze"));
    layout->addStretch();
    layout->addWidget(maker_contacts(kh_));
    // The link needs an address to send to, so it is left out when the settings hold none.
    if (const QString address = kh_.settings().nast_eml_prg; !address.isEmpty()) {
        const QString body = QString("Program %1\r\nVerze programu: %2").arg(program_code, kh_verze);
        layout->addWidget(support_link(kh_, "Odeslat e-mail: ", "E-mail k programu VORN", body));
    }
    return layout->parentWidget();
}

void Hlavni::show_today() {
    const Date today = kh_.today();
    // The weekday stands inside a sentence and is therefore put in lower case.
    today_->setText("Dnes je " + den_v_tydnu(today).toLower() + " " + today.to_text());
}

void Hlavni::aktualizuj() {
    show_today();
    firm_->setText(kh_.firm().qqnazevfm);
    const Row dod = firm_row(kh_.station());
    for (const auto& [label, field] : periods_)
        label->setText(format(dod[field], "9999/99"));

    // QColor takes components from 0 to 255, so stored values are clamped: 300 becomes 255 and -5
    // becomes 0.
    const auto part = [&](const Field<int>& field) { return std::clamp(dod[field], 0, 255); };
    const QColor chosen(part(DOD::RGB_R), part(DOD::RGB_G), part(DOD::RGB_B));
    QPalette background = palette();
    // Black, which is what three zero components give, counts as no colour chosen and yields the
    // default desktop colour. The components 1, 0, 0 would be used as they are.
    background.setColor(QPalette::Window, chosen == Qt::black ? QColor(colours::desktop) : chosen);
    setPalette(background);
    window_.setWindowTitle(dod[DOD::FMTEXT].isEmpty() ? msgcap : dod[DOD::FMTEXT]);
}

// A button is enabled when its right is allowed, or when the right is restricted and the shortcut
// is marked for_readers. It stays visible either way.
void Hlavni::nastav_prava() {
    for (const auto& [button, shortcut] : buttons_)
        button->setEnabled(kh_.rights().allows(shortcut.right) ||
                           (shortcut.for_readers && kh_.rights().restricts(shortcut.right)));
}

}
