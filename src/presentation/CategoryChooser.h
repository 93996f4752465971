#pragma once

#include "core/Query.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The chooser shared by sequential practice (Tsxlx) and browsing (Tlltk): a licence-class group, a
// subject, and the categories that group's papers draw from in that subject, each with its question
// count. The list query stays open so that the chosen item can be mapped back to its row.
class CategoryChooser : public QWidget
{
    Q_OBJECT

  public:
    struct Settings {
        QString caption;    // window caption and heading
        QString actionText; // "顺序练习" / "浏览题库"
        bool stayOnTop;
        // ") ORDER BY sort.sortID" for practice, ")  ORDER BY sort.sortID" for browse.
        QString orderTail;
        int *examType; // the program-wide subject code (ratio.examType 1 or 3) this chooser keeps
    };

    QWidget *Image2;
    QLabel *Label2;
    QComboBox *combLic;
    QRadioButton *rdbKm1;
    QRadioButton *rdbKm3;
    QGroupBox *rgp;
    QButtonGroup *rgpItems;
    QPushButton *btnBrow;
    QPushButton *btnReturn;

    void LoadSortList();
    void combLicChange();
    void rdbKm1Click();
    void rdbKm3Click();

    // The texts of the list's items, in order.
    QStringList ItemTexts() const;
    int ItemIndex() const; // -1 when nothing is chosen (an empty list)
    void SetItemIndex(int index);
    // Moves the list query to the chosen category's row; false when the list is empty.
    bool MoveToChosen();

  protected:
    CategoryChooser(const Settings &settings, const char *objectName, QWidget *parent);
    void FormCreate();
    Query m_list;  // q_sort / uni_sort
    Query m_count; // q_subject / Uni_subject

  private:
    void setExamType(int code);
    Settings m_settings;
};
