#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace vorn {

/// An element of a public register's answer. Names carry no namespace prefix, and texts are decoded.
struct XmlElement {
    /// The elements of that name at any depth below this one, in document order.
    std::vector<const XmlElement*> all(const QString& wanted) const;
    /// The first of them, or null.
    const XmlElement* first(const QString& wanted) const;
    /// The trimmed text of the first of them; "" when there is none.
    QString text_of(const QString& wanted) const;

    QString name;
    QHash<QString, QString> attributes;
    QString text;
    std::vector<XmlElement> children;
};

/// The document, whose one child is the root element. An answer that is cut short or is no XML gives a document
/// without children, so that nothing in it is believed.
XmlElement parse_xml_answer(const QByteArray& answer);

}
