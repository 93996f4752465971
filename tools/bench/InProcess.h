#pragma once

#include "Table.h"

#include <QString>

class Connection;

// The figures measured inside the benchmark process, on the trainer's own classes, offscreen. Every
// time is a median in milliseconds over `repetitions` runs.
namespace InProcess
{

// Paper::Empty + Paper::BuildRandom + Paper::Close.
void ComposePaper(Connection &connection, const QString &licCode, int ratioExamType);

struct Exam {
    double questionMs = 0;        // one Tmnks::ShowSubject call
    double questionPaintedMs = 0; // the call and the window repainted
    double sheetMs = 0;           // a full repaint of the answer sheet with marking on
    double handInMs = 0;          // CountHandIn + FinalScore + MarkWrongAnswers
    double peakMiB = 0;           // this process's peak after the whole exam
};
// A whole Subject 1 exam on the data module's bank: a C1 paper composed, every question shown and
// answered (every fourth one wrongly), the sheet repainted, handed in.
Exam WholeExam(int rounds);

// A paper of 100 answered questions on the data module's bank, every fourth one wrong.
void AnswerPaper(Connection &connection);
void HandIn(Connection &connection);

// CategoryChooser::LoadSortList through the practice chooser (Tsxlx) or the browse chooser (Tlltk).
// Alternates with reference, which runs the same statements raw.
Bench::Pair ChooserListMs(bool browse, int repetitions, const std::function<void()> &reference);

} // namespace InProcess
