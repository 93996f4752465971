#include "PictureRenderer.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace
{
constexpr int JpegQuality = 90;
}

bool IsJpegName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

QImage RenderSvgPicture(const QString &svgPath, bool opaque, QString &error)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        error = QStringLiteral("not a valid SVG picture");
        return {};
    }
    const QSize size = renderer.defaultSize();
    if (size.isEmpty()) {
        error = QStringLiteral("the SVG has no width and height");
        return {};
    }
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

bool SavePicture(const QImage &image, const QString &path, QString &error)
{
    QSaveFile file(path);
    const bool jpeg = IsJpegName(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !image.save(&file, jpeg ? "JPG" : "PNG", jpeg ? JpegQuality : -1) || !file.commit()) {
        error = QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
