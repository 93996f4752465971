/*
 * Shows the teacher's roster for one subject, either 科目一 or 科目四, as a sortable table with one row
 * per learner. Setup reads the category names and then calls Reload. Reload asks the roster source
 * for the chosen subject's learners, keeps them in m_learners in the order read, and rebuilds the
 * table through fillTable. Every cell is a SortedItem carrying a sort key and the learner's index,
 * so learnerAt can still map a sorted row back to m_learners. From the selected row, the progress
 * window opens on that learner's records, and the whole list can be written out as CSV.
 */
#include "F_jsck.h"

#include "RosterText.h"
#include "core/F_ado.h"
#include "core/Query.h"
#include "review/F_xxjl.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/FileExport.h"
#include "ui/Windows.h"

#include <QButtonGroup>
#include <QCollator>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

using ErrorReport::Guarded;

namespace
{

// learnerAt reads this back to find a row's learner once sorting has moved the rows away from the
// order of m_learners.
constexpr int LearnerRole = Qt::UserRole + 1; // index into the list as read
// This key is kept apart from the display text, so the text can be formatted freely while sorting
// uses the raw value.
constexpr int SortRole = Qt::UserRole;

// A cell that sorts by a key of its own rather than by its shown text; names by their pinyin.
class SortedItem : public QTableWidgetItem
{
  public:
    // Cells are selectable and enabled but never editable. The tooltip repeats the text because
    // word wrap is off and long cells are cut short.
    SortedItem(const QString &text, const QVariant &key, int learner) : QTableWidgetItem(text)
    {
        setData(SortRole, key);
        setData(LearnerRole, learner);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setToolTip(text);
    }
    // Two string keys go through the Chinese collator. Any other pair, numbers included, goes by
    // QVariant::compare, and any result other than Less (equal, greater or unordered) counts as
    // not less.
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant mine = data(SortRole);
        const QVariant theirs = other.data(SortRole);
        if (mine.typeId() == QMetaType::QString && theirs.typeId() == QMetaType::QString)
            return collator().compare(mine.toString(), theirs.toString()) < 0;
        return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
    }

  private:
    // The function-local static builds the collator once, on first use, and every item then shares
    // it.
    static const QCollator &collator()
    {
        static const QCollator chinese(QLocale(QLocale::Chinese, QLocale::China));
        return chinese;
    }
};

// The mean of the last scores, for sorting; below every score when there is none.
double scoresKey(const Teacher::LearnerSummary &learner)
{
    // The -1 puts learners without scores below any real mean. For example, scores 80 and 90 give
    // 85.
    if (learner.lastScores.isEmpty()) return -1;
    double total = 0;
    for (int score : learner.lastScores) total += score;
    return total / learner.lastScores.size();
}

} // namespace

