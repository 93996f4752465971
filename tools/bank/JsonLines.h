#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Line numbers for messages about JSON sources; QJsonDocument itself keeps no positions.

// 1-based line of a byte offset (such as QJsonParseError::offset) in text.
int LineOfOffset(const QByteArray &text, qsizetype offset);

// For every array that is a value of the top-level object: the 1-based line where each element begins,
// keyed by the array's key. Meant for text that parses as JSON; anything else gives partial results.
QHash<QString, QList<int>> TopLevelArrayElementLines(const QByteArray &text);
