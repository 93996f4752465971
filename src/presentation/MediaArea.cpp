/*
 * Creates the picture box and the animation frame of one question as hidden children of parent,
 * both at shape.where. The frame is created second, so it stacks above the picture. Only the frame
 * can get an enlarge button.
 */
#include "MediaArea.h"

#include "AnimationEnlargeButton.h"

#include <QFrame>

MediaArea MediaArea::Make(QWidget *parent, const Shape &shape)
{
    MediaArea area;
    area.picture = new PictureBox(parent);
    area.picture->setObjectName(QLatin1String(shape.pictureName));
    area.picture->setDrawing(shape.whenStretched, shape.whenNatural);
    area.picture->setGeometry(shape.where);
    area.picture->hide();
    if (shape.pictureEnlarges) {
        area.picture->setAccessibleName(QStringLiteral("试题图片，点击放大"));
        area.picture->setCursor(Qt::PointingHandCursor);
    }
    area.frame = new QFrame(parent);
    area.frame->setObjectName(QStringLiteral("group"));
    area.frame->setFrameShape(QFrame::NoFrame);
    area.frame->setGeometry(shape.where);
    area.frame->setAccessibleName(QStringLiteral("试题动画"));
    area.frame->hide();
    // The button is a child of the frame, so it shows and hides with the frame; without
    // frameEnlarges the field stays null.
    if (shape.frameEnlarges) area.enlarge = new AnimationEnlargeButton(area.frame);
    return area;
}
