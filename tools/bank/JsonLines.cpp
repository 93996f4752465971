/*
 * Recovers the line numbers that QJsonDocument drops. LineOfOffset counts the newlines before a
 * byte offset. TopLevelArrayElementLines scans the raw bytes once, tracking strings, escapes and a
 * stack of open brackets, and records the line where each element of the top-level object's arrays
 * begins.
 */
#include "JsonLines.h"

#include <algorithm>

int LineOfOffset(const QByteArray &text, qsizetype offset)
{
    const qsizetype end = qBound(qsizetype(0), offset, text.size());
    return int(std::count(text.cbegin(), text.cbegin() + end, '\n')) + 1;
}

QHash<QString, QList<int>> TopLevelArrayElementLines(const QByteArray &text)
{
    QHash<QString, QList<int>> lines;
    QByteArray nesting; // '{' and '[' of the values we are inside
    QByteArray currentString;
    QByteArray lastTopLevelString; // at depth 1 the last string before '[' is the array's key
    QString arrayKey;
    bool inString = false;
    bool escaped = false;
    bool expectingElement = false;
    int line = 1;
    // True only directly inside an array held by the top-level object; a deeper array such as
    // "{[[" does not count.
    const auto inTopLevelArray = [&] { return nesting == QByteArray("{["); };

    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                // Only strings at depth one are remembered, so when a top-level '[' opens, the
                // last one seen is the array's key; a string value there is overwritten by the
                // next key.
                if (nesting == QByteArray("{")) lastTopLevelString = currentString;
            } else {
                currentString += c;
            }
            // A raw newline inside a string still advances the line, so later counts stay right.
            if (c == '\n') ++line;
            continue;
        }
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        // The first non-blank byte after a top-level '[' or ',' starts an element, and its line is
        // recorded then; a ']' in that spot means an empty array.
        if (expectingElement && c != ']' && c != ',') {
            lines[arrayKey].append(line);
            expectingElement = false;
        }
        switch (c) {
        case '"':
            inString = true;
            currentString.clear();
            break;
        case '{':
            nesting += c;
            break;
        case '[':
            nesting += c;
            if (inTopLevelArray()) {
                arrayKey = QString::fromUtf8(lastTopLevelString);
                // Creates the key's list, so an empty array still appears in the result.
                lines[arrayKey];
                expectingElement = true;
            }
            break;
        case '}':
        case ']':
            nesting.chop(1);
            expectingElement = false;
            break;
        case ',':
            expectingElement = inTopLevelArray();
            break;
        default:
            break;
        }
    }
    return lines;
}
