/*
 * Hashes and checks teacher passwords with PBKDF2-HMAC-SHA256, taking key derivation, random bytes
 * and constant-time comparison from the server driver plugin. Hash draws a 16-byte salt and joins
 * the scheme, the iteration count and the base64 salt and key with '$'. Verify splits such a
 * string, bounds its fields and derives again with the stored salt and count.
 */
#include "TeacherPassword.h"

#include "ServerDriver.h"
#include "ServerDriverPlugin.h"
#include "core/Errors.h"

#include <QByteArray>
#include <QStringList>

namespace
{

const QLatin1String Scheme("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
// Stored hashes are read back only within these bounds, so that a damaged record cannot make the
// check run for hours or not at all.
constexpr int MinimumIterations = 1000;
constexpr int MaximumIterations = 10000000;

// The crypto lives in the server plugin with the TLS library that provides it.
ServerDriverPlugin &crypto()
{
    // Looked up on every call; a missing plugin raises AppError with the driver's own explanation.
    ServerDriverPlugin *driver = ServerDriver::Load();
    if (!driver) throw AppError(ServerDriver::Missing());
    return *driver;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    QByteArray key(KeyBytes, '\0');
    if (!crypto().derivePbkdf2Sha256(password.toUtf8(), salt, iterations, key))
        throw AppError(QStringLiteral("无法计算密码的散列值"));
    return key;
}

} // namespace

namespace TeacherPassword
{

QString Hash(const QString &password, int iterations)
{
    QByteArray salt(SaltBytes, '\0');
    if (!crypto().fillRandom(salt)) throw AppError(QStringLiteral("无法取得随机数，密码没有保存"));
    const QByteArray key = derive(password, salt, iterations);
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

Check Verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Anything but exactly four '$'-separated fields led by the scheme is Unreadable, before any
    // costly derivation.
    if (parts.size() != 4 || parts[0] != Scheme) return Check::Unreadable;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const auto decode = [](const QString &text) {
        return QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    };
    const auto salt = decode(parts[2]);
    const auto key = decode(parts[3]);
    // A stored count of 500 or 20000000, an empty or badly encoded salt, or a key not decoding to
    // 32 bytes all give Unreadable.
    if (!numeric || iterations < MinimumIterations || iterations > MaximumIterations || !salt ||
        salt.decoded.isEmpty() || !key || key.decoded.size() != KeyBytes)
        return Check::Unreadable;
    const QByteArray given = derive(password, salt.decoded, iterations);
    return crypto().sameBytes(given, key.decoded) ? Check::Match : Check::Mismatch;
}

} // namespace TeacherPassword
