/*
 * Shows a read-only answer sheet for a finished exam. The constructor sizes an AnswerSheet from
 * the exam kind's columns and rows and the question count. FormCreate then reads the paper's notes
 * rows once, writes each cell's text and fills m_marks with one mark per question. The sheet's
 * colour rule reads m_marks each time it colours a cell, so colours follow the marks and not the
 * cell text. The close button, Enter and Esc all close the window, and the window deletes itself
 * on close.
 */
#include "F_ckdtk.h"

#include "AnswerSheet.h"
#include "ExamRules.h"
#include "core/F_ado.h"
#include "core/Query.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"
#include "ui/Windows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

const QColor WrongColour(0xff, 0, 0);
const QColor RightColour(0x1b, 0x7f, 0x2a);

} // namespace

Tckdtk::Tckdtk(int examKind, int questionCount, QWidget *parent) : QWidget(parent), m_examKind(examKind)
{
    forms::ckdtk = this;
    setObjectName(QStringLiteral("ckdtk"));
    Windows::SetupWindow(this, QStringLiteral("模拟考试--查看答题卡"), {699, 580},
                         Windows::Frame::SingleNoButtons, Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, Qt::white);

    Label1 = Art::MakeLabel(this, "Label1", QStringLiteral("本次答题卡"), {0, 14, 699, 40}, 24);
    Label1->setFont(Art::CjkFont(24, QFont::Bold));
    Label1->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    Label1->setAlignment(Qt::AlignCenter);
    lblKey = Art::MakeLabel(this, "lblKey", QStringLiteral("红色：答错　　绿色：答对　　黑色：未答"),
                            {0, 56, 699, 28}, 16);
    lblKey->setAlignment(Qt::AlignCenter);

    // Ten sheet columns choose the smaller cell size below.
    const bool hundred = ExamRules::SheetColumns(examKind) == 10;
    StringGrid1 = new AnswerSheet(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->Layout(ExamRules::SheetColumns(examKind), ExamRules::SheetRows(examKind), questionCount);
    // Larger cells than in the exam window: the sheet is all this window shows.
    const QSize cell = hundred ? QSize(56, 40) : QSize(72, 46);
    for (int column = 0; column < StringGrid1->columnCount(); ++column)
        StringGrid1->setColumnWidth(column, cell.width());
    for (int row = 0; row < StringGrid1->rowCount(); ++row) StringGrid1->setRowHeight(row, cell.height());
    // The cell sizes plus two pixels: ten columns of 56 give 562, centred in the 699-wide window
    // at x (699-562)/2 = 68.
    const QSize grid(cell.width() * StringGrid1->columnCount() + 2,
                     cell.height() * StringGrid1->rowCount() + 2);
    StringGrid1->setGeometry((width() - grid.width()) / 2, 92, grid.width(), grid.height());
    StringGrid1->setFont(Art::CjkFont(14));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    // Maps a cell back to its question number. A number outside 1..m_marks.size() is drawn black.
    StringGrid1->SetColourRule([this](int row, int column) {
        const int n = ExamRules::QuestionAtCell(m_examKind, row, column);
        if (n < 1 || n > m_marks.size()) return QColor(Qt::black);
        const Mark mark = m_marks[n - 1];
        return mark == Mark::Wrong ? WrongColour : mark == Mark::Right ? RightColour : QColor(Qt::black);
    });

    Button1 = new QPushButton(QStringLiteral("关   闭"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(270, 510, 160, 50);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setFont(Art::CjkFont(20, QFont::Bold));
    Button1->setAccessibleName(QStringLiteral("关闭"));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    new Keys::KeyPreview(this, [this](QKeyEvent *event) {
        if (Keys::KeyCode(event) == Keys::Enter || event->key() == Qt::Key_Escape) Button1Click();
    });

    // FormCreate runs right away under the error guard, not deferred through Windows::SetUp.
    ErrorReport::Guard([this, questionCount] { FormCreate(questionCount); });
}

void Tckdtk::FormCreate(int questionCount)
{
    // Only questions 1..questionCount are read, so the paper's closing row is left out.
    Query rows(&forms::ado->UniConn);
    rows.setSql(QStringLiteral("SELECT noteId, subType, answer, da FROM notes WHERE noteId BETWEEN 1 AND ? "
                               "ORDER BY noteId"));
    rows.bind(questionCount);
    rows.open();
    // Every question starts as Unanswered, so a question with no row keeps that mark.
    m_marks = QList<Mark>(questionCount, Mark::Unanswered);
    QStringList wrong, unanswered;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int n = rows.asInteger(QStringLiteral("noteId"));
        const QString given = rows.asString(QStringLiteral("da"));
        const QString correct = rows.asString(QStringLiteral("answer"));
        // Any non-empty da that is not exactly equal to answer counts as wrong.
        const Mark mark = given.isEmpty() ? Mark::Unanswered : given == correct ? Mark::Right : Mark::Wrong;
        // The BETWEEN range keeps n within 1..questionCount, so n - 1 indexes m_marks.
        m_marks[n - 1] = mark;
        const QString shown = ExamRules::ShownAnswer(given, rows.asInteger(QStringLiteral("subType")));
        QTableWidgetItem *item = StringGrid1->item(ExamRules::RowOfQuestion(m_examKind, n),
                                                   ExamRules::ColumnOfQuestion(m_examKind, n));
        // A question with no cell in the layout keeps its mark, but gets no text and is not listed
        // in the description.
        if (!item) continue;
        // An unanswered cell shows its number alone. Otherwise it shows the number with the shown
        // answer on a second line.
        item->setText(shown.isEmpty() ? QString::number(n)
                                      : QString::number(n) + QStringLiteral("\n") + shown);
        if (mark == Mark::Wrong) wrong << QString::number(n);
        if (mark == Mark::Unanswered) unanswered << QString::number(n);
    }
    // What the colours say, in words, for a screen reader.
    StringGrid1->setAccessibleDescription(
        QStringLiteral("答错：%1；未答：%2")
            .arg(wrong.isEmpty() ? QStringLiteral("无") : wrong.join(u'、'),
                 unanswered.isEmpty() ? QStringLiteral("无") : unanswered.join(u'、')));
}

Tckdtk::Mark Tckdtk::MarkOf(int noteId) const
{
    // Numbers outside the paper report Unanswered instead of reading past m_marks.
    return noteId >= 1 && noteId <= m_marks.size() ? m_marks[noteId - 1] : Mark::Unanswered;
}

void Tckdtk::Button1Click() { close(); }
