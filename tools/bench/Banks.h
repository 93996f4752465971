#pragma once

#include <QString>

// The banks the benchmark measures on, all made in a temporary folder: the real ones are never touched.
namespace Banks
{

// Copies the trainer's folder (executable, web-engine plugin, Exam.db, upload/, flash/) into folder.
void CopyTrainerFolder(const QString &trainerFolder, const QString &folder);

// A bank of `questions` questions spread evenly over `categories` categories (the first half Subject 1
// with true/false and single-choice questions, the second half Subject 4 with all three types),
// titles enciphered with the build key, and ratio rows for C1, A2 and A1 that give papers of 100 and
// 50 questions. Written inside one transaction; returns the path of the new Exam.db.
QString MakeLarge(const QString &folder, int questions, int categories);

} // namespace Banks
