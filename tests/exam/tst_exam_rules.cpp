/*
 * Table-driven checks of the ExamRules functions: the countdown text, the size, time limit and
 * points of each exam kind, the pass mark, how answers are turned between their shown and stored
 * forms, and how answer-sheet cells map to question numbers and back. None of it needs a window,
 * so it runs under a GUI-less main.
 */
#include "core/Codes.h"
#include "exam/ExamRules.h"

#include <QtTest>

class TestExamRules : public QObject
{
    Q_OBJECT

  private slots:
    void clock_format_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        // Minutes are not padded but seconds always take two digits: 545 is 9 minutes and 5
        // seconds, shown as "9:05"; 2700 seconds is 45:00.
        QTest::newRow("start_subject1") << 2700 << "45:00";
        QTest::newRow("first_tick") << 2699 << "44:59";
        QTest::newRow("start_subject4") << 1800 << "30:00";
        QTest::newRow("nine_oh_five") << 545 << "9:05";
        QTest::newRow("one_minute") << 60 << "1:00";
        QTest::newRow("last") << 0 << "0:00";
    }
    void clock_format()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        QCOMPARE(ExamRules::FormatClock(seconds), shown);
    }

    void kinds()
    {
        using namespace ExamRules;
        // Both subject one kinds fill a 100-cell sheet, allow 2700 seconds and award 1 point per
        // question, so a full score is 100.
        for (int kind : {ExamKinds::Subject1Set, ExamKinds::Subject1Random}) {
            QCOMPARE(QuestionCount(kind), 100);
            QCOMPARE(SheetColumns(kind) * SheetRows(kind), 100);
            QCOMPARE(TimeLimitSeconds(kind), 2700);
            QCOMPARE(PointsPerQuestion(kind) * QuestionCount(kind), 100);
        }
        // Subject four puts 50 questions on a 7 by 8 sheet of 56 cells, which leaves six cells
        // empty; at 2 points each a full score is 100.
        for (int kind : {ExamKinds::Subject4Set, ExamKinds::Subject4Random}) {
            QCOMPARE(QuestionCount(kind), 50);
            QCOMPARE(SheetColumns(kind), 7);
            QCOMPARE(SheetRows(kind), 8);
            QCOMPARE(TimeLimitSeconds(kind), 1800);
            QCOMPARE(PointsPerQuestion(kind) * QuestionCount(kind), 100);
        }
        QVERIFY(!IsRandomPaper(ExamKinds::Subject1Set) && !IsRandomPaper(ExamKinds::Subject4Set));
        QVERIFY(IsRandomPaper(ExamKinds::Subject1Random) && IsRandomPaper(ExamKinds::Subject4Random));
        // The pass mark is 90: 90 passes and 89 fails.
        QVERIFY(Passed(90) && !Passed(89) && !Passed(88));
    }

    void answer_encoding()
    {
        using namespace ExamRules;
        // Judgement answers are stored as A for √ and B for X. ShownAnswer turns them back only
        // for the Judge type; other types and an empty answer come back unchanged.
        QCOMPARE(StoredAnswer(QStringLiteral("√")), QStringLiteral("A"));
        QCOMPARE(StoredAnswer(QStringLiteral("X")), QStringLiteral("B"));
        QCOMPARE(StoredAnswer(QStringLiteral("C")), QStringLiteral("C"));
        QCOMPARE(ShownAnswer(QStringLiteral("A"), SubTypes::Judge), QStringLiteral("√"));
        QCOMPARE(ShownAnswer(QStringLiteral("B"), SubTypes::Judge), QStringLiteral("X"));
        QCOMPARE(ShownAnswer(QStringLiteral("B"), SubTypes::Single), QStringLiteral("B"));
        QCOMPARE(ShownAnswer(QString(), SubTypes::Judge), QString());
        // The four ticks map in order to A, B, C and D, so ticking the first, third and fourth
        // gives "ACD".
        QCOMPARE(AnswerFromTicks(true, false, true, true), QStringLiteral("ACD"));
        QCOMPARE(AnswerFromTicks(false, false, false, false), QString());
        // Comparison is by exact string: the same letters in another order count as wrong, and so
        // does a partial answer. A single-space answer is not counted as wrong.
        QVERIFY(IsWrongAnswer(QStringLiteral("BAD"), QStringLiteral("ABD")));
        QVERIFY(IsWrongAnswer(QStringLiteral("AB"), QStringLiteral("ABD")));
        QVERIFY(!IsWrongAnswer(QStringLiteral("ABD"), QStringLiteral("ABD")));
        QVERIFY(!IsWrongAnswer(QStringLiteral(" "), QStringLiteral("A")));
    }

    void sheet_cells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("question");
        // Cells are numbered row by row: question = row × columns + column + 1. Kind 3 uses the
        // 10-column sheet. On the 7-column sheet used by kinds 4 and 2, row 1, column 0 gives 8
        // and row 6, column 6 gives 49. Row 7, column 0 gives 50, and later cells in that row give
        // 0.
        QTest::newRow("100_first") << 3 << 0 << 0 << 1;
        QTest::newRow("100_row_end") << 3 << 0 << 9 << 10;
        QTest::newRow("100_last") << 3 << 9 << 9 << 100;
        QTest::newRow("50_row1_col0") << 4 << 1 << 0 << 8;
        QTest::newRow("50_question_49") << 4 << 6 << 6 << 49;
        QTest::newRow("50_question_50") << 2 << 7 << 0 << 50;
        QTest::newRow("50_empty_cell") << 4 << 7 << 1 << 0;
        QTest::newRow("50_last_empty_cell") << 2 << 7 << 6 << 0;
    }
    void sheet_cells()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, question);
        QCOMPARE(ExamRules::QuestionAtCell(kind, row, column), question);
        // Only real questions are mapped back, because a 0 cell has no question.
        if (question) {
            QCOMPARE(ExamRules::RowOfQuestion(kind, question), row);
            QCOMPARE(ExamRules::ColumnOfQuestion(kind, question), column);
        }
    }
};

QTEST_GUILESS_MAIN(TestExamRules)
#include "tst_exam_rules.moc"
