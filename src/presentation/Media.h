#pragma once

#include "MediaRules.h"

#include <QImage>
#include <QSize>
#include <QString>

class PictureBox;
class Query;
class QWidget;
class WebView;

// The media step of every question window: the animation page in "flash" and the picture in "upload",
// both beside the executable.
namespace Media
{

// The card looks for the small page, the enlarge and exam windows for the large one.
inline const QString CardPageSuffix = QStringLiteral("x.html");
inline const QString LargePageSuffix = QStringLiteral(".html");

// The rules a usable file follows, shared with the question-bank tool.
using MediaRules::ExistingFileIn;
using MediaRules::NamesNothing;
using MediaRules::StretchAboveBytes;
using MediaRules::TrimBlanks;

// Reads a picture file. Raises FileError, naming the file and the reason, when the file cannot be
// decoded or is larger than the trainer shows.
QImage DecodePicture(const QString &path);

// What a row shows, worked out before anything on screen changes (so that a picture that cannot be
// decoded leaves the window as it was).
struct Plan {
    QString animationFile; // empty: no animation
    QString pictureFile;   // empty: no picture
    QImage picture;
    bool stretch = false;
    // The file exists but cannot be drawn: the question is shown with a note in place of its picture.
    bool pictureUndrawable = false;
};
// Shown in the picture box of a question whose picture cannot be drawn.
inline const QString UndrawablePictureNote = QStringLiteral("（图片无法显示）");
Plan PlanAnimation(const Query &row, const QString &suffix);
Plan PlanPicture(const Query &row);
Plan PlanMedia(const Query &row, const QString &suffix);

// Shows a plan. The browser is created in group the first time a row has an animation page; without the
// web-engine plugin the group stays hidden. browserSize: the browser's size inside group, or (when
// invalid) the size of group itself.
void ShowAnimation(const Plan &plan, QWidget *group, WebView *&browser, QSize browserSize = {});
void ShowPicture(const Plan &plan, PictureBox *pic);

// Both steps on the current row of row.
void ShowMedia(const Query &row, const QString &suffix, QWidget *group, WebView *&browser, PictureBox *pic,
               QSize browserSize = {});

} // namespace Media
