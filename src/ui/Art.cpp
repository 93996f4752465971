/*
 * Draws the program's own look with QPainter. Label and button factories set the CJK font, and
 * custom widgets paint a picture button, a title banner, a road scene and a page backdrop. Every
 * paintEvent first calls designRect, which scales the painter by the screen-fit factor, so all the
 * coordinates below are design units at any window size. DrawGlyph draws one symbol in a square
 * box with strokes proportional to its width.
 */
#include "Art.h"

#include "ScreenFit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

namespace
{

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Linear blend per channel: t = 0 gives a, 1 gives b, and 0.22 toward white lightens a colour
    // by 22%; alpha is not carried over, so the result is opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The pictures are drawn in design units: a window scaled down to fit the screen scales the painter,
// so that words and strokes shrink with the picture and stay sharp. Returns the widget's rectangle in
// those units.
QRectF designRect(QPainter &p, const QWidget *widget)
{
    const qreal factor = ScreenFit::Of(widget);
    p.scale(factor, factor);
    // Dividing by the factor gives the size in design units: an 800-pixel-wide widget at factor
    // 0.8 paints as 1000 units, which the scaled painter maps back to 800 pixels.
    return {0, 0, widget->width() / factor, widget->height() / factor};
}

} // namespace

QFont Art::CjkFont(int pixelSize, QFont::Weight weight)
{
    // Only the family name is asked for; Qt substitutes another font when it is not installed.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QLabel *Art::MakeLabel(QWidget *parent, const char *name, const QString &text, QRect where, int pixelSize,
                       const LabelLook &look)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    label->setFont(CjkFont(pixelSize, look.weight));
    if (look.colour) label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(look.colour)));
    // Bank text is shown as plain text, so any markup in it appears literally, wrapped and
    // anchored top-left.
    if (look.bankText) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // An explicit alignment overrides the top-left one set for bank text.
    if (look.alignment) label->setAlignment(look.alignment);
    return label;
}

namespace
{

template <typename Button>
Button *makeButton(QWidget *parent, const char *name, const QString &text, QRect where)
{
    auto *button = new Button(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(where);
    button->setFont(Art::CjkFont(16));
    return button;
}

} // namespace

QPushButton *Art::MakeButton(QWidget *parent, const char *name, const QString &text, QRect where)
{
    return makeButton<QPushButton>(parent, name, text, where);
}

QRadioButton *Art::MakeRadio(QWidget *parent, const char *name, const QString &text, QRect where)
{
    return makeButton<QRadioButton>(parent, name, text, where);
}

Art::PictureButton::PictureButton(const QString &words, Glyph glyph, QColor accent, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_accent(accent)
{
    setText(words);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab and a click give the button focus, so the focus ring can appear.
    setFocusPolicy(Qt::StrongFocus);
    // Without WA_Hover no repaint follows the mouse entering or leaving, and the hot look would
    // lag.
    setAttribute(Qt::WA_Hover);
}

void Art::PictureButton::setSubtitle(const QString &subtitle)
{
    m_subtitle = subtitle;
    // The subtitle is also the accessible description, and update repaints in the two-line layout.
    setAccessibleDescription(subtitle);
    update();
}

void Art::PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click would click again and open a second window.
    event->accept();
}

void Art::PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hot = underMouse() && isEnabled();
    const bool down = isDown();
    // The 4-unit inset leaves room for the shadow and the focus ring; pressing shifts the plate
    // down 1.5 units.
    QRectF plate = designRect(p, this).adjusted(4, 4, -4, -4);
    if (down) plate.translate(0, 1.5);

    // Shadow, then the plate with a soft vertical gradient.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, down ? 30 : 45));
    // The shadow is the plate shifted 2.5 units down, lighter while pressed.
    p.drawRoundedRect(plate.translated(0, 2.5), 11, 11);
    const QColor top = mix(m_accent, Qt::white, hot ? 0.38 : 0.22);
    // Hovering lightens the top more and uses the plain accent at the bottom; otherwise the bottom
    // is darkened by 12%.
    const QColor bottom = hot ? m_accent : mix(m_accent, Qt::black, 0.12);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(QPen(mix(m_accent, Qt::black, 0.3), 1));
    p.drawRoundedRect(plate, 11, 11);
    // A gloss along the upper half.
    QPainterPath gloss;
    // The gloss covers the upper half, inset 2 units with a smaller radius so it stays inside the
    // border.
    gloss.addRoundedRect(plate.adjusted(2, 2, -2, -plate.height() / 2), 9, 9);
    p.fillPath(gloss, QColor(255, 255, 255, 40));

