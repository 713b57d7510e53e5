/*
 * Turns a register's XML answer into a tree of XmlElement and searches that tree by element name.
 * parse_xml_answer chooses the decoding and starts read_content, which calls itself for each
 * nested element; the lookups then walk the finished tree and return pointers into it, so the tree
 * must outlive them.
 */
#include "vat/xml_answer.h"

#include "platform/base/code_page.h"

#include <QXmlStreamReader>

namespace vorn {
namespace {

// read_content recurses once per level, so this bounds the stack that an answer can use.
constexpr int deepest_nesting = 100;

// Without a colon indexOf gives -1, so the cut starts at 0 and the whole name stays; "are:ICO"
// becomes "ICO".
QString local_name(QStringView qualified_name) {
    return qualified_name.mid(qualified_name.indexOf(u':') + 1).toString();
}

void read_content(QXmlStreamReader& reader, XmlElement& element, int depth) {
    if (depth > deepest_nesting)
        return reader.raiseError("nested too deep");
    // Each call reads up to the end tag of its own element. An error makes atEnd true, so all
    // levels return.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.isCharacters())
            element.text += reader.text();
        if (!reader.isStartElement())
            continue;
        XmlElement& child = element.children.emplace_back();
        child.name = local_name(reader.qualifiedName());
        // Attribute names keep their prefix, unlike element names.
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            child.attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
        read_content(reader, child, depth + 1);
    }
}

}

std::vector<const XmlElement*> XmlElement::all(const QString& wanted) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == wanted)
            found.push_back(&child);
        std::ranges::copy(child.all(wanted), std::back_inserter(found));
    }
    return found;
}

const XmlElement* XmlElement::first(const QString& wanted) const {
    const auto found = all(wanted);
    return found.empty() ? nullptr : found.front();
}

QString XmlElement::text_of(const QString& wanted) const {
    const XmlElement* element = first(wanted);
    return element ? element->text.trimmed() : QString();
}

XmlElement parse_xml_answer(const QByteArray& answer) {
    const bool is_windows_1250 = answer.left(answer.indexOf('>')).toLower().contains("windows-1250");
    // Trimmed because an XML declaration must stand at the very start.
    QXmlStreamReader reader((is_windows_1250 ? decode(answer) : QString::fromUtf8(answer)).trimmed());
    reader.setNamespaceProcessing(false);
    XmlElement document;
    read_content(reader, document, 0);
    return reader.hasError() ? XmlElement() : document;
}

}
