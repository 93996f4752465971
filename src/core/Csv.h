#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Files a spreadsheet opens as they are, Chinese included.
namespace Csv
{

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break, with its
// quotes doubled.
QString Field(const QString &text);
// UTF-8 with a byte-order mark, one line per row, CRLF line ends.
QByteArray Document(const QList<QStringList> &rows);

} // namespace Csv
