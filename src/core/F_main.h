#pragma once

#include "Query.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
namespace Art
{
class PictureButton;
}

// Marked questions per subject found by the last successful wrong-question gate; read by the
// my-wrong-questions window when it is created.
inline int WrongCountKm1 = 0; // subject.examType 1
inline int WrongCountKm3 = 0; // subject.examType 2

// The main menu: the first window and the application's main window. Closing it ends the program.
class Tmain : public QWidget
{
    Q_OBJECT

  public:
    explicit Tmain(QWidget *parent = nullptr);

    Art::PictureButton *imageLearn;
    Art::PictureButton *imageExam;
    Art::PictureButton *imageBrow1;
    Art::PictureButton *imageBrow3;
    Art::PictureButton *imageRecord;
    Art::PictureButton *imageUpdate;
    Art::PictureButton *imageQuit;
    Art::PictureButton *Image11;
    QLabel *Label1;
    QPushButton *btnProgress;  // beside the picture buttons: the learner's records, key F2
    QPushButton *btnTeacher;   // beside it: the teacher's view behind the teacher password, key F9
    QPushButton *btnLearner;   // who sits at this station (选择学员), key F3
    QLabel *lblSchool;         // a small line on the school server, shown only where there is one
    QPushButton *btnBookmarks; // beside 选择学员: my bookmarks (我的收藏), key F4
    QPushButton *btnWeak;      // and weak-spot practice (专项练习), key F5
    Query uni_sql;

    void imageLearnClick();
    void imageExamClick();
    void imageBrow1Click();
    void imageBrow3Click();
    void imageRecordClick();
    void imageUpdateClick();
    void imageQuitClick();
    void Image11Click();
    void btnProgressClick();
    void btnTeacherClick();
    void btnLearnerClick();
    void btnBookmarksClick();
    void btnWeakClick();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void FormCreate();
    void OpenChooser(int purpose);
    void showLearner();
};

namespace forms
{
inline QPointer<Tmain> main;
} // namespace forms