    // The symbol in a light disc.
    const qreal disc = plate.height() - 16;
    const QRectF discRect(plate.left() + 10, plate.center().y() - disc / 2, disc, disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(discRect);
    // The glyph fills the disc less 20% on each side, in a darker accent so it stands out on the
    // white disc.
    DrawGlyph(p, m_glyph, discRect.adjusted(disc * 0.2, disc * 0.2, -disc * 0.2, -disc * 0.2),
              mix(m_accent, Qt::black, 0.25));

    // The words.
    const QRectF textArea(discRect.right() + 12, plate.top(), plate.right() - discRect.right() - 18,
                          plate.height());
    // The text starts 12 units right of the disc and ends 6 units before the plate's right edge.
    p.setPen(Qt::white);
    // Without a subtitle the words are centred vertically in larger type; with one, the title sits
    // on the lower edge of the upper half and the subtitle hangs from the middle.
    if (m_subtitle.isEmpty()) {
        p.setFont(CjkFont(24, QFont::Bold));
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, text());
    } else {
        p.setFont(CjkFont(21, QFont::Bold));
        p.drawText(textArea.adjusted(0, 6, 0, -plate.height() / 2 + 4), Qt::AlignBottom | Qt::AlignLeft,
                   text());
        p.setFont(CjkFont(12));
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(textArea.adjusted(0, plate.height() / 2 + 2, 0, 0), Qt::AlignTop | Qt::AlignLeft,
                   m_subtitle);
    }

    if (hasFocus()) { // the focus ring: amber around the plate, as on the other buttons
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xf2, 0x9d, 0x0b), 3));
        // The ring sits 1.5 units outside the plate with a radius one larger, so it follows the
        // corners.
        p.drawRoundedRect(plate.adjusted(-1.5, -1.5, 1.5, 1.5), 12, 12);
    }
}

