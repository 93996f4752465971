#pragma once

#include "ui/PictureBox.h"

#include <QRect>

class QFrame;
class QPushButton;

// The picture box and the animation frame of a question: one over the other (the frame in front), both
// hidden until a question has them. The frame holds the web view once the first animation is shown.
struct MediaArea {
    struct Shape {
        const char *pictureName = "pic";
        QRect where;
        PictureBox::Drawing whenStretched = PictureBox::Drawing::Fill;
        PictureBox::Drawing whenNatural = PictureBox::Drawing::NaturalCentred;
        // The picture opens the enlarge window on a click (the host connects clicked).
        bool pictureEnlarges = false;
        // A small "放大" button over the frame does too (the host connects enlarge).
        bool frameEnlarges = false;
    };

    static MediaArea Make(QWidget *parent, const Shape &shape);

    PictureBox *picture = nullptr;
    QFrame *frame = nullptr;
    QPushButton *enlarge = nullptr; // null unless frameEnlarges
};