Tjsck::Tjsck(std::unique_ptr<Teacher::RosterSource> source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source))
{
    // forms::jsck is a QPointer, so it clears itself when this window is deleted on close.
    forms::jsck = this;
    setObjectName(QStringLiteral("jsck"));
    Windows::SetupWindow(this, QStringLiteral("教师查看"), Windows::FullWindowSize,
                         Windows::Frame::Borderless, Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    buildControls();
    // Category names are read before the first Reload because fillTable passes them to WeakestText
    // for the weakest-category column.
    Windows::SetUp(this, [this] {
        readCategoryNames();
        Reload();
    });
}

Tjsck::~Tjsck() = default;

void Tjsck::buildControls()
{
    Image1 = new Art::Backdrop(QStringLiteral("教师查看"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    rdbKm1 = Art::MakeRadio(this, "rdbKm1", QStringLiteral("科目一"), {24, 84, 96, 34});
    rdbKm4 = Art::MakeRadio(this, "rdbKm4", QStringLiteral("科目四"), {124, 84, 96, 34});
    rdbKm1->setChecked(true);
    auto *subjects = new QButtonGroup(this);
    // The ids given to the group, 1 and 4, are the same numbers that subject() returns and that
    // roster() receives.
    subjects->addButton(rdbKm1, 1);
    subjects->addButton(rdbKm4, 4);
    btnRefresh = Art::MakeButton(this, "btnRefresh", QStringLiteral("刷新"), {444, 82, 90, 38});
    btnDetail = Art::MakeButton(this, "btnDetail", QStringLiteral("查看学习记录"), {542, 82, 140, 38});
    btnExport = Art::MakeButton(this, "btnExport", QStringLiteral("导出名单(CSV)…"), {690, 82, 160, 38});
    btnMain = Art::MakeButton(this, "btnMain", QStringLiteral("返回主界面"), {858, 82, 122, 38});

    lblSource = Art::MakeLabel(this, "lblSource", QString(), {24, 126, 956, 26}, 14, {.colour = "#37474f"});

    tblLearners = new QTableWidget(0, 6, this);
    tblLearners->setObjectName(QStringLiteral("tblLearners"));
    tblLearners->setGeometry(20, 156, 960, 508);
    tblLearners->setFont(Art::CjkFont(14));
    tblLearners->setHorizontalHeaderLabels(
        {QStringLiteral("学员"), QStringLiteral("最近五次成绩（新→旧）"), QStringLiteral("合格/考试"),
         QStringLiteral("状态"), QStringLiteral("最弱类别（答错比例）"), QStringLiteral("最近学习")});
    tblLearners->horizontalHeader()->setFont(Art::CjkFont(14, QFont::DemiBold));
    tblLearners->verticalHeader()->hide();
    tblLearners->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLearners->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblLearners->setSelectionMode(QAbstractItemView::SingleSelection);
    tblLearners->setAlternatingRowColors(true);
    tblLearners->setWordWrap(false);
    tblLearners->setAccessibleName(QStringLiteral("学员名单"));
    tblLearners->setColumnWidth(LearnerColumn, 214);
    tblLearners->setColumnWidth(ScoresColumn, 150);
    tblLearners->setColumnWidth(PapersColumn, 84);
    tblLearners->setColumnWidth(ReadinessColumn, 104);
    tblLearners->setColumnWidth(WeakestColumn, 262);
    tblLearners->horizontalHeader()->setStretchLastSection(true);
    // This is only the starting sort. fillTable reads the indicator back each time, so a sort the
    // teacher picks survives every reload.
    tblLearners->horizontalHeader()->setSortIndicator(LearnerColumn, Qt::AscendingOrder);
    tblLearners->verticalHeader()->setDefaultSectionSize(28);

    lblEmpty = Art::MakeLabel(this, "lblEmpty", QString(), {60, 220, 880, 300}, 20);
    lblEmpty->setWordWrap(true);
    lblEmpty->setAlignment(Qt::AlignCenter);
    lblEmpty->setStyleSheet(QStringLiteral(
        "background: rgba(255,255,255,235); border: 1px solid #9fb3cf; border-radius: 12px; padding: 30px;"
        " color: #37474f;"));
    lblEmpty->hide();

    // idToggled also fires for the button losing its check, so only the "on" call reloads.
    // m_shownSubject is set only after a successful read, so after a failure it still names the
    // subject on screen. The group's signals are blocked while its button is checked again, so the
    // revert starts no second reload.
    connect(subjects, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // A list that could not be read leaves the choice with the list still shown.
        if (on && !ErrorReport::Guard([this] { Reload(); }) && subject() != m_shownSubject) {
            const QSignalBlocker quiet(rdbKm1->group());
            (m_shownSubject == 4 ? rdbKm4 : rdbKm1)->setChecked(true);
        }
    });
    connect(btnRefresh, &QPushButton::clicked, this, Guarded([this] { btnRefreshClick(); }));
    connect(btnDetail, &QPushButton::clicked, this, Guarded([this] { btnDetailClick(); }));
    connect(btnExport, &QPushButton::clicked, this, Guarded([this] { btnExportClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    // A double click or Enter on a row.
    connect(tblLearners, &QAbstractItemView::activated, this, Guarded([this] { btnDetailClick(); }));
    setTabOrder(rdbKm1, rdbKm4);
    setTabOrder(rdbKm4, tblLearners);
    setTabOrder(tblLearners, btnDetail);
    setTabOrder(btnDetail, btnExport);
    setTabOrder(btnExport, btnRefresh);
    setTabOrder(btnRefresh, btnMain);
}

int Tjsck::subject() const { return rdbKm4->isChecked() ? 4 : 1; }

void Tjsck::readCategoryNames()
{
    m_categoryNames.clear();
    // Without an open database connection the map stays empty, and the weakest-category text gets
    // no names to show.
    if (!forms::ado || !forms::ado->UniConn.isOpen()) return;
    Query names(&forms::ado->UniConn);
    names.setSql(QStringLiteral("SELECT sortID, sortName FROM sort"));
    names.open();
    for (names.first(); !names.eof(); names.next())
        m_categoryNames.insert(names.asInteger(QStringLiteral("sortID")),
                               names.asString(QStringLiteral("sortName")));
    names.close();
}

void Tjsck::Reload()
{
    // The roster is read before m_shownSubject changes. If the source throws, m_shownSubject and
    // the table still describe the previous list.
    m_learners = m_source->roster(subject());
    m_shownSubject = subject();
    fillTable();
    lblSource->setText(
        QStringLiteral("数据来源：%1　　共 %2 名学员　　%3的随机试卷；双击一行查看该学员的学习记录")
            .arg(m_source->description())
            .arg(m_learners.size())
            .arg(subject() == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一")));
    // With no learners, the table and the two buttons that need a row give way to the explanatory
    // label.
    const bool any = !m_learners.isEmpty();
    btnExport->setEnabled(any);
    btnDetail->setEnabled(any);
    tblLearners->setVisible(any);
    lblEmpty->setVisible(!any);
    if (!any)
        lblEmpty->setText(QStringLiteral("还没有学员的学习记录。\n\n学员在主界面选择自己的名字后练习和考试，"
                                         "成绩就会出现在这里。"));
}

const Teacher::LearnerSummary *Tjsck::learnerAt(int row) const
{
    // The learner column's item is used, but every column's item carries the same index.
    const QTableWidgetItem *item = tblLearners->item(row, LearnerColumn);
    if (!item) return nullptr;
    const int index = item->data(LearnerRole).toInt();
    return index >= 0 && index < m_learners.size() ? &m_learners[index] : nullptr;
}

void Tjsck::fillTable()
{
    // The sort indicator is saved and sorting switched off before filling. With sorting on, each
    // setItem could move rows while the loop is still writing by row number.
    const int sortColumn = tblLearners->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = tblLearners->horizontalHeader()->sortIndicatorOrder();
    tblLearners->setSortingEnabled(false);
    tblLearners->clearContents();
    tblLearners->setRowCount(int(m_learners.size()));
    for (int row = 0; row < m_learners.size(); ++row) {
        const Teacher::LearnerSummary &learner = m_learners[row];
        // A pass rate of -1 marks a learner who has sat no paper. The worst category is the first
        // entry of weakest, or -1 when there is none.
        const double passRate = learner.papersSat ? double(learner.papersPassed) / learner.papersSat : -1;
        const int worst = learner.weakest.isEmpty() ? -1 : learner.weakest.constFirst().wrongPercent();
        // A learner with no valid last activity gets 0, which sorts as the oldest.
        const qint64 activity = learner.lastActivity.isValid() ? learner.lastActivity.toMSecsSinceEpoch() : 0;
        auto *readiness =
            new SortedItem(Teacher::ReadinessText(learner), Teacher::ReadinessRank(learner), row);
        if (Teacher::ReadinessRank(learner) == int(Progress::Readiness::Verdict::Ready))
            readiness->setForeground(QColor(0x2e, 0x7d, 0x32));
        auto *scores = new SortedItem(Teacher::ScoresText(learner), scoresKey(learner), row);
        // The rate is scaled by 100000 and the passed count added to break ties. 3 of 4 gives
        // 75003, 2 of 4 gives 50002 ahead of 1 of 2 at 50001, and none sat gives -100000, below
        // every learner who sat a paper.
        auto *papers =
            new SortedItem(Teacher::PapersText(learner), passRate * 100000 + learner.papersPassed, row);
        papers->setTextAlignment(Qt::AlignCenter);
        tblLearners->setItem(row, LearnerColumn,
                             new SortedItem(Teacher::LearnerText(learner), learner.name, row));
        tblLearners->setItem(row, ScoresColumn, scores);
        tblLearners->setItem(row, PapersColumn, papers);
        tblLearners->setItem(row, ReadinessColumn, readiness);
        tblLearners->setItem(row, WeakestColumn,
                             new SortedItem(Teacher::WeakestText(learner, m_categoryNames), worst, row));
        tblLearners->setItem(row, ActivityColumn,
                             new SortedItem(Teacher::ActivityText(learner), activity, row));
    }
    tblLearners->setSortingEnabled(true);
    // The saved column and order are applied again to the freshly filled rows.
    tblLearners->sortByColumn(sortColumn, order);
    if (tblLearners->rowCount()) tblLearners->selectRow(0);
    // The arrows move through the list and Enter opens a learner's records from the start.
    tblLearners->setFocus();
}

void Tjsck::btnDetailClick()
{
    const int row = tblLearners->currentRow();
    // With no current row the first row is used. On an empty table learnerAt returns nullptr, and
    // the teacher is asked to choose.
    const Teacher::LearnerSummary *learner = learnerAt(row < 0 ? 0 : row);
    if (!learner) {
        Dialogs::ShowMessage(this, QStringLiteral("请先在名单中选择一名学员。"));
        return;
    }
    // The source hands over this learner's records. A learner with no licence of their own falls
    // back to the progress window's own licCode.
    std::shared_ptr<LearnerStore> records = m_source->recordsOf(learner->id);
    auto *progress = new Txxjl();
    progress->ShowLearner(std::move(records), learner->id, Teacher::LearnerText(*learner));
    progress->ShowFor(learner->licence.isEmpty() ? progress->licCode() : learner->licence, subject());
    Windows::ShowModeless(progress);
}

void Tjsck::btnExportClick()
{
    // The suggested file name holds the subject's name and today's date in ISO form.
    const QString name = QStringLiteral("学员名单-%1-%2.csv")
                             .arg(subject() == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一"),
                                  QDate::currentDate().toString(Qt::ISODate));
    const QString path = FileExport::AskPath(this, QStringLiteral("导出学员名单"), name);
    // An empty path ends the export with nothing written.
    if (path.isEmpty()) return;
    if (ExportTo(path))
        Dialogs::ShowMessage(this, QStringLiteral("已导出 %1 名学员到：\n%2")
                                       .arg(m_learners.size())
                                       .arg(QDir::toNativeSeparators(path)));
}

bool Tjsck::ExportTo(const QString &path)
{
    // The CSV is built from m_learners in the order read, not the table's sorted order, with the
    // current subject and the category names.
    return FileExport::Write(this, path, Teacher::RosterCsv(m_learners, subject(), m_categoryNames));
}

void Tjsck::btnMainClick() { close(); }

void Tjsck::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_F5:
        // F5 does the same reload as the refresh button. It is guarded so that a failure is
        // reported instead of escaping the key handler.
        ErrorReport::Guard([this] { Reload(); });
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
