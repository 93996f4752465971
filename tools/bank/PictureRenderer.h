#pragma once

#include <QImage>
#include <QString>

// Question pictures are drawn as SVG and stored as PNG or JPEG at the SVG's own width and height.

// Renders an SVG file; a null image and a reason when the file is not a usable SVG picture.
// An opaque image (for JPEG) gets a white background, otherwise the background stays transparent.
QImage RenderSvgPicture(const QString &svgPath, bool opaque, QString &error);

// True when a picture file name asks for JPEG (.jpg or .jpeg), false for PNG.
bool IsJpegName(const QString &fileName);

// Writes the image as PNG or JPEG (quality 90) by the extension of path.
bool SavePicture(const QImage &image, const QString &path, QString &error);
