#pragma once

#include "core/Codes.h"
#include "presentation/CategoryChooser.h"

#include <QPointer>

class QLineEdit;

// The subject of the browse chooser's list, as a ratio.examType code: 1 Subject 1, 3 Subject 4.
inline int BrowseExamType = RatioExamTypes::Subject1;

// The browse chooser: a licence-class group, a subject and their categories; "浏览题库" opens the
// browse window on the chosen category.
class Tlltk : public CategoryChooser
{
    Q_OBJECT

  public:
    explicit Tlltk(QWidget *parent = nullptr);

    Query &uni_sort = m_list;
    Query &Uni_subject = m_count;
    // Searching the whole bank by words, beside the category list.
    QLineEdit *txtSearch;
    QPushButton *btnSearch; // "搜索试题": opens the search window on the words typed

    void btnBrowClick();
    void btnReturnClick();
    void btnSearchClick();
};

namespace forms
{
inline QPointer<Tlltk> lltk;
} // namespace forms
