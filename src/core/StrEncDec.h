#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// Question titles (and the main-menu footer) are stored as hexadecimal digit pairs: byte i of the UTF-8
// plain text exclusive-or byte (i mod 8) of the 8-byte title key.
using TitleKey = std::array<unsigned char, 8>;

// The key the program was built with (a build-time setting).
const TitleKey &BuildTitleKey();

// Upper- and lower-case digits are accepted; a final unpaired digit is ignored. A pair that is not
// hexadecimal raises ConvertError.
QString DecipherText(const QString &stored, const TitleKey &key);
QString DecipherText(const QString &stored);

// The reverse direction, for whoever prepares a question bank. Writes upper-case digits.
QString EncipherText(const QString &plain, const TitleKey &key);
QString EncipherText(const QString &plain);

// Parses 16 hexadecimal digits into a key; returns false on anything else.
bool ParseTitleKey(const QString &hex, TitleKey &key);
