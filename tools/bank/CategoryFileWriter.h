#pragma once

#include "SourceBank.h"

#include <QByteArray>

// A category file as people write them (bank/FORMAT.md): two-space indentation, the keys in the
// documented order, each question's options on one line, UTF-8 text unescaped.
QByteArray CategoryFileText(const SourceCategory &category);
