#pragma once

// Picture files and animation pages written by the tests into a bank's upload and flash folders.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace MediaFiles
{

inline QString upload(const QString &bank) { return bank + QStringLiteral("/upload/"); }
inline QString flash(const QString &bank) { return bank + QStringLiteral("/flash/"); }

inline void makeFolders(const QString &bank)
{
    QDir().mkpath(upload(bank));
    QDir().mkpath(flash(bank));
}

inline bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A PNG of the given size, padded after its end to exactly bytes bytes when bytes > 0 (readers stop at
// the end of the image). Returns false when the picture alone is already larger.
inline bool writePicture(const QString &path, QSize size, qint64 bytes = 0,
                         QColor colour = QColor(0x2e, 0x7d, 0x32))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::white);
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (bytes > 0) {
        if (data.size() > bytes) return false;
        data.append(QByteArray(bytes - data.size(), '\0'));
    }
    return writeBytes(path, data);
}

// A no-entry sign on its post beside a road, 320 x 200 times scale: the picture of the sign question the
// screenshots show (FixtureBank::NoEntrySignQuestion).
inline bool writeNoEntrySign(const QString &path, qreal scale = 1)
{
    QImage sign(QSize(320, 200) * scale, QImage::Format_RGB32);
    sign.fill(QColor(0xdd, 0xe9, 0xf4));
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillRect(QRect(0, 130, 320, 70), QColor(0x5f, 0x67, 0x70));
    painter.fillRect(QRect(0, 162, 320, 5), Qt::white);
    painter.fillRect(QRect(158, 20, 6, 112), QColor(0x70, 0x70, 0x70));
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
    painter.drawEllipse(QPointF(161, 62), 46, 46);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(131, 55, 60, 14));
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return sign.save(path);
}

inline bool writePage(const QString &path, const QString &title, const QString &body = QString())
{
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body>%2</body></html>")
            .arg(title, body);
    return writeBytes(path, html.toUtf8());
}

} // namespace MediaFiles
