/*
 * Asks for a save path in a named file dialog and writes bytes through QSaveFile, reporting any
 * failure in a message box.
 */
#include "FileExport.h"

#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

QString FileExport::AskPath(QWidget *parent, const QString &caption, const QString &proposedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, caption, folder + QLatin1Char('/') + proposedName,
                       QStringLiteral("CSV 文件 (*.csv)"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(proposedName);
    // Cancelling, or accepting with no file chosen, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool FileExport::Write(QWidget *parent, const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        // commit() puts the temporary file in place of path only when every write succeeded; a
        // failure to open or to commit falls through to the message.
        if (file.commit()) return true;
    }
    Dialogs::ShowMessage(
        parent, QStringLiteral("导出失败：%1\n%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}
