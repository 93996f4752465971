#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// The examination-room rules shown by the exam-start and fixed-set windows: "考试须知：" (Label1) and the
// eight rules (Label2 to Label9), top to bottom from the given corner.
QList<QLabel *> AddExamRoomRules(QWidget *window, int left, int top);
