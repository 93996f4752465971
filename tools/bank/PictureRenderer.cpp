/*
 * Turns an SVG drawing into PNG or JPEG bytes. RenderPictureFile checks the SVG and takes its
 * size, then draws it with render at RenderedPictureSize and encodes the image. When that encoded
 * file is small, it draws and encodes again at the SVG's own size.
 */
#include "PictureRenderer.h"

#include "BankRules.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace
{

constexpr int JpegQuality = 90;

QImage render(QSvgRenderer &renderer, QSize size, bool opaque)
{
    // JPEG has no alpha channel, so it is drawn opaque on white; PNG keeps transparency in
    // premultiplied ARGB.
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image;
}

QByteArray encode(const QImage &image, bool jpeg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 leaves PNG at Qt's default.
    image.save(&buffer, jpeg ? "JPG" : "PNG", jpeg ? JpegQuality : -1);
    return bytes;
}

} // namespace

QSize RenderedPictureSize(QSize drawnSize)
{
    const QSize enlarged = drawnSize.scaled(BankRules::EnlargedPictureBox, Qt::KeepAspectRatio);
    // Only enlargement is taken. If the box were 800x600, a 200x100 drawing would become 800x400;
    // a drawing the box would shrink keeps its own size.
    return enlarged.width() > drawnSize.width() ? enlarged : drawnSize;
}

bool IsJpegName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

QByteArray RenderPictureFile(const QString &svgPath, const QString &fileName, QString &error)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        error = QStringLiteral("not a valid SVG picture");
        return {};
    }
    const QSize drawn = renderer.defaultSize();
    if (drawn.isEmpty()) {
        error = QStringLiteral("the SVG has no width and height");
        return {};
    }
    const bool jpeg = IsJpegName(fileName);
    QByteArray file = encode(render(renderer, RenderedPictureSize(drawn), jpeg), jpeg);
    // Small files are drawn again at the drawn size; this is skipped when the two sizes already
    // match, because that render would be the same.
    if (file.size() <= BankRules::NaturalSizePictureBytes && RenderedPictureSize(drawn) != drawn)
        file = encode(render(renderer, drawn, jpeg), jpeg);
    // An empty result from either encoding is reported here.
    if (file.isEmpty()) error = QStringLiteral("cannot be encoded");
    return file;
}
