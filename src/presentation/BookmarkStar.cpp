/*
 * Draws and toggles a bookmark star for one question and keeps every star in step. showQuestion
 * reads the bookmark from the learner's store. A click, Space or the window shortcut calls
 * toggleBookmark, which writes the store and broadcasts through the single BookmarkSignals
 * instance. Each star whose subId matches then updates itself from that signal, including the star
 * that was clicked.
 */
#include "BookmarkStar.h"

#include "core/Errors.h"
#include "history/Bookmarks.h"
#include "history/LearnerStore.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QtMath>

namespace
{

constexpr int StarSize = 22;
constexpr int Gap = 6;
const QColor Gold(0xf5, 0xa6, 0x23);
const QColor GoldEdge(0xc7, 0x7c, 0x02);
const QColor Plain(0x6b, 0x72, 0x80);

// A five-pointed star inside a square, drawn as a path so that it is sharp at every scale.
QPainterPath starPath(const QRectF &box)
{
    // The centre sits 4% of the box below the middle. The top tip reaches the full outer radius,
    // but the lower tips reach only about 81% of it, so the shift balances the star vertically.
    const QPointF centre = box.center() + QPointF(0, box.height() * 0.04);
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.45;
    QPainterPath path;
    // Ten points alternate between the outer and inner radius every 36 degrees, starting at the
    // top. Even indexes are the five tips; odd ones are the notches at 45% of the radius.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QString keyText() { return BookmarkStar::Key().toString(QKeySequence::NativeText); }

} // namespace

BookmarkSignals &BookmarkSignals::Instance()
{
    static BookmarkSignals instance;
    return instance;
}

BookmarkStar::BookmarkStar(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("btnStar"));
    setFont(Art::CjkFont(15));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(AddText()); // the accessible name is the words
    setToolTip(QStringLiteral("收藏本题或取消收藏（%1）").arg(keyText()));
    hide();
    connect(this, &QAbstractButton::clicked, this, ErrorReport::Guarded([this] { toggleBookmark(); }));
    auto *key = new QShortcut(Key(), this);
    key->setContext(Qt::WindowShortcut);
    // The shortcut clicks the button, so it runs the same clicked handler as a mouse press.
    connect(key, &QShortcut::activated, this, [this] { click(); });
    connect(&BookmarkSignals::Instance(), &BookmarkSignals::changed, this, [this](int subId, bool on) {
        // The 0 test keeps a star with no question from reacting to a signal.
        if (subId == m_subId && subId != 0) setBookmarked(on);
    });
}

void BookmarkStar::showQuestion(int subId)
{
    // Without a store the question id becomes 0, which hides the star and makes toggleBookmark do
    // nothing.
    m_subId = Learner() ? subId : 0;
    bool bookmarked = false;
    try {
        bookmarked = m_subId != 0 && Bookmarks(*Learner()).contains(m_subId);
    } catch (const AppError &) {
        // A store that cannot be read now: no star rather than a wrong one, and the question still shows.
        m_subId = 0;
    }
    setBookmarked(bookmarked);
    setVisible(m_subId != 0);
}

void BookmarkStar::toggleBookmark()
{
    if (m_subId == 0 || !Learner()) return;
    // m_bookmarked is not set here. It changes only through the changed signal connected in the
    // constructor, which also reaches every other star showing the same question.
    const bool wanted = !m_bookmarked;
    Bookmarks(*Learner()).set(m_subId, wanted);
    emit BookmarkSignals::Instance().changed(m_subId, wanted);
}

void BookmarkStar::setBookmarked(bool bookmarked)
{
    m_bookmarked = bookmarked;
    const QString words = bookmarked ? RemoveText() : AddText();
    setText(words);
    update();
}

QSize BookmarkStar::sizeHint() const
{
    const QFontMetrics words(font());
    const QFontMetrics key(Art::CjkFont(12));
    // As wide as the longer words, so that the star does not move the title when it changes.
    const int textWidth = std::max(words.horizontalAdvance(AddText()), words.horizontalAdvance(RemoveText()));
    // The width adds up an 8-pixel margin, the star, a gap, the longer words, a gap, the shortcut
    // text in the smaller font and an 8-pixel margin. The height is the taller of star and text,
    // plus 10.
    return {8 + StarSize + Gap + textWidth + Gap + key.horizontalAdvance(keyText()) + 8,
            std::max(StarSize, words.height()) + 10};
}

void BookmarkStar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Focus draws a blue outline and takes priority; without focus, hovering draws a faint filled
    // tint.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x1e, 0x88, 0xe5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, 6, 6);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 18));
        painter.drawRoundedRect(frame, 6, 6);
    }

    const QRectF box(8, (height() - StarSize) / 2.0, StarSize, StarSize);
    const QPainterPath star = starPath(box);
    if (m_bookmarked) {
        painter.setPen(QPen(GoldEdge, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Gold);
    } else {
        painter.setPen(QPen(Plain, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(star);

    // The words start one gap after the star box; the shortcut text is right-aligned inside the
    // 8-pixel right margin that sizeHint counts.
    QRect words = rect().adjusted(int(box.right()) + Gap, 0, 0, 0);
    painter.setFont(font());
    painter.setPen(m_bookmarked ? GoldEdge.darker(120) : QColor(0x33, 0x33, 0x33));
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, text());
    const QFont keyFont = Art::CjkFont(12);
    painter.setFont(keyFont);
    painter.setPen(Plain);
    painter.drawText(rect().adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, keyText());
}
