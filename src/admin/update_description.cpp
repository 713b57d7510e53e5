/*
 * Parses the tagged text about an offered version. The constructor takes the header values from
 * the first line with each tag, then goes through the lines again for the list of changes;
 * is_newer_than ranks versions by what trverze makes of them.
 */
#include "admin/update_description.h"

#include "frame/start_up.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int value_width = 10;
constexpr int size_width = 12;

QString value_of(const QString& line, const QString& tag, int width = value_width) {
    return line.mid(tag.size(), width).trimmed();
}

QString first_value(const QStringList& lines, const QString& tag, int width = value_width) {
    const auto found = std::ranges::find_if(lines, [&](const QString& line) { return line.startsWith(tag); });
    // A missing tag gives an empty string, not an error.
    return found == lines.end() ? QString() : value_of(*found, tag, width);
}

}

UpdateDescription::UpdateDescription(const QString& file_id) {
    const QString version_tag = "<VERZE>";
    const QStringList all = split_lines(file_id);
    version = first_value(all, version_tag);
    date = first_value(all, "<DATUM>");
    time = first_value(all, "<CAS>");
    size = first_value(all, "<VELIKOST>", size_width);
    // Each version line becomes a heading: the tag followed by 5.10 adds "VERZE: 5.10". Other
    // lines that start with an angle bracket are dropped.
    for (const QString& line : all)
        if (line.startsWith(version_tag))
            lines << "VERZE: " + value_of(line, version_tag);
        else if (!line.startsWith(u'<'))
            lines << line;
}

bool UpdateDescription::is_newer_than(const QString& running_version) const {
    return trverze(version) > trverze(running_version);
}

}
