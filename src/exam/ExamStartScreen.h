#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The start screen of a random mock exam (TExam1 and TExam4 share it): the room rules and a sample
// candidate card; "确定" draws a new paper into notes and opens the exam window.
class ExamStartScreen : public QWidget
{
    Q_OBJECT

  public:
    struct Kind {
        int ratioExamType; // ratio.examType: 1 Subject 1, 3 Subject 4
        QString examInfo;  // "科目一理论" / "科目四理论"
        int examKind;      // 3 / 4
    };

    // Written by the chooser after creation, before showing.
    QString LicCode;

    QWidget *Image1;
    QLabel *Label10, *Label11, *Label12, *Label13;
    QPushButton *btnOk;
    QPushButton *btnReturn;

    void FormCreate();
    void btnOkClick();
    void btnReturnClick();
    void BuildPaper();
    void ClosePaper();

  protected:
    ExamStartScreen(const Kind &kind, const char *objectName, QWidget *parent);

  private:
    Kind m_kind;
};
