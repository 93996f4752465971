/*
 * Drives the exam start screens by clicking their buttons and returns the exam window that the
 * click leaves in forms::mnks. Answers are given by clicking the option button for each letter.
 */
#include "ExamSitting.h"

#include "exam/ExamSession.h"
#include "exam/F_Exam1.h"
#include "exam/F_Exam4.h"
#include "exam/F_Exerc1.h"
#include "exam/F_exerc4.h"
#include "exam/F_mnks.h"

#include <QPushButton>
#include <QtTest>

Tmnks *StartRandomExam(bool subject4, const QString &licence)
{
    ExamStartScreen *start = subject4 ? static_cast<ExamStartScreen *>(new TExam4()) : new TExam1();
    start->LicCode = licence;
    start->show();
    QTest::mouseClick(start->btnOk, Qt::LeftButton);
    return forms::mnks;
}

Tmnks *StartFixedSet(bool subject4, int index, const QString &licence)
{
    FixedSetScreen *sets = subject4 ? static_cast<FixedSetScreen *>(new TExerc4()) : new TExerc1();
    sets->LicCode = licence;
    sets->show();
    QTest::mouseClick(sets->btnSt[index], Qt::LeftButton);
    return forms::mnks;
}

void AnswerShownQuestion(Tmnks *exam, bool right)
{
    QString letters = exam->session->current().correct;
    // A wrong answer for subType 3 is C alone. Otherwise it is A, or B when the right answer is A.
    if (!right)
        letters = exam->session->current().subType == 3
                      ? QStringLiteral("C")
                      : (letters == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A"));
    const QList<QPushButton *> buttons{exam->btnOptA, exam->btnOptB, exam->btnOptC, exam->btnOptD};
    // Each letter picks its button by its offset from 'A', so "ABD" clicks A, B and D in turn.
    for (QChar letter : letters) QTest::mouseClick(buttons[letter.unicode() - 'A'], Qt::LeftButton);
}
