#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Saving a file the learner asked for, such as a CSV export.
namespace FileExport
{

// Asks where to save, starting in the user's documents with proposedName; empty when cancelled.
// The dialog is named "dlgExport" so that tests can answer it.
QString AskPath(QWidget *parent, const QString &caption, const QString &proposedName);
// Writes bytes to path through a file beside it that replaces path only when complete, so a failed
// export never leaves half a file; a failure is said in a message and false returned.
bool Write(QWidget *parent, const QString &path, const QByteArray &bytes);

} // namespace FileExport
