#pragma once

#include <QString>

// Everything the trainer reads lives beside its executable; the working directory plays no part.
namespace AppPaths
{

// The executable's folder, ending in the path separator.
QString ProgramFolder();
QString DatabasePath();
QString UploadFolder();
QString FlashFolder();

// Tests run the windows against a bank in a temporary folder. The shipped program never calls this
// (it reads no command line and no environment).
void SetProgramFolderForTests(const QString &folder);

} // namespace AppPaths
