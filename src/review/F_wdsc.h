#pragma once

#include "SubjectListWindow.h"

#include <QPointer>

// My bookmarks (我的收藏): the questions the learner starred, one subject at a time, the newest bookmark
// first, with their answers shown. "取消收藏" takes the question shown off the list; the star on the
// card only changes its mark, so that a slip of the finger is undone by a second click.
class Twdsc : public SubjectListWindow
{
    Q_OBJECT

  public:
    explicit Twdsc(QWidget *parent = nullptr);

    QPushButton *btnRemove; // "取消收藏"
    QLabel *lblNote;        // why the list is empty

    void FormCreate();
    void LoadQuestions(int k) override;
    void btnRemoveClick();
    void ShowSubject() override;

  private:
    int shownExamType() const;
};

namespace forms
{
inline QPointer<Twdsc> wdsc;
} // namespace forms
