#pragma once

#include "SourceBank.h"

#include <QStringList>

// The rules the sources must follow beyond their shape. Pictures and animation pages are looked up in the
// sources folder (pictures/NAME.svg, flash/NAME.html and flash/NAMEx.html).

// Problems of one question on its own, as reasons without a prefix.
QStringList QuestionProblems(const SourceQuestion &question, const SourceCategory &category,
                             const QString &folder);

// Every rule across the whole bank, one "FILE: ..." line per problem: the questions' own rules, ids and
// titles used twice, categories and their files, ratio rows.
void CheckSources(const SourceBank &bank, const QString &folder, QStringList &problems);

// The SVG a picture is rendered from, relative to the sources folder: "pictures/NAME.svg".
QString PictureSourceName(const QString &picture);
