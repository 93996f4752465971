/*
 * Builds the shared frame of the two wrong-question review windows. It stacks a count strip, a
 * strip with the subject radios, paging and the leave button, and a fixed-size card panel below
 * them. The radios turn a subject choice into LoadQuestions with examType 1 or 2, which each
 * subclass supplies. Subclasses add their own widgets through m_header, m_choices and
 * m_leaveButtons.
 */
#include "SubjectListWindow.h"

#include "ui/ErrorReport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ErrorReport::Guarded;

namespace
{

CardListWindow::Shape shape()
{
    CardListWindow::Shape shape;
    shape.stacking = Windows::Stacking::StayOnTop;
    // Long options wrap rather than run under the picture.
    shape.card.wrapOptions = true;
    return shape;
}

} // namespace

SubjectListWindow::SubjectListWindow(const QString &caption, const char *objectName, int panelHeight,
                                     QWidget *parent)
    : CardListWindow(caption, objectName, shape(), parent)
{
    auto *header = m_header = new QHBoxLayout;
    header->addWidget(lbl1);
    header->addSpacing(24);
    header->addWidget(lbl2);
    header->addStretch(1);

    rdbKm1 = MakeRadio(QStringLiteral("科目一试题"), "rdbKm1");
    rdbKm3 = MakeRadio(QStringLiteral("科目四试题"), "rdbKm3");
    btnMain = MakeButton(QStringLiteral("返回主界面"), "btnMain", 96);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(6);
    m_choices = new QHBoxLayout;
    m_choices->setSpacing(6);
    m_choices->addWidget(rdbKm1);
    m_choices->addWidget(rdbKm3);
    controls->addLayout(m_choices);
    controls->addStretch(1);
    controls->addLayout(PagingRow());
    controls->addStretch(1);
    m_leaveButtons = new QHBoxLayout;
    m_leaveButtons->setSpacing(6);
    m_leaveButtons->addWidget(btnMain);
    controls->addLayout(m_leaveButtons);

    Panel2 = CardPanel("Panel2", {6, 4, 6, 4});
    // Every window is 892 wide; only the height differs, and the subclass gives it.
    Panel2->setFixedSize(892, panelHeight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 82, 14, 10);
    column->setSpacing(8);
    column->addWidget(Strip(header));
    column->addWidget(Strip(controls));
    column->addStretch(1);
    column->addWidget(Panel2, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Reacting to toggled(true) means a radio checked from code also loads its list, and clicking
    // the radio already checked loads nothing.
    connect(rdbKm1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ErrorReport::Guard([this] { rdbKm1Click(); });
    });
    connect(rdbKm3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ErrorReport::Guard([this] { rdbKm3Click(); });
    });
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
}

void SubjectListWindow::rdbKm1Click() { LoadQuestions(1); }

// The radio labelled 科目四 loads examType 2.
void SubjectListWindow::rdbKm3Click() { LoadQuestions(2); }

void SubjectListWindow::btnMainClick() { close(); }
