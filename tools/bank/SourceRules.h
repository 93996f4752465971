#pragma once

#include "SourceBank.h"

#include <QStringList>

// The rules the sources must follow beyond their shape. Pictures and animations are looked up in the
// sources folder (pictures/NAME.svg, flash/NAME.html).

// Problems of one question on its own, as reasons without a prefix.
QStringList QuestionProblems(const SourceQuestion &question, const SourceCategory &category,
                             const QString &folder);

// Every rule across the whole bank, one "FILE: ..." line per problem: the questions' own rules, ids and
// titles used twice, categories and their files, ratio rows.
void CheckSources(const SourceBank &bank, const QString &folder, QStringList &problems);

// The SVG a picture is rendered from, relative to the sources folder: "pictures/NAME.svg".
QString PictureSourceName(const QString &picture);

// The page an animation is drawn in, relative to the sources folder: "flash/NAME.html".
QString AnimationSourceName(const QString &animation);
// Empty when the animation's page is there and its card-only markers pair up, otherwise why not.
QString AnimationProblem(const QString &folder, const QString &animation);
