#pragma once

#include <QByteArray>
#include <QString>

// An animation is drawn once, as flash/NAME.html in the sources, and fills whatever window shows it. The
// question card shows the answer anyway, so its page may name the rule; the exam page must not. Text
// between the card-only markers (a caption that names the rule or the answer) goes into the card page
// NAMEx.html only, text between the exam-only markers (the neutral caption shown instead) into the exam
// page NAME.html only; the markers themselves into neither.
namespace AnimationSource
{

inline const QByteArray CardOnlyBegin = QByteArrayLiteral("<!-- card-only -->");
inline const QByteArray CardOnlyEnd = QByteArrayLiteral("<!-- /card-only -->");
inline const QByteArray ExamOnlyBegin = QByteArrayLiteral("<!-- exam-only -->");
inline const QByteArray ExamOnlyEnd = QByteArrayLiteral("<!-- /exam-only -->");

struct Pages {
    QByteArray examPage;
    QByteArray cardPage;
};

// False, with the 1-based line and the reason, when the markers do not pair up (a block inside another,
// an end without its beginning, a beginning without its end).
bool Split(const QByteArray &source, Pages &pages, int &line, QString &reason);

// The words a page shows: its text without tags, comments, styles, scripts and title.
QString ShownText(const QByteArray &page);

} // namespace AnimationSource
