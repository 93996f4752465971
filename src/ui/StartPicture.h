#pragma once

#include <QString>

class QWidget;

// The main menu's first frame, kept from an earlier start. Drawing the menu live takes most of start-up
// (its art, and loading and rasterising the CJK glyphs); the kept picture is on screen in a blit, and the
// live drawing follows at once underneath it, pixel for pixel the same.
//
// A picture is kept per program build, window size, scale and the words, places and states of every
// control on the window; anything else is a miss and the window draws live, as at a first start.
namespace StartPicture
{

// Call once the window has been shown and before its first frame. Covers it with the kept picture when one
// matches (and returns true); the cover goes as soon as that frame is on screen. On a miss, the window as
// drawn live is kept for the next start, half a second after it is first shown, unless the mouse is then on
// one of its controls.
bool Cover(QWidget *window);

// Where the picture is kept: one file in the user's cache folder.
QString FilePath();

} // namespace StartPicture
