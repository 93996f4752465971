/*
 * Keeps a small enlarge button pinned to the bottom-right corner of a watched frame. The
 * constructor places the button in the frame's parent and filters the frame's events, so the
 * button moves, shows, hides and restacks along with the frame.
 */
#include "AnimationEnlargeButton.h"

#include "ui/Art.h"

#include <QEvent>

namespace
{
const QSize ButtonSize{52, 26};
constexpr int CornerGap = 4;
} // namespace

AnimationEnlargeButton::AnimationEnlargeButton(QWidget *group)
    : QPushButton(QStringLiteral("放大"), group->parentWidget()), m_group(group)
{
    setObjectName(QStringLiteral("btnEnlarge"));
    setToolTip(QStringLiteral("在放大窗口中观看动画"));
    setFont(Art::CjkFont(11));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // the host's keys keep working as they did
    follow();
    // The button starts in step with the frame, since the filter only reacts to show and hide
    // events that come later.
    setVisible(!group->isHidden());
    group->installEventFilter(this);
}

bool AnimationEnlargeButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_group) switch (event->type()) {
        case QEvent::ShowToParent:
            follow();
            show();
            raise();
            break;
        case QEvent::HideToParent:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        case QEvent::ZOrderChange:
            raise(); // the media step raises the frame over the picture; the button stays over the frame
            break;
        default:
            break;
        }
    return QPushButton::eventFilter(watched, event);
}

void AnimationEnlargeButton::follow()
{
    const QRect frame = m_group->geometry();
    // The top-left corner is the frame's bottom-right minus size plus gap minus one, because
    // QRect's bottomRight is inclusive. For a frame ending at (299, 199), the button spans (244,
    // 170) to (295, 195), four pixels in from each edge.
    setGeometry(QRect(frame.bottomRight() -
                          QPoint(ButtonSize.width() + CornerGap - 1, ButtonSize.height() + CornerGap - 1),
                      ButtonSize));
}
