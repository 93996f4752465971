#pragma once

#include "SourceBank.h"

#include <QStringList>

// Reading the JSON sources. Problems of shape (malformed JSON, a key missing or of the wrong kind, a key
// the format does not know) are appended one per line, as "FILE:LINE: reason" or
// "FILE: question ID: reason", FILE being relative to the sources folder. What could be read is kept.

// ratio.json and every questions/*.json of a sources folder, categories in file-name order.
SourceBank ReadSources(const QString &folder, QStringList &problems);

// One category file; false when nothing of it can be used.
bool ReadCategoryFile(const QString &folder, const QString &fileName, SourceCategory &category,
                      QStringList &problems);

// The category files of a sources folder ("questions/NN-*.json"), sorted.
QStringList CategoryFileNames(const QString &folder);
