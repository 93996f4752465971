#pragma once

#include "core/Codes.h"
#include "presentation/CategoryChooser.h"

#include <QPointer>

class QCheckBox;

// Sequential practice, kept after the chooser is gone: the subject shown by the chooser (ratio.examType
// 1 or 3) and the category its start button handed to the practice window.
inline int PracticeExamType = RatioExamTypes::Subject1;
inline int PracticeSortId = 0;
inline QString PracticeSortName;

// The sequential-practice chooser: a licence-class group, a subject and one category to practise.
// Every opening starts again at the first group, Subject 1 and the first category.
class Tsxlx : public CategoryChooser
{
    Q_OBJECT

  public:
    explicit Tsxlx(QWidget *parent = nullptr);

    Query &q_sort = m_list;
    Query &q_subject = m_count;
    // "练习中的错题也加入错题本": the wrong answers of a practice run mark their questions when it ends.
    QCheckBox *chkWrongToBook;

    void btnBrowClick();
    void btnReturnClick();
    void chkWrongToBookClick();
};

namespace forms
{
inline QPointer<Tsxlx> sxlx;
} // namespace forms
