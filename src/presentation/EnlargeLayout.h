#pragma once

#include <QString>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look both enlarge windows share: 796 x 515, the media panel, the hint and the close button.
namespace EnlargeLayout
{

struct Controls {
    QFrame *Panel1;
    PictureBox *pic;
    QLabel *Label1;
    QPushButton *fdck;
};

Controls Build(QWidget *window);

} // namespace EnlargeLayout
