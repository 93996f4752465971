/*
 * Builds the fixed-geometry look that both enlarge windows share: a 796 by 515 window that stays
 * on top with only a close box, a sunken white media panel, a red hint and a close button. It
 * returns the created controls so that each window can keep them under its own member names and
 * connect the button itself.
 */
#include "EnlargeLayout.h"

#include "ui/Art.h"
#include "ui/PictureBox.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

EnlargeLayout::Controls EnlargeLayout::Build(QWidget *window)
{
    Windows::SetupWindow(window, QStringLiteral("试题图片或动画放大窗口"), {796, 515},
                         Windows::Frame::CloseBoxOnly, Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(window);
    Windows::FillBackground(window, QColor(0xf3, 0xf6, 0xfa));

    Controls c;
    c.Panel1 = new QFrame(window);
    c.Panel1->setObjectName(QStringLiteral("Panel1"));
    c.Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.Panel1->setLineWidth(1);
    Windows::FillBackground(c.Panel1, Qt::white);
    c.Panel1->setGeometry(20, 18, 756, 425);

    c.pic = new PictureBox(c.Panel1);
    c.pic->setObjectName(QStringLiteral("pic"));
    c.pic->setDrawing(PictureBox::Drawing::Fit, PictureBox::Drawing::NaturalOrShrink);
    // The picture box is centred in the panel at (756 - 747) / 2 = 4 and (425 - 409) / 2 = 8. It
    // stays hidden until media is shown in it.
    c.pic->setGeometry((756 - 747) / 2, (425 - 409) / 2, 747, 409);
    c.pic->hide();

    const QString hint = QStringLiteral("继续答题请点击“关闭本窗口”按钮或点击本窗口右上角“×”位置。");
    c.Label1 = new QLabel(hint, window);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.Label1->setFont(Art::CjkFont(15));
    // The hint is drawn in red by changing only the label's WindowText colour.
    QPalette red = c.Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    c.Label1->setPalette(red);
    c.Label1->setGeometry(20, 458, 600, 36);

    const QString close = QStringLiteral("关闭本窗口");
    c.fdck = new QPushButton(close, window);
    c.fdck->setObjectName(QStringLiteral("fdck"));
    c.fdck->setFont(Art::CjkFont(16));
    c.fdck->setGeometry(646, 456, 130, 40);
    return c;
}
