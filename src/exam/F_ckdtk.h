#pragma once

#include <QPointer>
#include <QWidget>

class AnswerSheet;
class QLabel;
class QPushButton;

// The answer sheet of an exam that has ended, to be read: every cell with the learner's answer, wrong
// answers red as on the exam's own sheet, right ones green, unanswered ones black with the number only.
// The paper is read once, when the window opens; nothing on it can be changed.
class Tckdtk : public QWidget
{
    Q_OBJECT

  public:
    // questionCount: the questions of the paper, without its closing row.
    Tckdtk(int examKind, int questionCount, QWidget *parent = nullptr);

    QLabel *Label1; // the title
    QLabel *lblKey; // what the colours mean
    AnswerSheet *StringGrid1;
    QPushButton *Button1; // "关   闭"

    void FormCreate(int questionCount);
    void Button1Click();

    enum class Mark { Unanswered, Right, Wrong };
    Mark MarkOf(int noteId) const;

  private:
    int m_examKind;
    QList<Mark> m_marks; // by noteId - 1
};

namespace forms
{
inline QPointer<Tckdtk> ckdtk;
} // namespace forms
