#pragma once

class ExamSession;

namespace HandIn
{

// Hands the paper in and opens the result. When the bank cannot take the result (a full disk, a bank
// locked or made read-only), the learner is told what happened and what to do, and the exam goes on
// with its answers and its clock: handing in again works once the cause is gone. True when handed in.
bool Run(ExamSession &session);

} // namespace HandIn
