/*
 * Draws ledger amounts as a chart and manages pictures of it for printing. The form's controls
 * write into graphs_, vytvor_graf asks it for the points and hands them to chart_of, and the
 * finished chart goes into view_. Copying, printing, saving and storing in a slot all start from a
 * grab of that view and first ask has_graph. Slot pictures are files in the scratch folder, which
 * live until they are replaced, erased by the user or removed when the form closes.
 */
#include "statements/forms/fmgrafy.h"

#include "frame/tiskw.h"
#include "platform/base/paths.h"
#include "ui/forms.h"
#include "ui/lists.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QSplineSeries>
#include <QValueAxis>

namespace vorn {
namespace {

// The first digit is the number of pictures on the page, the second the place on it. The order
// matters: the pages of two, three and four pictures begin at indexes 0, 2 and 5, which both
// slot_row and tisk_radku rely on.
constexpr auto slot_names = {"2_1", "2_2", "3_1", "3_2", "3_3", "4_1", "4_2", "4_3", "4_4"};

/// The graph of one or two series in the chosen shape. The three-dimensional shapes are drawn flat.
QChart* chart_of(const MemoryRows& points, bool comparing, int shape, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setVisible(comparing);
    QStringList labels;
    for (const Row& point : points.rows())
        labels << LedgerGraphs::nazev_mesice(point[GRAF::OBDOBI]);
    const std::vector<std::pair<Field<Decimal>, QString>> series_of{{GRAF::CASTKA, "Sledované období"},
                                                                    {GRAF::MCASTKA, "Předcházející rok"}};
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    if (labels.size() > 6)
        categories->setLabelsAngle(-90);
    auto* values = new QValueAxis;
    values->setLabelFormat("%.0f");
    values->setTitleText("tis. Kč");
    // An axis has to be in the chart before a series is attached to it, and so does the series
    // itself; hence addAxis, addSeries and attachAxis in this order.
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    const int count = comparing ? 2 : 1;
    if (shape <= 2) {
        auto* bars = new QBarSeries;
        // One set per year within a single bar series puts the bars of both years side by side in
        // each category.
        for (int i = 0; i < count; ++i) {
            auto* set = new QBarSet(series_of[i].second);
            for (const Row& point : points.rows())
                *set << point[series_of[i].first].to_double();
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        for (int i = 0; i < count; ++i) {
            auto* line = shape == 3 ? new QSplineSeries : new QLineSeries;
            line->setName(series_of[i].second);
            int x = 0;
            for (const Row& point : points.rows())
                line->append(x++, point[series_of[i].first].to_double());
            QAbstractSeries* series = line;
            if (shape == 4 || shape == 5) {
                auto* area = new QAreaSeries(line);
                area->setName(series_of[i].second);
                // With two areas the later one covers the earlier, so both are made translucent.
                area->setOpacity(count == 2 ? 0.6 : 1.0);
                series = area;
            } else if (shape == 3) {
                QPen pen = line->pen();
                pen.setWidth(6);
                line->setPen(pen);
            }
            chart->addSeries(series);
            // Line points lie at 0, 1, 2 and so on, which needs a numeric axis, hidden because the
            // categories already carry the labels. The half step at either end puts a point in the
            // middle of its category: 12 labels give -0.5 to 11.5. Without points the range is
            // -0.5 to 0.5 and does not collapse.
            auto* positions = new QValueAxis;
            positions->setRange(-0.5, std::max<qsizetype>(labels.size(), 1) - 0.5);
            positions->setVisible(false);
            chart->addAxis(positions, Qt::AlignTop);
            series->attachAxis(positions);
            series->attachAxis(values);
        }
    }
    // Starting from 0 keeps the zero line within the axis: amounts from 40 to 90 give 0 to 90,
    // amounts from -30 to -10 give -30 to 0.
    double lowest = 0, highest = 0;
    for (const Row& point : points.rows())
        for (const auto& [amount, name] : series_of) {
            lowest = std::min(lowest, point[amount].to_double());
            highest = std::max(highest, point[amount].to_double());
        }
    // Whole thousands: a small range keeps whole steps.
    values->setRange(lowest, std::max(highest, lowest + 5));
    // Rounds the range just set, so it has to come after setRange. Amounts of 0 to 2 arrive here
    // as 0 to 5.
    values->applyNiceNumbers();
    return chart;
}

}

FmGrafy::FmGrafy(Station& station) : FrmParent(station), graphs_(kh) {
    // All slots must exist before the buttons are made: the handlers keep references to them,
    // which would dangle if the vector grew later.
    for (const char* name : slot_names)
        slots_.push_back({name, {}, {}});
    view_ = new QChartView;
    view_->setMinimumSize(620, 480);
    view_->setRenderHint(QPainter::Antialiasing);
    const Firm& firm = kh.firm();
    // The caption is the last character of the slot's name, "1" for "2_1", with a tick once a
    // picture is stored. Caption and tip are given as functions, because the slot changes after
    // the button is made.
    const auto slot_button = [this](Slot& slot) {
        return &button(slot.name.right(1), [this, &slot] { uloz_obrazek(slot); })
                    .named(slot.name)
                    .caption_from(
                        [&slot] { return slot.file.isEmpty() ? slot.name.right(1) : slot.name.right(1) + " ✓"; })
                    .tip_from([&slot] { return slot.title; });
    };
    const auto slot_row = [&](const char* caption, int pictures, int from) -> FormRow& {
        Controls members{label(caption)};
        for (int i = 0; i < pictures; ++i)
            members.push_back(*slot_button(slots_[from + i]));
        members.push_back(
            button("Tisk", [this, pictures] { tisk_radku(pictures); }).named(QString("tisk%1").arg(pictures)));
        return row(members);
    };
    // Both account boxes edit the same c_ucet and ukazatel decides which one is seen: the analytic
    // box for 2, otherwise the synthetic one, which accepts input only for 1. Their pointers are
    // kept so that vytvor_graf can put the focus into the right one.
    add({beside({
        stack({
            choice("Zvolte ukazatel:", &graphs_.ukazatel, choices_of(LedgerGraphs::indicators()))
                .named("ukazatel")
                .on_change([this] { change_indicator(); }),
            *(synthetic_box_ = &number("Syntetický / analytický účet:", &graphs_.c_ucet, "999")
                                    .named("c_ucet")
                                    .visible_when([this] { return graphs_.ukazatel != 2; })
                                    .enabled_when([this] { return graphs_.ukazatel == 1; })),
            *(analytic_box_ = &number("Syntetický / analytický účet:", &graphs_.c_ucet, firm.cfpic)
                                   .named("c_aucet")
                                   .visible_when([this] { return graphs_.ukazatel == 2; })),
            centre("Středisko:", &graphs_.c_str).nevalidovat().named("c_str"),
            // The opening period, month 00, may begin the range.
            from_to(period("Za období:", &graphs_.obdobi1).bounds(0, 12).named("obdobi1"),
                    period({}, &graphs_.obdobi2).bounds(0, 12).named("obdobi2")),
            check_box("Porovnat s předcházejícím rokem", &graphs_.porovnat).named("porovnat"),
            check_box("Znovu aktualizovat výběr dat z aktuálního roku", &graphs_.aktualizovat).named("aktualizovat"),
            check_box("Oddělit hospodářský rok", &graphs_.oddelit_hr).named("oddelit_hr"),
            check_box("Černobíle", &monochrom_).named("monochrom"),
            row({options("Zobrazená data:", &graphs_.obraty, {"Měsíční obraty", "Kumulace"}).named("obraty"),
                 options("Tvar grafu:", &typ_grafu_,
                         {"Sloupcový 3D", "Sloupcový 2D", "Pás 3D", "Plocha 3D", "Plocha 2D", "Spojnicový"})
                     .named("typ_grafu")}),
            buttons({button("Vytvořit graf", [this] { vytvor_graf(); }).named("vytvor").key("Ctrl+Return"), gap(),
                     cancel_button("Konec").named("konec")}),
            group("Příprava pro tisk:",
                  {row({label("Načíst do schránky:"),
                        button("", [this] { do_schranky(); })
                            .icon(icons::copy)
                            .tip("Zkopíruje graf do schránky")
                            .named("schranka"),
                        label("Aktuální graf:"),
                        button("Vytisknout", [this] { vytisknout(); }).icon(icons::print).named("vytisknout"),
                        button("Uložit jako soubor", [this] { uloz_jako(); }).named("ulozit")}),
                   slot_row("2 na stránku:", 2, 0), slot_row("3 na stránku:", 3, 2), slot_row("4 na stránku:", 4, 5),
                   buttons({button("", [this] { smaz_obrazky(true); })
                                .icon(icons::remove)
                                .tip("Vymaže uložené obrázky")
                                .named("smazat")})}),
        }),
        custom({}, view_).grow(),
    })});
}

// Repeating the removal after may_close does no harm, since emptied slots have no file name and
// are skipped.
FmGrafy::~FmGrafy() {
    smaz_obrazky(false);
}

bool FmGrafy::may_close() {
    smaz_obrazky(false);
    return true;
}

// Converts the account left over from the other indicator, as both share one field. With a cfksu
// of 1000, account 518000 becomes 518 for indicator 1, and 518 becomes 518000 for indicator 2;
// zero stays zero.
void FmGrafy::change_indicator() {
    const int cfksu = kh.firm().cfksu;
    if (graphs_.ukazatel == 1 && graphs_.c_ucet > 999)
        graphs_.c_ucet /= cfksu;
    else if (graphs_.ukazatel == 2 && graphs_.c_ucet < 999)
        graphs_.c_ucet *= cfksu;
}

void FmGrafy::vytvor_graf() {
    if ((graphs_.ukazatel == 1 || graphs_.ukazatel == 2) && graphs_.c_ucet == 0) {
        kh.stop("Zadejte účet.");
        (graphs_.ukazatel == 1 ? synthetic_box_ : analytic_box_)->focus();
        return;
    }
    // Without points the earlier chart stays in view, and so does drawn_.
    const auto points = graphs_.vytvor_graf(kh);
    if (!points)
        return;
    // setChart hands the old chart back to the caller, so it is deleted here, and only after the
    // view has let go of it. The first time this is the empty chart the view was created with.
    QChart* previous = view_->chart();
    view_->setChart(chart_of(*points, graphs_.porovnat, typ_grafu_, graphs_.nadpis()));
    delete previous;
    drawn_ = true;
}

// Besides answering, it tells the user to create a graph first, so callers just return on false.
bool FmGrafy::has_graph() const {
    if (!drawn_)
        kh.stop("Vytvořte nejdříve graf.");
    return drawn_;
}

// The grey conversion happens on the grabbed image, so monochrom_ counts at the moment of copying
// or saving and needs no new drawing.
QImage FmGrafy::picture() const {
    QImage image = view_->grab().toImage();
    return monochrom_ ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// Returns the path unresolved; whoever opens or removes the file has to pass it through
// kh.paths().resolve.
QString FmGrafy::picture_file() const {
    const QString file = Paths::join_path(Folders::scratch, kh.unique_name() + ".bmp");
    picture().save(kh.paths().resolve(file), "BMP");
    return file;
}

void FmGrafy::do_schranky() {
    if (!has_graph())
        return;
    QGuiApplication::clipboard()->setImage(picture());
    kh.inform("Soubor byl načten do schránky.");
}

void FmGrafy::vytisknout() {
    if (!has_graph())
        return;
    const QString file = picture_file();
    // The layout gets its picture and title as values, so the job's table is just a single blank
    // row.
    MemoryRows page(std::vector<AnyField>{fields::text("TISK", 10)});
    page.append(page.blank());
    tiskw(kh, PrintJob("r_graf1", page).value("nobr01", graphs_.nadpis()).value("lcSoubor", kh.paths().resolve(file)));
    QFile::remove(kh.paths().resolve(file));
}

void FmGrafy::uloz_jako() {
    if (!has_graph())
        return;
    const auto file = kh.prompts().choose_file(
        {.title = "Uložit graf", .filter = "BMP (*.bmp)", .purpose = FileRequest::Purpose::SaveUnasked});
    if (file && !picture().save(*file, "BMP"))
        kh.stop("Soubor " + *file + " nelze zapsat.");
}

// The old file is removed before its name is overwritten, as nothing else remembers it. The title
// is stored along with the picture, because the form's choices may be different by the time the
// page is printed.
void FmGrafy::uloz_obrazek(Slot& slot) {
    if (!has_graph())
        return;
    if (!slot.file.isEmpty())
        QFile::remove(kh.paths().resolve(slot.file));
    slot.file = picture_file();
    slot.title = graphs_.nadpis();
}

void FmGrafy::tisk_radku(int pictures) {
    const auto first = slots_.begin() + (pictures == 2 ? 0 : pictures == 3 ? 2 : 5);
    const std::vector<Slot> row(first, first + pictures);
    // Only a wholly empty page is refused. With two of three slots filled the page is printed and
    // the third picture gets an empty path.
    if (std::ranges::all_of(row, [](const Slot& slot) { return slot.file.isEmpty(); })) {
        kh.stop("Nejdříve vytvořte a uložte si grafy.");
        return;
    }
    MemoryRows page(std::vector<AnyField>{fields::text("TISK", 10)});
    page.append(page.blank());
    PrintJob job(QString("r_graf%1").arg(pictures), page);
    for (int i = 0; i < pictures; ++i)
        job.value(QString("nobr0%1").arg(i + 1), row[i].title)
            .value(QString("sobr0%1").arg(i + 1), row[i].file.isEmpty() ? QString() : kh.paths().resolve(row[i].file));
    tiskw(kh, std::move(job));
}

// Asks only when the user pressed the button; closing the form removes the files without a
// question. Clearing the names also takes the ticks off the slot buttons.
void FmGrafy::smaz_obrazky(bool asking) {
    if (asking && !kh.ask("Vymazat uložené obrázky ?"))
        return;
    for (Slot& slot : slots_) {
        if (!slot.file.isEmpty())
            QFile::remove(kh.paths().resolve(slot.file));
        slot.file.clear();
        slot.title.clear();
    }
}

}
