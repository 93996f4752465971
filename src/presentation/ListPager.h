#pragma once

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;
class Query;

// Paging through an open result the way every list window does it: the four buttons, the jump box and
// its digit filter. After each of these the host redraws its question (also when nothing moved).
namespace ListPager
{

void First(Query &list); // when the list has any row
void Prior(Query &list); // when the position is above 1
void Next(Query &list);  // when the position is below the count
void Last(Query &list);  // when the list has any row

// Goes to the number in box. A number below 1 or above the count, an empty box or one too long for a
// number tells the learner "超出范围！" and leaves the position alone; returns whether it moved.
bool Jump(Query &list, const QLineEdit *box, QWidget *parent);

// Digits, Backspace and Enter pass into box; any other character is dropped and the learner is told
// "只能输入数字". Enter does not jump.
void InstallDigitFilter(QLineEdit *box);

} // namespace ListPager

// The paging controls of one list window wired to its list: a click on 第一题, 上一题, 下一题, 最末题 or
// the jump button moves the list as ListPager does and then redraws the question through show. The
// jump box gets the digit filter. Errors of a click reach the general error report.
class PagingControls
{
  public:
    struct Controls {
        QAbstractButton *first, *prior, *next, *end, *jump;
        QLineEdit *jumpBox;
    };
    PagingControls(QWidget *window, Query &list, const Controls &controls, std::function<void()> show);

    // What each click runs; the window's own handlers call these.
    void First();
    void Prior();
    void Next();
    void Last();
    void Jump();

  private:
    void move(void (*step)(Query &));

    QWidget *m_window;
    Query &m_list;
    QLineEdit *m_jumpBox;
    std::function<void()> m_show;
};
