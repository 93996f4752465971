/*
 * Draws one picture inside the widget's rectangle, or a grey wrapped note when there is no
 * picture, and emits clicked for a left press and release inside a visible box that holds a
 * picture. The stretch flag chooses which of the two drawing modes applies. Each setter that
 * changes what or how it draws drops the cached scaled copy and asks for a repaint. paintEvent
 * takes its target from drawnRect and rebuilds the cache only when the target's device-pixel size
 * changes.
 */
#include "PictureBox.h"

#include "core/Errors.h"

#include <QDir>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) { setAccessibleName(QStringLiteral("试题图片")); }

void PictureBox::setDrawing(Drawing whenStretched, Drawing whenNatural)
{
    m_whenStretched = whenStretched;
    m_whenNatural = whenNatural;
    m_scaled = QImage();
    update();
}

void PictureBox::setStretch(bool stretch)
{
    // An unchanged flag keeps the cached scaled copy and skips the repaint.
    if (m_stretch == stretch) return;
    m_stretch = stretch;
    m_scaled = QImage();
    update();
}

void PictureBox::setImage(const QImage &image, const QString &path)
{
    m_image = image;
    m_fileName = path;
    m_scaled = QImage();
    update();
}

void PictureBox::clear()
{
    m_note.clear();
    setImage(QImage(), QString());
}

void PictureBox::setNote(const QString &note)
{
    m_note = note;
    setAccessibleDescription(note);
    update();
}

QRect PictureBox::drawnRect() const
{
    // An empty box gives an empty rectangle; paintEvent draws the note instead and never asks for
    // it.
    if (m_image.isNull()) return {};
    const QSize natural = m_image.size();
    const QRect box = rect();
    const auto centred = [&box](QSize size) {
        // Integer halving: a 100-wide picture in a 301-wide box starts at x 100. A picture wider
        // than the box gets a negative offset and is cut off on both sides.
        return QRect(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                     size.width(), size.height());
    };
    switch (drawing()) {
    case Drawing::Fill:
        return box;
    case Drawing::NaturalCentred:
        return centred(natural);
    case Drawing::NaturalTopLeft:
        return QRect(box.topLeft(), natural);
    case Drawing::Fit:
        return centred(natural.scaled(box.size(), Qt::KeepAspectRatio));
    case Drawing::NaturalOrShrink:
        if (natural.width() <= box.width() && natural.height() <= box.height()) return centred(natural);
        return centred(natural.scaled(box.size(), Qt::KeepAspectRatio));
    }
    // Reached only for a value outside the enum.
    return box;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        if (m_note.isEmpty()) return;
        QPainter painter(this);
        painter.setPen(QColor(0x75, 0x75, 0x75));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_note);
        return;
    }
    const QRect target = drawnRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setClipRect(rect());
    // A target of the picture's own size is drawn as it is, without the cache.
    if (target.size() == m_image.size()) {
        painter.drawImage(target.topLeft(), m_image);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The cache is made in device pixels: a 200×150 target at ratio 1.5 needs 300×225. Tagging it
    // with the ratio makes it paint at 200×150 logical pixels.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (m_scaled.size() != pixels) {
        m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawImage(target.topLeft(), m_scaled);
}

// Only a left press arms a click; a press of any other button disarms it.
void PictureBox::mousePressEvent(QMouseEvent *event) { m_pressed = event->button() == Qt::LeftButton; }

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the armed press and a left release inside the box, so dragging out before
    // releasing cancels it.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && isVisible() && !m_image.isNull()) emit clicked();
}
