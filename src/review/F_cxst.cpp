/*
 * Searches the question bank for words and lists up to MostShown matching questions on the shared
 * card. BankIndex keeps one QuestionSearch for the whole program, which is loaded again when the
 * bank connection's path changes. btnSearchClick asks the index for one id more than it shows,
 * opens the subject rows with those ids through OpenList, and uses the extra id only to tell the
 * learner that the list was cut short.
 */
#include "F_cxst.h"

#include "core/F_ado.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ErrorReport::Guarded;

const QuestionSearch &Tcxst::BankIndex()
{
    static QuestionSearch index;
    static QString indexedPath;
    Connection &bank = forms::ado->UniConn;
    // The static index outlives this window; it is reloaded only when it has never been loaded or
    // forms::ado now points at another bank file.
    if (!index.isLoaded() || indexedPath != bank.path()) {
        index.load(bank);
        indexedPath = bank.path();
    }
    return index;
}

Tcxst::Tcxst(QWidget *parent)
    : CardListWindow(QStringLiteral("驾校理论考试系统--搜索试题"), "cxst", Shape{}, parent)
{
    forms::cxst = this;
    Label1 = MakeLabel(QStringLiteral("搜索试题："), "Label1", 17, QFont::Bold);
    txtWords = new QLineEdit(this);
    txtWords->setObjectName(QStringLiteral("txtWords"));
    txtWords->setFont(Art::CjkFont(16));
    txtWords->setMinimumSize(300, 34);
    txtWords->setPlaceholderText(QStringLiteral("题目或选项中的词语，多个词用空格分开"));
    txtWords->setAccessibleName(QStringLiteral("搜索的词语"));
    btnSearch = MakeButton(QStringLiteral("搜索"), "btnSearch", 80);
    btnMain = MakeButton(QStringLiteral("返回主界面"), "btnMain", 96);
    lblNote = MakeLabel(QString(), "lblNote", 15);
    lblNote->setStyleSheet(QStringLiteral("color: #8a4b00;"));

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    searchRow->addWidget(Label1);
    searchRow->addWidget(txtWords, 1);
    searchRow->addWidget(btnSearch);
    searchRow->addSpacing(16);
    searchRow->addWidget(btnMain);

    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(12);
    listRow->addWidget(lbl1);
    listRow->addWidget(lbl2);
    listRow->addWidget(lblNote, 1);
    listRow->addLayout(PagingRow());

    Panel2 = CardPanel("Panel2", {6, 4, 6, 4});
    Panel2->setFixedSize(960, 420);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 82, 20, 10);
    column->setSpacing(8);
    column->addWidget(Strip(searchRow));
    column->addWidget(Strip(listRow));
    column->addWidget(Panel2, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(btnSearch, &QPushButton::clicked, this, Guarded([this] { btnSearchClick(); }));
    connect(txtWords, &QLineEdit::returnPressed, this, Guarded([this] { btnSearchClick(); }));
    connect(btnMain, &QPushButton::clicked, this, Guarded([this] { btnMainClick(); }));
    // The window opens with a count of zero and the empty card, before any search.
    ShowCount(0);
    card->ShowEmpty();
}

void Tcxst::btnSearchClick()
{
    // simplified trims the ends and collapses inner runs of whitespace, so input that is only
    // spaces counts as empty.
    const QString words = txtWords->text().simplified();
    if (words.isEmpty()) {
        SetLabelText(lblNote, QStringLiteral("请输入要搜索的词语"));
        txtWords->setFocus();
        return;
    }
    // One more than are shown, to tell whether there were more.
    const QList<int> found = BankIndex().find(words, MostShown + 1);
    const int shown = int(std::min<qsizetype>(found.size(), MostShown));
    QStringList marks;
    QVariantList ids;
    // Each id gets its own "?" bound from ids, so the words never enter the SQL text.
    for (int i = 0; i < shown; ++i) {
        marks << QStringLiteral("?");
        ids << found[i];
    }
    if (shown == 0) {
        // With no matches, "IN (NULL)" keeps the statement valid and matches no row, so the list
        // opens empty.
        marks << QStringLiteral("NULL");
    }
    // The rows come back in table order (rowid), not in the order the index returned them.
    OpenList({QStringLiteral("SELECT * FROM subject WHERE subId IN (%1) ORDER BY rowid")
                  .arg(marks.join(QLatin1Char(',')))},
             ids);
    if (shown == 0)
        SetLabelText(lblNote, QStringLiteral("没有找到含有“%1”的试题").arg(words));
    else if (found.size() > MostShown)
        SetLabelText(lblNote, QStringLiteral("找到的试题太多，只列出前 %1 题").arg(MostShown));
    else
        SetLabelText(lblNote, QString());
}

void Tcxst::btnMainClick() { close(); }
