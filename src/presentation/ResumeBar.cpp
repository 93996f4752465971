/*
 * Offers to resume a category at its saved question and saves each question shown afterwards.
 * Offer reads the saved number for a place and shows the bar only when that number is past the
 * first question and still within the list. Remember saves new positions through History::Record
 * and hides the offer. The two buttons move the list and then call the host's show function, which
 * is expected to draw the row and call Remember again.
 */
#include "ResumeBar.h"

#include "core/Query.h"
#include "history/History.h"
#include "history/LearnerStore.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

ResumeBar::ResumeBar(Query &list, std::function<void()> show, QWidget *parent)
    : QFrame(parent), m_list(list), m_show(std::move(show))
{
    setObjectName(QStringLiteral("ResumeBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ResumeBar { background: #fff8e1; border: 1px solid #f0b429;"
                                 " border-radius: 8px; }"));
    lblResume = new QLabel(this);
    lblResume->setObjectName(QStringLiteral("lblResume"));
    lblResume->setFont(Art::CjkFont(16));
    btnResume = new QPushButton(this);
    btnResume->setObjectName(QStringLiteral("btnResume"));
    btnRestart = new QPushButton(QStringLiteral("从头开始"), this);
    btnRestart->setObjectName(QStringLiteral("btnRestart"));
    for (QPushButton *button : {btnResume, btnRestart}) {
        button->setFont(Art::CjkFont(16));
        button->setMinimumHeight(34);
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->addWidget(lblResume, 1);
    row->addWidget(btnResume);
    row->addWidget(btnRestart);
    connect(btnResume, &QPushButton::clicked, this, Guarded([this] { btnResumeClick(); }));
    connect(btnRestart, &QPushButton::clicked, this, Guarded([this] { btnRestartClick(); }));
    hide();
}

void ResumeBar::Offer(const ResumePoints::Place &place)
{
    m_place = place;
    m_placed = true;
    const int number = ResumePoints(Learner()).position(place);
    // Starting from the saved number means that showing the same question again is not saved a
    // second time.
    m_saved = number;
    // For example, a saved 1 offers nothing, a saved 7 in a list of 12 offers 7, and a saved 7 in
    // a list of 5 offers nothing.
    m_offered = number > 1 && number <= m_list.RecordCount() ? number : 0;
    if (!m_offered) return;
    const QString text = QStringLiteral("上次学到第 %1 题。").arg(m_offered);
    lblResume->setText(text);
    lblResume->setAccessibleName(text);
    btnResume->setText(QStringLiteral("从第 %1 题继续").arg(m_offered));
    show();
    raise();
}

void ResumeBar::Remember(int number)
{
    if (!m_placed || m_paused || number == m_saved) return;
    hide(); // moving on by hand declines the offer
    m_saved = number;
    // The place and number are copied into the recorded call, so later changes to m_place do not
    // affect it.
    History::Record([place = m_place, number] { ResumePoints(Learner()).save(place, number); });
}

void ResumeBar::btnResumeClick()
{
    hide();
    // The count is checked again because the list may have changed since the offer.
    if (m_offered < 1 || m_offered > m_list.RecordCount()) return;
    m_list.first();
    // From the first row, moving by m_offered - 1 reaches that number; for example, 7 means six
    // steps from row 1.
    m_list.moveBy(m_offered - 1);
    m_show();
}

void ResumeBar::btnRestartClick()
{
    hide();
    m_saved = -1; // the next question shown is remembered, the first one forgets the place
    m_list.first();
    m_show();
}
