#pragma once

#include "SubjectListWindow.h"

#include <QHash>
#include <QPointer>

class QCheckBox;

// The error-prone questions: the questions of one subject ranked by their wrong-answer mark, highest
// first, at most 500 of them. "只看我做错过的" lists instead the questions the learner has answered
// wrongly, by the learner's own history, the most misses first, each with its count.
class Tycst : public SubjectListWindow
{
    Q_OBJECT

  public:
    static constexpr int MostShown = 500;

    explicit Tycst(QWidget *parent = nullptr);

    QCheckBox *chkMine; // "只看我做错过的"
    QLabel *lblMisses;  // how often the learner missed the question shown

    void FormCreate();
    void LoadQuestions(int k) override;
    void chkMineClick();
    void ShowSubject() override;

  private:
    QHash<int, int> m_misses; // subId -> the learner's wrong answers, while chkMine is ticked
};

namespace forms
{
inline QPointer<Tycst> ycst;
} // namespace forms
