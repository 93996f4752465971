#pragma once

#include <QPushButton>

// The way into the enlarge window for a question whose animation is its only medium, or covers its
// picture: the picture box, which opens it otherwise, is hidden or hidden behind the animation then.
// A small "放大" button over the bottom-right corner of the animation frame, shown while the frame is.
class AnimationEnlargeButton : public QPushButton
{
    Q_OBJECT

  public:
    // The button lives beside group, in the same parent; the host connects clicked to its picture click.
    explicit AnimationEnlargeButton(QWidget *group);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *m_group;
    void follow();
};
