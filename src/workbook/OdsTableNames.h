#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace workbook {

// The namespace of OpenDocument's table elements and attributes.
inline const QString kOdfTableNs =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");

// The names of the tables of an OpenDocument content part, in document order,
// without reading their cells: the markup outside the tables goes through an XML
// reader, which resolves the namespaces of each table's start tag; the content of
// a table is passed over as bytes up to its matching end tag. Throws ReadFailure
// when the part is damaged or its stream fails.
QStringList odsTableNames(QIODevice& content);

} // namespace workbook
