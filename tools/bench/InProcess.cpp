/*
 * Drives the trainer's own exam and chooser classes inside this process and turns their timings
 * into medians. WholeExam composes a C1 paper on the data module's connection and opens a Tmnks
 * exam window. It steps through every question for the given rounds, answering only in the first,
 * then times sheet repaints and hand-ins on that same paper. AnswerPaper and HandIn act on the
 * paper through SQL and Scoring, without a window. ChooserListMs pairs a chooser's list loading
 * with a reference the caller supplies.
 */
#include "InProcess.h"

#include "Table.h"
#include "browse/F_lltk.h"
#include "core/Codes.h"
#include "core/Connection.h"
#include "core/F_ado.h"
#include "core/Query.h"
#include "exam/AnswerSheet.h"
#include "exam/ExamSession.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "exam/Scoring.h"
#include "practice/F_sxlx.h"

#include <QApplication>
#include <memory>

void InProcess::ComposePaper(Connection &connection, const QString &licCode, int ratioExamType)
{
    Paper::Empty(connection);
    Paper::BuildRandom(connection, licCode, ratioExamType);
    Paper::Close(connection);
}

namespace
{

// The caption of an answer button that gives the right answer, or a wrong one.
QString caption(const Tmnks &exam, bool right)
{
    // For a judge question the captions are √ and X, with √ standing for the answer A. For the
    // other types the caption is the answer letters themselves; a wrong one is B when the right
    // answer holds A, else A, so AB gives B and C gives A.
    const QString correct = exam.session->current().correct;
    if (exam.session->current().subType == SubTypes::Judge) {
        const bool a = correct == QStringLiteral("A");
        return (a == right) ? QStringLiteral("√") : QStringLiteral("X");
    }
    if (right) return correct;
    return correct.contains(QLatin1Char('A')) ? QStringLiteral("B") : QStringLiteral("A");
}

} // namespace

InProcess::Exam InProcess::WholeExam(int rounds)
{
    Exam result;
    Connection &connection = forms::ado->UniConn;
    ComposePaper(connection, QStringLiteral("C1"), 1);

    auto *exam = new Tmnks();
    exam->ExamKind = ExamKinds::Subject1Random;
    // The event loop is run once so the first question is fully in place before count is read and
    // timing starts.
    exam->show(); // sets the exam up and shows question 1
    QApplication::processEvents();
    const int count = exam->session->questionCount();

    std::vector<double> shown, painted;
    // shown times ShowSubject alone and painted adds the repaint, both measured from the same
    // start. Answers are given only in the first round, so later rounds revisit questions already
    // answered.
    for (int round = 0; round < rounds; ++round) {
        for (int n = 1; n <= count; ++n) {
            const double start = Bench::NowMs();
            exam->ShowSubject(n);
            shown.push_back(Bench::NowMs() - start);
            exam->repaint();
            painted.push_back(Bench::NowMs() - start);
            // n%4 != 0 answers questions 4, 8, 12 and so on wrongly, one in four. A
            // multiple-choice answer is fed one letter per button press.
            if (round == 0) {
                // The learner's answer, as the answer buttons give it.
                const QString given = caption(*exam, n % 4 != 0);
                if (exam->session->current().subType == SubTypes::Multi) {
                    for (QChar letter : given) exam->ApplyButtonAnswer(letter);
                } else {
                    exam->ApplyButtonAnswer(given);
                }
                exam->UpdateSheetCell(n, exam->session->current().given);
            }
            QApplication::processEvents();
        }
    }
    result.questionMs = Bench::Median(shown);
    result.questionPaintedMs = Bench::Median(painted);

    QWidget *sheet = exam->StringGrid1->viewport();
    // Twenty repaints per round, on the sheet as the first round left it.
    result.sheetMs = Bench::MedianMs(rounds * 20, [&] { sheet->repaint(); });

    // HandIn runs repeatedly on the same answered paper, three times per round.
    result.handInMs = Bench::MedianMs(rounds * 3, [&] { HandIn(connection); });
    result.peakMiB = Bench::PeakMiB();
    // The window is deleted only after the peak is read, so the peak includes it.
    delete exam;
    return result;
}

void InProcess::AnswerPaper(Connection &connection)
{
    Query answer(&connection);
    // Notes whose noteId is not a multiple of 4 get their right answer. The rest get B where the
    // answer is A and A otherwise, which is wrong in every case, so roughly one in four is wrong.
    answer.setSql(QStringLiteral("UPDATE notes SET da=answer WHERE subid<>5000 AND noteId%4<>0"));
    answer.execute();
    answer.setSql(QStringLiteral("UPDATE notes SET da=CASE WHEN answer='A' THEN 'B' ELSE 'A' END"
                                 " WHERE subid<>5000 AND noteId%4=0"));
    answer.execute();
}

void InProcess::HandIn(Connection &connection)
{
    Scoring::CountHandIn(connection, ExamKinds::Subject1Random);
    Scoring::FinalScore(connection, ExamKinds::Subject1Random);
    Scoring::MarkWrongAnswers(connection);
}

// Both choosers are driven through the same LoadSortList call; browse only picks which window
// class is made.
Bench::Pair InProcess::ChooserListMs(bool browse, int repetitions, const std::function<void()> &reference)
{
    std::unique_ptr<CategoryChooser> chooser;
    if (browse)
        chooser.reset(new Tlltk());
    else
        chooser.reset(new Tsxlx());
    return Bench::PairedMediansMs(
        repetitions, [&] { chooser->LoadSortList(); }, reference);
}
