/*
 * Turns a layout file and the files it extends into one Layout. The chain is walked first, from
 * the layout to its farthest base, gathering plain keys in `fields_` and column changes in
 * `changes_`. The page, columns, sections, groups and summary are then built from these, each step
 * taking its keys out of `fields_`. The order matters: bands need the page's width, and the
 * summary looks at the finished columns and groups.
 */
#include "platform/report/band_reader.h"
#include "platform/report/layout_files.h"

namespace vorn::reports {
namespace {

// The error text in `read_groups` spells this number out in words, so the two change together.
constexpr std::size_t most_groups = 4;

/// Reads one layout with the chain of those it extends.
class LayoutReader {
public:
    Layout read(const QString& path) {
        layout_.name = QFileInfo(path).completeBaseName();
        read_chain(path);
        read_page();
        Font font;
        fields_.read("size", font.size);
        // The width is handed over here, so the paper and margin must be settled by `read_page`
        // before.
        BandReader bands(sources_, layout_.width(), font);
        read_columns(bands);
        for (const auto& key : keys::sections)
            if (const toml::node* rows = fields_.take(key.name))
                layout_.*key.member = bands.section(*rows);
        read_groups(bands);
        read_summary(bands);
        // Stands after the last step that takes from `fields_`; a new key of the layout has to be
        // taken above this line.
        fields_.expect_no_more();
        if (path.endsWith(".frx", Qt::CaseInsensitive))
            read_images(path);
        // A member is not moved by a plain return. The move leaves `layout_` spent, so a reader
        // serves for one read.
        return std::move(layout_);
    }

private:
    /// The keys that change what was inherited, in place of replacing it.
    struct Changes {
        // Each is null where the file lacks the key. The nodes are used only in `read_columns`, so
        // they must outlive the walk through the chain.
        const toml::node* columns;
        const toml::node* without;
        const toml::node* more_columns;
    };

    void read_chain(const QString& path) {
        const toml::table* file = &sources_.open(path);
        if (file->empty())
            throw LayoutError(QFileInfo(path).fileName(), "soubor je prázdný.");
        while (file) {
            Fields own(*file);
            // These keys are taken before the rest is inherited, since each file's changes apply
            // in turn. Pushing to the front puts the farthest base first.
            changes_.push_front({own.take("columns"), own.take("without"), own.take("more_columns")});
            // The walk starts at the layout and `emplace` keeps a name already there, so the
            // nearest file wins: with RATE defined in both the layout and its base, the layout's
            // stays. Upper case makes `rate` and `RATE` one name.
            if (const toml::node* defines = own.take("define"))
                for (const auto& [name, node] : table_of(*defines))
                    layout_.defines.emplace(QString::fromUtf8(name.str()).toUpper(), text_of(node));
            const toml::node* base = own.take("extends");
            fields_.inherit(own);
            file = base ? &sources_.open_named(*base) : nullptr;
        }
        // The house file joins last and only through `inherit`, so the special treatment of
        // columns, defines and `extends` above does not reach it.
        fields_.inherit(Fields(sources_.open(":/reports/_house.toml")));
    }

    void read_page() {
        constexpr const char* pages[] = {"A4", "A4 landscape", "A5", "A5 landscape"};
        // The position in the list carries both facts: from 2 up it is A5, and odd is landscape.
        // "A5 landscape" is 3, so both hold; without the key it is 0, upright A4.
        const int page = fields_.choice("page", pages).value_or(0);
        layout_.a5 = page >= 2;
        layout_.landscape = page % 2;
        fields_.read(keys::layout_texts, layout_);
        fields_.read("twice", layout_.twice);
        fields_.read("margin", layout_.margin);
        layout_.margin = std::min(layout_.margin, Layout::widest_margin);
    }

    static ListColumn column(Fields& fields, const Item& plain) {
        ListColumn column;
        fields.read("when", column.when);
        column.cell = BandReader::item(fields, plain);
        fields.read("head", column.head);
        fields.read("over", column.over);
        fields.read("width", column.width);
        fields.read("stretch", column.stretch);
        // The name by which `without`, `after` and `before` find the column: its value, or its
        // text if it has no value, unless `name` gives another.
        column.cell.column = column.cell.value.isEmpty() ? column.cell.text : column.cell.value;
        fields.read("name", column.cell.column);
        // A text is the total's own expression, `true` sums the column's value, so `price` gives
        // `sum(price)`, and `false` leaves the column without a total.
        if (const toml::node* total = fields.take("total")) {
            if (!total->is_boolean())
                column.total = text_of(*total);
            else if (total->as_boolean()->get())
                column.total = "sum(" + column.cell.value + ")";
        }
        fields.expect_no_more();
        return column;
    }

    auto find_column(const QString& name) {
        return std::ranges::find_if(layout_.columns, [&](const ListColumn& column) {
            return column.cell.column.compare(name, Qt::CaseInsensitive) == 0;
        });
    }

    auto named_column(const toml::node& name) {
        const auto found = find_column(text_of(name));
        if (found == layout_.columns.end())
            throw LayoutError(place_of(name), "neznámý sloupec " + text_of(name) + ".");
        return found;
    }