void Art::DrawGlyph(QPainter &p, Glyph glyph, const QRectF &b, const QColor &color)
{
    // save and restore leave the caller's pen and brush as they were.
    p.save();
    const qreal w = b.width();
    // The stroke is 9% of the box width but at least 1.5, e.g. a box of 30 gives 2.7.
    QPen pen(color, qMax(1.5, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = b.center();
    switch (glyph) {
    // The left page runs from the spine out to the left edge and back; the right page is its
    // mirror about the centre, and a line marks the spine.
    case Glyph::Book: {
        QPainterPath left, right;
        left.moveTo(c.x(), b.top() + w * 0.18);
        left.cubicTo(c.x() - w * 0.2, b.top() + w * 0.06, b.left() + w * 0.1, b.top() + w * 0.1, b.left(),
                     b.top() + w * 0.16);
        left.lineTo(b.left(), b.bottom() - w * 0.08);
        left.cubicTo(b.left() + w * 0.12, b.bottom() - w * 0.16, c.x() - w * 0.2, b.bottom() - w * 0.14,
                     c.x(), b.bottom() - w * 0.02);
        right = left.toReversed();
        QTransform mirror;
        // Translate then scale maps x to 2c − x, a reflection about the vertical line through the
        // centre.
        mirror.translate(2 * c.x(), 0);
        mirror.scale(-1, 1);
        p.drawPath(left);
        p.drawPath(mirror.map(left));
        p.drawLine(QPointF(c.x(), b.top() + w * 0.18), QPointF(c.x(), b.bottom() - w * 0.02));
        break;
    }
    case Glyph::Stopwatch: {
        // The face is 84% of the box wide, pushed down 16% so the stem and button fit above it.
        const QRectF face(b.left() + w * 0.08, b.top() + w * 0.16, w * 0.84, w * 0.84);
        p.drawEllipse(face);
        p.drawLine(QPointF(c.x(), b.top() + w * 0.16), QPointF(c.x(), b.top()));
        p.drawLine(QPointF(c.x() - w * 0.12, b.top()), QPointF(c.x() + w * 0.12, b.top()));
        p.drawLine(face.center(), face.center() + QPointF(0, -w * 0.28));
        p.drawLine(face.center(), face.center() + QPointF(w * 0.2, w * 0.08));
        break;
    }
    case Glyph::Library: {
        const qreal bw = w * 0.18;
        // Three upright books, the middle one shorter, then a fourth leaning 14 degrees on the
        // right and a shelf line under them all.
        for (int i = 0; i < 3; ++i) {
            const qreal x = b.left() + w * 0.04 + i * (bw + w * 0.06);
            p.drawRect(QRectF(x, b.top() + w * (0.1 + 0.06 * (i % 2)), bw, w * (0.8 - 0.06 * (i % 2))));
        }
        p.save();
        // Rotating about the leaning book's top point, with its rectangle centred on that point,
        // tilts it without moving its top.
        p.translate(b.left() + w * 0.84, b.top() + w * 0.18);
        p.rotate(14);
        p.drawRect(QRectF(-bw / 2, 0, bw, w * 0.72));
        p.restore();
        p.drawLine(QPointF(b.left() - w * 0.04, b.bottom() - w * 0.06),
                   QPointF(b.right() + w * 0.06, b.bottom() - w * 0.06));
        break;
    }
    case Glyph::Checklist: {
        for (int i = 0; i < 3; ++i) {
            // Rows at 16%, 48% and 80% of the box, each a tick followed by a line to the right
            // edge.
            const qreal y = b.top() + w * (0.16 + 0.32 * i);
            QPainterPath tick;
            tick.moveTo(b.left(), y);
            tick.lineTo(b.left() + w * 0.1, y + w * 0.1);
            tick.lineTo(b.left() + w * 0.26, y - w * 0.08);
            p.drawPath(tick);
            p.drawLine(QPointF(b.left() + w * 0.4, y), QPointF(b.right(), y));
        }
        break;
    }
    case Glyph::WrongBook: {
        p.drawRoundedRect(QRectF(b.left() + w * 0.08, b.top(), w * 0.84, w), w * 0.08, w * 0.08);
        p.drawLine(QPointF(b.left() + w * 0.22, b.top()), QPointF(b.left() + w * 0.22, b.bottom()));
        // The cross is red, with a pen 10% thicker, on the page right of the spine line.
        QPen red(QColor(0xd3, 0x2f, 0x2f), pen.widthF() * 1.1, Qt::SolidLine, Qt::RoundCap);
        p.setPen(red);
        p.drawLine(QPointF(b.left() + w * 0.42, b.top() + w * 0.3),
                   QPointF(b.left() + w * 0.78, b.top() + w * 0.7));
        p.drawLine(QPointF(b.left() + w * 0.78, b.top() + w * 0.3),
                   QPointF(b.left() + w * 0.42, b.top() + w * 0.7));
        break;
    }
    case Glyph::Warning: {
        QPainterPath tri;
        tri.moveTo(c.x(), b.top() + w * 0.02);
        tri.lineTo(b.right(), b.bottom() - w * 0.06);
        tri.lineTo(b.left(), b.bottom() - w * 0.06);
        tri.closeSubpath();
        // The triangle is filled amber and outlined in the glyph colour; the mark is a stroke and
        // a small filled dot.
        p.setBrush(QColor(0xff, 0xc1, 0x07));
        p.drawPath(tri);
        p.drawLine(QPointF(c.x(), b.top() + w * 0.34), QPointF(c.x(), b.top() + w * 0.64));
        p.setBrush(color);
        p.drawEllipse(QPointF(c.x(), b.top() + w * 0.78), w * 0.03, w * 0.03);
        break;
    }
    case Glyph::Globe: {
        p.drawEllipse(b);
        // A narrow ellipse, 40% of the width, forms a meridian; the three horizontal lines form
        // the equator and two parallels.
        p.drawEllipse(QRectF(c.x() - w * 0.2, b.top(), w * 0.4, w));
        p.drawLine(QPointF(b.left(), c.y()), QPointF(b.right(), c.y()));
        p.drawLine(QPointF(b.left() + w * 0.08, b.top() + w * 0.28),
                   QPointF(b.right() - w * 0.08, b.top() + w * 0.28));
        p.drawLine(QPointF(b.left() + w * 0.08, b.bottom() - w * 0.28),
                   QPointF(b.right() - w * 0.08, b.bottom() - w * 0.28));
        break;
    }
    case Glyph::Power: {
        // Qt angles are in sixteenths of a degree: the arc starts at 125° and runs 290°, leaving a
        // 70° gap at the top for the stem.
        p.drawArc(b.adjusted(w * 0.04, w * 0.1, -w * 0.04, -w * 0.02), 125 * 16, 290 * 16);
        p.drawLine(QPointF(c.x(), b.top()), QPointF(c.x(), c.y()));
        break;
    }
    }
    p.restore();
}

Art::Banner::Banner(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle)
{
    // The title becomes the accessible name, since the banner's words are painted and not held in
    // child widgets.
    setAccessibleName(title);
}

void Art::Banner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = designRect(p, this);
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, QColor(0x0b, 0x3d, 0x91));
    sky.setColorAt(0.6, QColor(0x15, 0x65, 0xc0));
    sky.setColorAt(1, QColor(0x1e, 0x88, 0xe5));
    p.fillRect(r, sky);

    // A road running into the distance, in the gap between the title and the buttons on the right (its
    // markings would otherwise run through their words).
    const qreal horizon = r.height() * 0.36;
    // The road's centre is fixed 375 units left of the right edge, so it keeps its place beside
    // the buttons at any banner width.
    const qreal middle = r.right() - 375;
    QPainterPath road;
    // The road is 140 units wide at the bottom and narrows to 14 at the horizon, 36% down.
    road.moveTo(middle - 70, r.bottom());
    road.lineTo(middle - 7, horizon);
    road.lineTo(middle + 7, horizon);
    road.lineTo(middle + 70, r.bottom());
    road.closeSubpath();
    p.fillPath(road, QColor(255, 255, 255, 38));
    p.setPen(QPen(QColor(255, 255, 255, 120), 3, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        // Four dashes, each 12% of the road's height, starting every 24%: 8–20%, 32–44%, 56–68%
        // and 80–92%.
        const qreal t0 = 0.08 + i * 0.24, t1 = t0 + 0.12;
        const auto at = [&](qreal t) { return QPointF(middle, horizon + t * (r.bottom() - horizon)); };
        p.drawLine(at(t0), at(t1));
    }

    // Emblem: a steering wheel.
    const QRectF wheel(28, r.center().y() - 34, 68, 68);
    p.setPen(QPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wheel);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(wheel.center() - QPointF(9, 9), QSizeF(18, 18)));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(wheel.center(), QPointF(wheel.left() + 4, wheel.center().y() - 4));
    p.drawLine(wheel.center(), QPointF(wheel.right() - 4, wheel.center().y() - 4));
    p.drawLine(wheel.center(), QPointF(wheel.center().x(), wheel.bottom() - 3));

    p.setPen(Qt::white);
    p.setFont(Art::CjkFont(32, QFont::Bold));
    p.drawText(QRectF(118, 14, r.width() - 380, 46), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setFont(Art::CjkFont(15));
    p.setPen(QColor(0xe3, 0xf2, 0xfd));
    p.drawText(QRectF(120, 58, r.width() - 380, 26), Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
}

Art::RoadScene::RoadScene(QWidget *parent) : QWidget(parent) {}

void Art::RoadScene::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset one unit so that the 2-unit border drawn last is not cut at the widget's edge.
    const QRectF r = designRect(p, this).adjusted(1, 1, -1, -1);
    QPainterPath frame;
    frame.addRoundedRect(r, 14, 14);
    // Everything until setClipping(false) is clipped to the rounded frame, which rounds the
    // scene's corners.
    p.setClipPath(frame);

    const qreal w = r.width(), h = r.height();
    // The sky takes the top 46% and the grass the rest; the horizon also places the hills and the
    // vanishing point.
    const qreal horizon = r.top() + h * 0.46;
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), horizon));
    sky.setColorAt(0, QColor(0x8e, 0xc9, 0xf5));
    sky.setColorAt(1, QColor(0xe3, 0xf2, 0xfd));
    p.fillRect(QRectF(r.left(), r.top(), w, horizon - r.top()), sky);

    // Sun and clouds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf5, 0x9d));
    p.drawEllipse(QPointF(r.left() + w * 0.82, r.top() + h * 0.13), 30, 30);
    p.setBrush(QColor(255, 255, 255, 230));
    for (const QPointF &cloud : {QPointF(0.18, 0.12), QPointF(0.52, 0.2)}) {
        const QPointF at(r.left() + w * cloud.x(), r.top() + h * cloud.y());
        p.drawEllipse(at, 46, 16);
        p.drawEllipse(at + QPointF(-26, 4), 28, 13);
        p.drawEllipse(at + QPointF(24, -6), 30, 16);
    }

    // Hills.
    QPainterPath far;
    far.moveTo(r.left(), horizon);
    // The far hills are two cubic curves joined at mid-width and closed back along the horizon, so
    // they rise only above it.
    far.cubicTo(r.left() + w * 0.2, horizon - h * 0.16, r.left() + w * 0.35, horizon - h * 0.05,
                r.left() + w * 0.5, horizon - h * 0.1);
    far.cubicTo(r.left() + w * 0.7, horizon - h * 0.18, r.left() + w * 0.85, horizon - h * 0.04, r.right(),
                horizon - h * 0.08);
    far.lineTo(r.right(), horizon);
    far.closeSubpath();
    p.fillPath(far, QColor(0x81, 0xc7, 0x84));
    QLinearGradient grass(QPointF(r.left(), horizon), r.bottomLeft());
    grass.setColorAt(0, QColor(0x9c, 0xcc, 0x65));
    grass.setColorAt(1, QColor(0x55, 0x8b, 0x2f));
    p.fillRect(QRectF(r.left(), horizon, w, r.bottom() - horizon), grass);

    // The road in perspective, with edge lines and a dashed centre line.
    const QPointF vanish(r.left() + w * 0.5, horizon);
    // At the bottom the road spans 84% of the width, centred; it narrows to 16 units at the
    // vanishing point.
    const qreal halfBottom = w * 0.42;
    QPainterPath road;
    road.moveTo(vanish + QPointF(-8, 0));
    road.lineTo(vanish + QPointF(8, 0));
    road.lineTo(QPointF(vanish.x() + halfBottom, r.bottom()));
    road.lineTo(QPointF(vanish.x() - halfBottom, r.bottom()));
    road.closeSubpath();
    p.fillPath(road, QColor(0x54, 0x5b, 0x64));
    p.setPen(QPen(Qt::white, 4));
    // The edge lines end at 93% of the half width, just inside the road's sides.
    p.drawLine(vanish + QPointF(-7, 0), QPointF(vanish.x() - halfBottom * 0.93, r.bottom()));
    p.drawLine(vanish + QPointF(7, 0), QPointF(vanish.x() + halfBottom * 0.93, r.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 7; ++i) {
        // The exponent 1.6 bunches the dashes near the horizon and spreads them toward the viewer:
        // i = 0 covers about 0 to 0.015 of the depth, and i = 6 about 0.78 to 0.89.
        const qreal t0 = std::pow(i / 7.0, 1.6), t1 = std::pow((i + 0.5) / 7.0, 1.6);
        const qreal y0 = horizon + t0 * (r.bottom() - horizon), y1 = horizon + t1 * (r.bottom() - horizon);
        // Dashes widen with depth, from 2 units across at the horizon to about 11 for the last
        // one.
        const qreal half0 = 1 + t0 * 5, half1 = 1 + t1 * 5;
        QPolygonF dash({QPointF(vanish.x() - half0, y0), QPointF(vanish.x() + half0, y0),
                        QPointF(vanish.x() + half1, y1), QPointF(vanish.x() - half1, y1)});
        p.drawPolygon(dash);
    }

    // A speed-limit sign on its post: white disc, red ring, black figures.
    const QPointF sign(r.left() + w * 0.13, r.top() + h * 0.5);
    p.setPen(QPen(QColor(0x78, 0x78, 0x78), 6));
    p.drawLine(sign, sign + QPointF(0, h * 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd3, 0x2f, 0x2f));
    // A red disc of radius 44 under a white one of 34 leaves a 10-unit ring.
    p.drawEllipse(sign, 44, 44);
    p.setBrush(Qt::white);
    p.drawEllipse(sign, 34, 34);
    p.setPen(Qt::black);
    p.setFont(Art::CjkFont(34, QFont::Bold));
    p.drawText(QRectF(sign - QPointF(34, 34), QSizeF(68, 68)), Qt::AlignCenter, QStringLiteral("60"));

    // A traffic light on the right, green lit.
    const QRectF housing(r.left() + w * 0.84, r.top() + h * 0.34, 34, 92);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 6));
    p.drawLine(QPointF(housing.center().x(), housing.bottom()),
               QPointF(housing.center().x(), r.bottom() - h * 0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRoundedRect(housing, 8, 8);
    // Only the bottom lamp is bright; the red and amber lamps are dark shades, so the light reads
    // as green.
    const QColor lamps[3] = {QColor(0x5d, 0x1a, 0x1a), QColor(0x5d, 0x4a, 0x12), QColor(0x3c, 0xe0, 0x6a)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        // The lamps are 30 units apart, starting 16 units into the 92-unit housing: at 16, 46 and
        // 76.
        p.drawEllipse(QPointF(housing.center().x(), housing.top() + 16 + i * 30), 11, 11);
    }

    // A small car driving away on the right lane.
    const QPointF car(vanish.x() + w * 0.1, r.bottom() - h * 0.2);
    p.setBrush(QColor(0x19, 0x76, 0xd2));
    p.drawRoundedRect(QRectF(car.x() - 46, car.y() - 26, 92, 40), 10, 10);
    p.setBrush(QColor(0x0d, 0x47, 0xa1));
    p.drawRoundedRect(QRectF(car.x() - 32, car.y() - 46, 64, 24), 8, 8);
    p.setBrush(QColor(0xbb, 0xde, 0xfb));
    p.drawRoundedRect(QRectF(car.x() - 26, car.y() - 42, 52, 16), 5, 5);
    p.setBrush(QColor(0xef, 0x53, 0x50));
    p.drawRoundedRect(QRectF(car.x() - 42, car.y() - 16, 16, 8), 3, 3);
    p.drawRoundedRect(QRectF(car.x() + 26, car.y() - 16, 16, 8), 3, 3);
    p.setBrush(QColor(0x21, 0x21, 0x21));
    p.drawRoundedRect(QRectF(car.x() - 40, car.y() + 12, 18, 12), 3, 3);
    p.drawRoundedRect(QRectF(car.x() + 22, car.y() + 12, 18, 12), 3, 3);

    // Clipping is switched off so that the whole border stroke shows, not just its inner half.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc9, 0xb9, 0x8f), 2));
    p.drawRoundedRect(r, 14, 14);
}

Art::Backdrop::Backdrop(const QString &heading, QWidget *parent) : QWidget(parent), m_heading(heading)
{
    setAccessibleName(heading);
}

void Art::Backdrop::setHeading(const QString &heading)
{
    m_heading = heading;
    setAccessibleName(heading);
    update();
}

void Art::Backdrop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = designRect(p, this);
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
    paper.setColorAt(0.7, QColor(0xfb, 0xfc, 0xfe));
    paper.setColorAt(1, QColor(0xee, 0xf3, 0xe6));
    p.fillRect(r, paper);

    // A road to the horizon along the bottom, drawn faintly so that text stays readable over it.
    const qreal horizon = r.height() * 0.78;
    const QPointF vanish(r.width() * 0.5, horizon);
    QPainterPath road;
    road.moveTo(vanish + QPointF(-10, 0));
    road.lineTo(vanish + QPointF(10, 0));
    road.lineTo(QPointF(r.width() * 0.8, r.bottom()));
    road.lineTo(QPointF(r.width() * 0.2, r.bottom()));
    road.closeSubpath();
    p.fillPath(road, QColor(0x90, 0xa4, 0xbe, 60));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::DashLine));
    p.drawLine(vanish, QPointF(vanish.x(), r.bottom()));
    p.setPen(QPen(QColor(0x9c, 0xcc, 0x65, 120), 2));
    p.drawLine(QPointF(0, horizon), QPointF(r.width(), horizon));

    // The heading band.
    const QRectF band(0, 0, r.width(), 74);
    QLinearGradient blue(band.topLeft(), band.bottomRight());
    blue.setColorAt(0, QColor(0x0b, 0x3d, 0x91));
    blue.setColorAt(1, QColor(0x1e, 0x88, 0xe5));
    p.fillRect(band, blue);
    p.setPen(Qt::white);
    p.setFont(CjkFont(28, QFont::Bold));
    p.drawText(band.adjusted(32, 0, -32, 0), Qt::AlignVCenter | Qt::AlignLeft, m_heading);
}
