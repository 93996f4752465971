/*
 * Turns question text to and from the stored form of hexadecimal digit pairs, each byte
 * exclusive-or one byte of an 8-byte key, and parses such a key from 16 digits.
 */
#include "StrEncDec.h"

#include "Errors.h"

namespace
{

// 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

QString DecipherText(const QString &stored, const TitleKey &key)
{
    // Five digits give two bytes; the odd digit is never read.
    const qsizetype pairs = stored.size() / 2;
    QByteArray plain(pairs, '\0');
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexValue(stored[2 * i]);
        const int low = hexValue(stored[2 * i + 1]);
        if (high < 0 || low < 0)
            throw ConvertError(QStringLiteral("'%1' 不是有效的十六进制数").arg(stored.mid(2 * i, 2)));
        // Key bytes repeat every 8 bytes: plain byte 9 uses key byte 1.
        plain[i] = char((high << 4 | low) ^ key[i % 8]);
    }
    return QString::fromUtf8(plain);
}

QString EncipherText(const QString &plain, const TitleKey &key)
{
    const QByteArray bytes = plain.toUtf8();
    QByteArray mixed(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        mixed[i] = char(static_cast<unsigned char>(bytes[i]) ^ key[i % 8]);
    // Each byte becomes two digits, so the output is twice the UTF-8 length.
    return QString::fromLatin1(mixed.toHex().toUpper());
}

bool ParseTitleKey(const QString &hex, TitleKey &key)
{
    if (hex.size() != 16) return false;
    for (int i = 0; i < 8; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        // On failure the bytes before the bad pair are already written into key.
        if (high < 0 || low < 0) return false;
        key[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}
