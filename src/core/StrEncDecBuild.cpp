/*
 * Overloads that cipher with the key the program was built with.
 */
#include "BuildSettings.h"
#include "StrEncDec.h"

QString DecipherText(const QString &stored) { return DecipherText(stored, BuildTitleKey()); }

QString EncipherText(const QString &plain) { return EncipherText(plain, BuildTitleKey()); }
