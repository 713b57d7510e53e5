#pragma once

#include "platform/report/content.h"
#include "platform/report/page.h"
#include "platform/report/text_meter.h"

namespace vorn::reports {

/// A band with its expressions compiled.
struct CompiledBand {
    CompiledBand(const Band& band, LayoutScope& scope);

    const Band* band;
    Expression when;
    std::vector<Content> contents; ///< Top to bottom.
};

/// The part of a band that one page holds: the whole of it, unless it is taller than a page.
struct Slice {
    QPointF origin; ///< Where the slice begins on the page.
    double from = 0;
    double to = std::numeric_limits<double>::infinity();
};

/// Sets the text of bands: wraps it, lets items grow and push down those below, and puts the result on a page.
class Typesetter {
public:
    /// Sets the bands for the job of the scope.
    Typesetter(const Layout& layout, JobScope& scope) : layout_(layout), scope_(scope) {}

    double height(const CompiledBand& band);
    void draw(const CompiledBand& band, const Slice& slice, Page& page);

private:
    /// An item as it prints for one row.
    struct Block {
        const Content* content;
        QRectF rect;
        QStringList lines; ///< Only where the block is drawn.
        int line_count = 0;
        Font font;
        Align align = Align::Left;
    };
    enum class Purpose { Measure, Draw };

    double set(const CompiledBand& band, Purpose purpose);
    void set_text(Block& block, Purpose purpose);
    double widest_number(const QString& text, const Font& font);
    double grow(double band_height);
    void draw_frame(const Block& block, const Slice& slice, Page& page) const;
    void draw_text(const Block& block, const Slice& slice, Page& page);
    void draw_picture(const Block& block, const Slice& slice, Page& page);

    const Layout& layout_;
    JobScope& scope_;
    TextMeter meter_;
    std::vector<Block> blocks_;
    std::map<QString, QImage> images_;
};

}