    // A column whose name is already present is replaced where it stands, and `after` and `before`
    // are then not looked up. Otherwise `after` goes ahead of `before`, and with neither the
    // column goes to the end. With a, b and `after` = a, the new one lands between them.
    void add_column(const toml::node& node, const BandReader& bands) {
        Fields fields(node);
        const toml::node* after = fields.take("after");
        const toml::node* before = fields.take("before");
        const ListColumn added = column(fields, bands.plain(place_of(node)));
        if (const auto same = find_column(added.cell.column); same != layout_.columns.end())
            *same = added;
        else if (after)
            layout_.columns.insert(named_column(*after) + 1, added);
        else
            layout_.columns.insert(before ? named_column(*before) : layout_.columns.end(), added);
    }

    void read_columns(const BandReader& bands) {
        // Each file works on what its bases left: `columns` starts afresh, then `more_columns`
        // adds, then `without` removes. From a base with a, b, a layout that adds c and goes
        // without b ends with a, c.
        for (const Changes& changes : changes_) {
            if (changes.columns) {
                layout_.columns.clear();
                for (const toml::node& node : list_of(*changes.columns)) {
                    Fields fields(node);
                    layout_.columns.push_back(column(fields, bands.plain(place_of(node))));
                }
            }
            if (changes.more_columns)
                for (const toml::node& node : list_of(*changes.more_columns))
                    add_column(node, bands);
            if (changes.without)
                for (const toml::node& name : list_of(*changes.without))
                    layout_.columns.erase(named_column(name));
        }
        if (const toml::node* node = fields_.take("line")) {
            Fields line(*node);
            QString bold_when;
            layout_.line.place = place_of(*node);
            line.read("when", layout_.line.when);
            line.read("bold_when", bold_when);
            line.expect_no_more();
            // Runs once the columns are complete, so that added ones get the line's condition too;
            // a column's own condition stays.
            for (ListColumn& column : layout_.columns)
                if (column.cell.bold_when.isEmpty())
                    column.cell.bold_when = bold_when;
        }
    }

    void read_groups(BandReader& bands) {
        const toml::node* groups = fields_.take("groups");
        if (!groups)
            return;
        if (list_of(*groups).size() > most_groups)
            throw LayoutError(place_of(*groups), "skupiny mohou být nejvýše čtyři.");
        for (const toml::node& node : list_of(*groups)) {
            // Asked before the group is added, while the list is still empty for the first one. Of
            // three groups only the first is emphasised, and a lone group is not.
            const bool emphasised = layout_.groups.empty() && list_of(*groups).size() > 1;
            Group& group = layout_.groups.emplace_back(Group{.place = place_of(node)});
            Fields fields(node);
            fields.read(keys::group_texts, group);
            fields.read(keys::group_flags, group);
            if (const toml::node* header = fields.take("header")) {
                group.header = bands.header(*header, emphasised);
                // The heading for a following page is made from the header if that is a text or a
                // list starting with one. An empty list gives null here, and the group then gets
                // no such heading of its own accord.
                const toml::node* caption = header->is_array() ? header->as_array()->get(0) : header;
                if (caption && caption->is_string())
                    group.continued = {
                        bands.caption(text_of(*caption) + " ({tx('pokračování')})", group.place, emphasised)};
            }
            // Comes after the heading made above, so that the file's own section replaces it.
            if (const toml::node* continued = fields.take("continued"))
                group.continued = bands.section(*continued);
            if (const toml::node* footer = fields.take("footer"))
                group.footer = bands.footer(*footer, emphasised);
            fields.expect_no_more();
        }
    }

    void read_summary(BandReader& bands) {
        const bool totals =
            std::ranges::any_of(layout_.columns, [](const ListColumn& column) { return !column.total.isEmpty(); });
        // A summary in the file always wins. Without one, a row of totals is made if some column
        // has a total and no group is a `document`.
        if (const toml::node* summary = fields_.take("summary"))
            layout_.summary = bands.footer(*summary, true);
        else if (totals && !std::ranges::any_of(layout_.groups, &Group::document))
            layout_.summary = {bands.totals("Celkem", layout_.name, true)};
    }

    void read_images(const QString& path) {
        Fields memo(sources_.open(memo_file_of(path)));
        // Picture names keep their case, unlike the names of defines.
        if (const toml::node* images = memo.take("images"))
            for (const auto& [name, node] : table_of(*images))
                layout_.images[QString::fromUtf8(name.str())] = QByteArray::fromBase64(text_of(node).toLatin1());
        memo.expect_no_more();
    }

    LayoutSources sources_;
    // The plain keys of the whole chain, from which the steps after `read_chain` take theirs.
    Fields fields_;
    std::deque<Changes> changes_; ///< From the farthest base to the layout itself.
    Layout layout_;
};

}

QStringList built_in_layouts() {
    QStringList names;
    // Names are listed as the resources spell them. Since `built_in_layout` lowers what it is
    // given and resource paths heed case, the files themselves must be named in lower case.
    for (const QFileInfo& file : QDir(":/reports").entryInfoList({"*.toml"}, QDir::Files, QDir::Name))
        if (!file.fileName().startsWith('_'))
            names << file.completeBaseName();
    return names;
}

Layout built_in_layout(const QString& name) {
    return read_layout(":/reports/" + name.toLower() + ".toml");
}

Layout read_layout(const QString& path) {
    return LayoutReader().read(path);
}

}
