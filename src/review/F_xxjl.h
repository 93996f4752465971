#pragma once

#include "history/ProgressData.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class LearnerStore;
class MasteryList;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class ScoreTrend;

// The learner's progress "学习记录" for one licence group and subject: the exams sat, the score trend,
// mastery per category and whether the learner looks ready, read from the learner's history.
class Txxjl : public QWidget
{
    Q_OBJECT

  public:
    explicit Txxjl(QWidget *parent = nullptr);

    QWidget *Image1;
    QComboBox *combLic;
    QRadioButton *rdbKm1;
    QRadioButton *rdbKm4;
    QPushButton *btnExport;
    QPushButton *btnMain;
    QLabel *lblReadiness;
    QLabel *lblRule;
    QTableWidget *tblExams;
    ScoreTrend *chartScores;
    QLabel *lblMastery;
    QScrollArea *scrMastery;
    MasteryList *lstMastery;
    QLabel *lblEmpty;

    // Shown for the licence code and subject (1 or 4); the learner can change both in the window.
    void ShowFor(const QString &licCode, int subject);
    void Reload();
    // Shows another learner's records than the current learner's (the teacher's view): read from
    // records, headed with who. Call before ShowFor.
    void ShowLearner(std::shared_ptr<LearnerStore> records, const QString &learnerId, const QString &who);
    QString licCode() const;
    int subject() const;
    const QList<Progress::ExamRow> &exams() const { return m_exams; }

    void btnExportClick();
    void btnMainClick();
    // Writes the shown exams as CSV; false with a message to the learner when it cannot.
    bool ExportTo(const QString &path);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void buildControls();
    void fillTable();
    void showEmpty(const QString &text);

    QList<Progress::ExamRow> m_exams;
    bool m_loading = false;
    // Set by ShowLearner; otherwise the program's store and its current learner.
    std::shared_ptr<LearnerStore> m_records;
    std::optional<QString> m_learnerId;
};

namespace forms
{
inline QPointer<Txxjl> xxjl;
} // namespace forms
