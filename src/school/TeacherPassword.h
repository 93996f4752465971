#pragma once

#include <QString>

// The teacher's password is kept only as a salted, slow hash: PBKDF2-HMAC-SHA256 with a random salt,
// written as "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>" so that a later, higher
// iteration count still verifies the hashes made before it.
namespace TeacherPassword
{

// Fewer characters are refused when the password is set.
constexpr int MinimumLength = 6;
// About a quarter of a second on a school PC: cheap for one teacher, dear for a guesser.
constexpr int Iterations = 600000;

// Both raise AppError when the crypto plugin is missing; Hash also when no random salt can be had.
QString Hash(const QString &password, int iterations = Iterations);

enum class Check { Match, Mismatch, Unreadable };
// Compares in constant time. Unreadable: the stored text is not a hash this program writes.
Check Verify(const QString &password, const QString &stored);

} // namespace TeacherPassword
