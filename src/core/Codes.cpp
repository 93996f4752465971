/*
 * Maps a chooser's licence-group position to its ratio.licId code; -1 (no selection) or any other
 * position gives an empty code.
 */
#include "Codes.h"

QString LicCodeAt(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return QStringLiteral("C1");
    case 1:
        return QStringLiteral("A2");
    case 2:
        return QStringLiteral("A1");
    default:
        return QString();
    }
}
