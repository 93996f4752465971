#pragma once

#include "TeacherRoster.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "教师查看": every learner of the school (or of this PC) with the last five random-paper scores, the
// papers passed, the readiness, the weakest categories and the last activity, for one subject; sortable
// by any column, each learner's own progress window a double click away, the list exported as CSV.
class Tjsck : public QWidget
{
    Q_OBJECT

  public:
    explicit Tjsck(std::unique_ptr<Teacher::RosterSource> source, QWidget *parent = nullptr);
    ~Tjsck() override;

    enum Column { LearnerColumn, ScoresColumn, PapersColumn, ReadinessColumn, WeakestColumn, ActivityColumn };

    QWidget *Image1;
    QRadioButton *rdbKm1;
    QRadioButton *rdbKm4;
    QPushButton *btnRefresh;
    QPushButton *btnDetail;
    QPushButton *btnExport;
    QPushButton *btnMain;
    QLabel *lblSource;
    QTableWidget *tblLearners;
    QLabel *lblEmpty;

    int subject() const;
    // The learners as listed, in the order read (the table may be sorted otherwise).
    const QList<Teacher::LearnerSummary> &learners() const { return m_learners; }
    // The learner of a table row as shown now, or nullptr.
    const Teacher::LearnerSummary *learnerAt(int row) const;

    void Reload();
    void btnRefreshClick() { Reload(); }
    // Opens the progress window on the selected learner's records.
    void btnDetailClick();
    void btnExportClick();
    void btnMainClick();
    // Writes the list as CSV; false with a message when it cannot.
    bool ExportTo(const QString &path);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void buildControls();
    void fillTable();
    void readCategoryNames();

    std::unique_ptr<Teacher::RosterSource> m_source;
    QList<Teacher::LearnerSummary> m_learners;
    QHash<int, QString> m_categoryNames;
    int m_shownSubject = 1; // of the list on screen
};

namespace forms
{
inline QPointer<Tjsck> jsck;
} // namespace forms
