/*
 * Builds and fills the progress window: the constructor lays out fixed-geometry controls, restores
 * the learner's last licence group and subject from the store and calls ShowFor. ShowFor sets both
 * choices with m_loading raised so their change signals do not reload, then reloads once; later
 * changes to either choice reload directly. Reload reads exams and category mastery through
 * Progress::ProgressData and fills the table, chart, mastery list and readiness line. When nothing
 * is recorded it shows one explanatory panel instead, and in the learner's own view it saves the
 * choice back to the store.
 */
#include "F_xxjl.h"

#include "MasteryList.h"
#include "ScoreTrend.h"
#include "core/Codes.h"
#include "core/F_ado.h"
#include "history/LearnerStore.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/FileExport.h"
#include "ui/Windows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>

using ErrorReport::Guarded;

namespace
{

// Store setting keys under which the last licence and subject choice is kept between visits.
const QString LicenceSetting = QStringLiteral("progress.licence");
const QString SubjectSetting = QStringLiteral("progress.subject");

// Column order of tblExams; ColumnCount is the number of columns, not a column.
enum Column { DateColumn, KindColumn, ScoreColumn, TimeColumn, PassedColumn, ColumnCount };

// A cell that sorts by a key of its own rather than by its shown text.
class SortedItem : public QTableWidgetItem
{
  public:
    // The sort key is kept under Qt::UserRole, and the flags leave the cell selectable but not
    // editable.
    SortedItem(const QString &text, const QVariant &key) : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, key);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Table sorting calls this, so columns order by key: dates by epoch milliseconds, not by their
    // shown text. Keys that QVariant cannot order never count as less.
    bool operator<(const QTableWidgetItem &other) const override
    {
        return QVariant::compare(data(Qt::UserRole), other.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

// The accessible name follows the shown text so screen readers read what is on screen.
void setLine(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

} // namespace

Txxjl::Txxjl(QWidget *parent) : QWidget(parent)
{
    forms::xxjl = this;
    setObjectName(QStringLiteral("xxjl"));
    Windows::SetupWindow(this, QStringLiteral("学习记录"), Windows::FullWindowSize,
                         Windows::Frame::Borderless, Windows::Stacking::Normal);
    Windows::DeleteOnClose(this);
    buildControls();

    // Defaults when no store is open: C1 and Subject 1. A stored subject other than 4 falls back
    // to 1, and a failure inside the guard leaves any value not yet read at its default.
    QString licence = QStringLiteral("C1");
    int subject = 1;
    if (LearnerStore *store = Learner()) {
        ErrorReport::Guard([&] {
            licence = store->setting(LicenceSetting, licence);
            subject = store->setting(SubjectSetting).toInt() == 4 ? 4 : 1;
        });
    }
    ShowFor(licence, subject);
}

void Txxjl::buildControls()
{
    Image1 = new Art::Backdrop(QStringLiteral("学习记录"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    Art::MakeLabel(this, "Label1", QStringLiteral("车型："), {24, 84, 56, 34}, 16);
    combLic = new QComboBox(this);
    combLic->setObjectName(QStringLiteral("combLic"));
    combLic->addItems(LicenceGroupItems);
    combLic->setGeometry(80, 84, 180, 34);
    combLic->setFont(Art::CjkFont(16));
    combLic->setAccessibleName(QStringLiteral("车型"));
    rdbKm1 = Art::MakeRadio(this, "rdbKm1", QStringLiteral("科目一"), {284, 84, 96, 34});
    rdbKm4 = Art::MakeRadio(this, "rdbKm4", QStringLiteral("科目四"), {384, 84, 96, 34});
    // The group keeps the two subjects exclusive and gives them ids 1 and 4, the numbers subject()
    // returns.
    auto *subjects = new QButtonGroup(this);
    subjects->addButton(rdbKm1, 1);
    subjects->addButton(rdbKm4, 4);
    btnExport = Art::MakeButton(this, "btnExport", QStringLiteral("导出记录(CSV)…"), {686, 82, 160, 38});
    btnMain = Art::MakeButton(this, "btnMain", QStringLiteral("返回主界面"), {856, 82, 124, 38});

    auto *readiness = new QWidget(this);
    readiness->setObjectName(QStringLiteral("Panel1"));
    readiness->setGeometry(20, 128, 960, 60);
    readiness->setStyleSheet(QStringLiteral(
        "#Panel1 { background: rgba(255,255,255,230); border: 1px solid #9fb3cf; border-radius: 8px; }"));
    lblReadiness = Art::MakeLabel(readiness, "lblReadiness", QString(), {14, 4, 932, 30}, 17);
    lblReadiness->setFont(Art::CjkFont(17, QFont::Bold));
    lblReadiness->setStyleSheet(QStringLiteral("color: #0b3d91;"));
    lblRule = Art::MakeLabel(readiness, "lblRule", Progress::Readiness::Rule(), {14, 32, 932, 24}, 13);
    lblRule->setStyleSheet(QStringLiteral("color: #546e7a;"));

    tblExams = new QTableWidget(0, ColumnCount, this);
    tblExams->setObjectName(QStringLiteral("tblExams"));
    tblExams->setGeometry(20, 198, 552, 196);
    tblExams->setFont(Art::CjkFont(14));
    tblExams->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("类型"),
                                         QStringLiteral("得分"), QStringLiteral("用时"),
                                         QStringLiteral("合格")});
    tblExams->horizontalHeader()->setFont(Art::CjkFont(14, QFont::DemiBold));
    tblExams->verticalHeader()->hide();
    tblExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblExams->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblExams->setAlternatingRowColors(true);
    tblExams->setAccessibleName(QStringLiteral("考试记录"));
    tblExams->setColumnWidth(DateColumn, 140);
    tblExams->setColumnWidth(KindColumn, 130);
    tblExams->setColumnWidth(ScoreColumn, 64);
    tblExams->setColumnWidth(TimeColumn, 70);
    tblExams->horizontalHeader()->setStretchLastSection(true);
    tblExams->verticalHeader()->setDefaultSectionSize(26);

    chartScores = new ScoreTrend(this);
    chartScores->setObjectName(QStringLiteral("chartScores"));
    chartScores->setGeometry(20, 402, 552, 266);

    lblMastery = Art::MakeLabel(this, "lblMastery", QStringLiteral("各类别掌握情况（最弱的在前）"),
                                {588, 198, 392, 28}, 16);
    lblMastery->setFont(Art::CjkFont(16, QFont::Bold));
    scrMastery = new QScrollArea(this);
    scrMastery->setObjectName(QStringLiteral("scrMastery"));
    scrMastery->setGeometry(584, 228, 396, 440);
    scrMastery->setWidgetResizable(true);
    scrMastery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrMastery->setStyleSheet(
        QStringLiteral("#scrMastery { background: white; border: 1px solid #9fb3cf; border-radius: 8px; }"));
    // MasteryList starts without a parent; setWidget hands it to the scroll area.
    lstMastery = new MasteryList;
    lstMastery->setObjectName(QStringLiteral("lstMastery"));
    lstMastery->setStyleSheet(QStringLiteral("#lstMastery { background: white; }"));
    scrMastery->setWidget(lstMastery);

    // lblEmpty lies over the table, chart and mastery area; showEmpty hides those and raises it.
    lblEmpty = Art::MakeLabel(this, "lblEmpty", QString(), {60, 210, 880, 420}, 20);
    lblEmpty->setWordWrap(true);
    lblEmpty->setAlignment(Qt::AlignCenter);
    lblEmpty->setStyleSheet(QStringLiteral(
        "background: rgba(255,255,255,235); border: 1px solid #9fb3cf; border-radius: 12px; padding: 30px;"
        " color: #37474f;"));
    lblEmpty->hide();

    // Both choice signals are ignored while m_loading is set, so ShowFor's two changes lead to one
    // Reload instead of up to three.
    connect(combLic, &QComboBox::currentIndexChanged, this, Guarded([this] {
                if (!m_loading) Reload();
            }));
    // idToggled also fires for the button turned off; only the one turned on reloads.
    connect(subjects, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && !m_loading) ErrorReport::Guard([this] { Reload(); });
    });
    connect(btnExport, &QPushButton::clicked, this, Guarded([this] { btnExportClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    setTabOrder(combLic, rdbKm1);
    setTabOrder(rdbKm1, rdbKm4);
    setTabOrder(rdbKm4, tblExams);
    setTabOrder(tblExams, btnExport);
    setTabOrder(btnExport, btnMain);
}

void Txxjl::ShowLearner(std::shared_ptr<LearnerStore> records, const QString &learnerId, const QString &who)
{
    // Only stored here; the next Reload reads from records for learnerId, and a set m_learnerId
    // also stops the choice being saved.
    m_records = std::move(records);
    m_learnerId = learnerId;
    const QString caption = QStringLiteral("学习记录 · %1").arg(who);
    setWindowTitle(caption);
    static_cast<Art::Backdrop *>(Image1)->setHeading(caption);
}

QString Txxjl::licCode() const { return LicCodeAt(combLic->currentIndex()); }

int Txxjl::subject() const { return rdbKm4->isChecked() ? 4 : 1; }

void Txxjl::ShowFor(const QString &licCode, int subject)
{
    m_loading = true;
    // The index comes from this fixed list of three codes; an unknown code such as B2 gives -1
    // from indexOf, which max turns into 0.
    const int index = std::max(
        0,
        int(QStringList{QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")}.indexOf(licCode)));
    combLic->setCurrentIndex(index);
    (subject == 4 ? rdbKm4 : rdbKm1)->setChecked(true);
    m_loading = false;
    ErrorReport::Guard([this] { Reload(); });
}

void Txxjl::Reload()
{
    // A store from ShowLearner wins over the program's own; with neither, or without the bank
    // connection, only an explanation is shown and export is disabled.
    LearnerStore *store = m_records ? m_records.get() : Learner();
    if (!store || !forms::ado) {
        m_exams.clear();
        btnExport->setEnabled(false);
        setLine(lblReadiness, QStringLiteral("学习记录没有打开，本次练习和考试的成绩不会保存。"));
        showEmpty(QStringLiteral("学习记录无法打开（启动时已说明原因），所以这里暂时没有内容。\n"
                                 "模拟考试和练习照常可用。"));
        return;
    }
    const QString licence = licCode();
    const int km = subject();
    // Reads for m_learnerId when set, otherwise the store's current learner, joining the learner
    // store's connection with the bank's.
    Progress::ProgressData data(store->connection(), forms::ado->UniConn,
                                m_learnerId.value_or(store->currentLearner()));
    QList<Progress::ExamRow> exams = data.exams(licence, km);
    const QList<Progress::CategoryMastery> mastery = data.mastery(licence, km);

    // m_exams is the shown list; the export, exams() and the readiness line all read it.
    m_exams = std::move(exams);
    fillTable();
    chartScores->setExams(m_exams);
    lstMastery->setCategories(mastery);
    setLine(lblReadiness, Progress::JudgeReadiness(m_exams).sentence());
    btnExport->setEnabled(!m_exams.isEmpty());

    // The window counts as empty only when there are no exams and no category was practised;
    // either one alone brings back the full layout.
    const bool practised = std::any_of(mastery.begin(), mastery.end(),
                                       [](const Progress::CategoryMastery &c) { return c.practised(); });
    if (m_exams.isEmpty() && !practised) {
        showEmpty(
            QStringLiteral(
                "%1 %2 还没有学习记录。\n\n"
                "第一步：回到主界面点「顺序练习」，选一个类别从头做到尾；做过的题和每类的正确率会出现在这里。"
                "\n\n"
                "第二步：点「模拟考试」做一套随机试卷；每次的成绩、走势和离合格还有多远都会记在这里。")
                .arg(combLic->currentText(), km == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一")));
    } else {
        lblEmpty->hide();
        for (QWidget *part : std::initializer_list<QWidget *>{tblExams, chartScores, lblMastery, scrMastery})
            part->show();
    }

    // The choice is the learner's own, not the teacher's.
    if (m_learnerId) return;
    // Run inside ErrorReport::Guard, after the display is already filled.
    ErrorReport::Guard([&] {
        store->setSetting(LicenceSetting, licence);
        store->setSetting(SubjectSetting, QString::number(km));
    });
}

void Txxjl::showEmpty(const QString &text)
{
    // Used by both empty cases in Reload: no store, or nothing recorded for the choice.
    setLine(lblEmpty, text);
    for (QWidget *part : std::initializer_list<QWidget *>{tblExams, chartScores, lblMastery, scrMastery})
        part->hide();
    lblEmpty->show();
    lblEmpty->raise();
}

void Txxjl::fillTable()
{
    // Sorting is off while filling, because with it on each setItem can move rows and later cells
    // would land in the wrong row.
    tblExams->setSortingEnabled(false);
    tblExams->clearContents();
    tblExams->setRowCount(int(m_exams.size()));
    for (int row = 0; row < m_exams.size(); ++row) {
        const Progress::ExamRow &exam = m_exams[row];
        const QString kind = Progress::KindText(exam.kind, exam.setNo);
        // Passed sorts as 1 or 0, or -1 for an exam without a result; only an exam with a result
        // is coloured, green for passed and red for failed.
        auto *passed =
            new SortedItem(Progress::PassedText(exam.passed), exam.passed ? int(*exam.passed) : -1);
        if (exam.passed)
            passed->setForeground(*exam.passed ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28));
        auto *score = new SortedItem(QString::number(exam.score), exam.score);
        score->setTextAlignment(Qt::AlignCenter);
        auto *time = new SortedItem(Progress::DurationText(exam.secondsUsed), exam.secondsUsed);
        time->setTextAlignment(Qt::AlignCenter);
        passed->setTextAlignment(Qt::AlignCenter);
        tblExams->setItem(row, DateColumn,
                          new SortedItem(Progress::DateText(exam.endedAt), exam.endedAt.toMSecsSinceEpoch()));
        // The key kind*100+setNo orders by kind, then set: kind 2 set 5 gives 205, after kind 1
        // set 99 at 199.
        tblExams->setItem(row, KindColumn, new SortedItem(kind, exam.kind * 100 + exam.setNo));
        tblExams->setItem(row, ScoreColumn, score);
        tblExams->setItem(row, TimeColumn, time);
        tblExams->setItem(row, PassedColumn, passed);
    }
    tblExams->setSortingEnabled(true);
    // Newest exam first after every fill, whichever column was sorted before.
    tblExams->sortByColumn(DateColumn, Qt::DescendingOrder);
}

void Txxjl::btnExportClick()
{
    const QString name =
        QStringLiteral("学习记录-%1-%2.csv")
            .arg(subject() == 4 ? QStringLiteral("科目四") : QStringLiteral("科目一"), licCode());
    const QString path = FileExport::AskPath(this, QStringLiteral("导出学习记录"), name);
    // An empty path means the learner cancelled the choice of file.
    if (path.isEmpty()) return;
    if (ExportTo(path))
        Dialogs::ShowMessage(this, QStringLiteral("已导出 %1 次考试记录到：\n%2")
                                       .arg(m_exams.size())
                                       .arg(QDir::toNativeSeparators(path)));
}

bool Txxjl::ExportTo(const QString &path)
{
    // Writes m_exams in its stored order, not in the table's current sort.
    return FileExport::Write(this, path, Progress::ExamsCsv(m_exams, licCode(), subject()));
}

void Txxjl::btnMainClick() { close(); }

void Txxjl::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the borderless window; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
