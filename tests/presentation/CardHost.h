#pragma once

// A small window that carries the question card the way the browse, error-prone and wrong-question
// windows will: a count line, the card, and a navigation bar with a jump box.

#include "core/F_ado.h"
#include "core/Query.h"
#include "presentation/QuestionCard.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

class CardHost : public QWidget
{
  public:
    explicit CardHost(const QuestionCard::Options &options = {}) : q_subject(&forms::ado->UniConn)
    {
        setObjectName(QStringLiteral("CardHost"));
        setFixedSize(1000, 680);
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor(0xf3, 0xf6, 0xfa));
        setPalette(background);

        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("bar"));
        bar->setStyleSheet(QStringLiteral(
            "#bar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f6db5, stop:1 #1d4f8f); }"
            "QLabel { color: white; }"));
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setFixedHeight(52);
        auto *caption = new QLabel(QStringLiteral("浏览题库"), bar);
        caption->setFont(Art::CjkFont(22, QFont::Bold));
        lbl1 = new QLabel(bar);
        lbl1->setObjectName(QStringLiteral("lbl1"));
        lbl1->setFont(Art::CjkFont(17));
        lbl2 = new QLabel(bar);
        lbl2->setObjectName(QStringLiteral("lbl2"));
        lbl2->setFont(Art::CjkFont(17, QFont::Bold));
        auto *barLine = new QHBoxLayout(bar);
        barLine->setContentsMargins(22, 0, 22, 0);
        barLine->addWidget(caption);
        barLine->addStretch(1);
        barLine->addWidget(lbl1);
        barLine->addSpacing(18);
        barLine->addWidget(lbl2);

        auto *sheet = new QFrame(this);
        sheet->setObjectName(QStringLiteral("sheet"));
        sheet->setStyleSheet(
            QStringLiteral("#sheet { background: white; border: 1px solid #c9d6e8; border-radius: 8px; }"));
        card = new QuestionCard(options, sheet);
        auto *sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(8, 8, 8, 8);
        sheetLayout->addWidget(card);

        const auto button = [this](const QString &text, const char *name) {
            auto *b = new QPushButton(text, this);
            b->setObjectName(QLatin1String(name));
            b->setAccessibleName(text);
            b->setFont(Art::CjkFont(16));
            b->setMinimumSize(104, 38);
            return b;
        };
        btnFirst = button(QStringLiteral("第一题"), "btnFirst");
        btnPrior = button(QStringLiteral("上一题"), "btnPrior");
        btnNext = button(QStringLiteral("下一题"), "btnNext");
        btnEnd = button(QStringLiteral("最后一题"), "btnEnd");
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        Edit2->setMaxLength(3);
        Edit2->setFixedSize(64, 36);
        Edit2->setAlignment(Qt::AlignCenter);
        Edit2->setFont(Art::CjkFont(16));
        Edit2->setAccessibleName(QStringLiteral("题号"));
        auto *jump = button(QStringLiteral("转到"), "btnJump");
        jump->setMinimumSize(72, 38);

        auto *navigation = new QHBoxLayout;
        navigation->setSpacing(10);
        navigation->addStretch(1);
        for (QPushButton *b : {btnFirst, btnPrior, btnNext, btnEnd}) navigation->addWidget(b);
        navigation->addSpacing(24);
        navigation->addWidget(Edit2);
        navigation->addWidget(jump);
        navigation->addStretch(1);

        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 16);
        column->setSpacing(14);
        column->addWidget(bar);
        auto *middle = new QHBoxLayout;
        middle->setContentsMargins(18, 0, 18, 0);
        middle->addWidget(sheet);
        column->addLayout(middle, 1);
        column->addLayout(navigation);

        card->attachNavigation(lbl2, Edit2, btnFirst, btnPrior, btnNext, btnEnd);
        using ErrorReport::Guarded;
        connect(btnFirst, &QPushButton::clicked, this, Guarded([this] {
                    q_subject.first();
                    ShowSubject();
                }));
        connect(btnPrior, &QPushButton::clicked, this, Guarded([this] {
                    q_subject.prior();
                    ShowSubject();
                }));
        connect(btnNext, &QPushButton::clicked, this, Guarded([this] {
                    q_subject.next();
                    ShowSubject();
                }));
        connect(btnEnd, &QPushButton::clicked, this, Guarded([this] {
                    q_subject.last();
                    ShowSubject();
                }));
    }

    // Opens a result on its first row and shows it, as a host does.
    void open(const QString &sql, const QVariantList &values = {})
    {
        q_subject.close();
        q_subject.setSql(sql);
        for (const QVariant &value : values) q_subject.bind(value);
        q_subject.open();
        lbl1->setText(QStringLiteral("共【%1】题").arg(q_subject.RecordCount()));
        q_subject.first();
        ShowSubject();
    }

    // Hosts call the card inside their handlers, so its errors reach the general report.
    bool ShowSubject()
    {
        return ErrorReport::Guard([this] { card->ShowSubject(q_subject); });
    }

    QLabel *lbl1;
    QLabel *lbl2;
    QLineEdit *Edit2;
    QPushButton *btnFirst;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *btnEnd;
    QuestionCard *card;
    Query q_subject;
};
