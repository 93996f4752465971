#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Question pictures are drawn as SVG at the size the card shows them (the SVG's width and height) and
// stored as PNG or JPEG as large as the enlarge windows show them, so that they stay sharp there; the card
// scales them down to its picture area.

// The stored size of a picture drawn at drawnSize: scaled up, keeping its shape, to the largest size that
// fits the enlarge windows' picture box; a picture that is larger already keeps its own size.
QSize RenderedPictureSize(QSize drawnSize);

// True when a picture file name asks for JPEG (.jpg or .jpeg), false for PNG.
bool IsJpegName(const QString &fileName);

// The content of upload/fileName rendered from an SVG file: PNG, or JPEG (quality 90, on white) by the
// name's extension. The trainer draws a file of 4000 bytes or less at its natural size, so a drawing that
// plain is stored at its own size, which fits the card, instead of the enlarged one. Empty, with a reason,
// when the file is not a usable SVG picture.
QByteArray RenderPictureFile(const QString &svgPath, const QString &fileName, QString &error);
