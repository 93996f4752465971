/*
 * Builds the fixed-size summary window that a finished practice run opens and fills. A panel holds
 * five caption and value rows, and three buttons run along the bottom. Each button closes the
 * summary: one simply returns, one opens a fresh sequential-practice chooser, and one opens the
 * review of the run's wrong answers. The review reads the Exercise table the run left behind.
 */
#include "F_Lxzj.h"

#include "F_SxlxCkct.h"
#include "F_sxlx.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Style.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

TLxzj::TLxzj(QWidget *parent) : QWidget(parent)
{
    // The global QPointer lets other windows reach this one; it goes null once the window is
    // deleted.
    forms::Lxzj = this;
    setObjectName(QStringLiteral("Lxzj"));
    Windows::SetupWindow(this, QStringLiteral("顺序练习总结"), {404, 276}, Windows::Frame::CloseBoxOnly,
                         Windows::Stacking::StayOnTop);
    // Closing the summary deletes it, so each run opens a new one.
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, QColor(0xf3, 0xf6, 0xfa));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(14, 12, 376, 196);
    Style::Panel(Panel1);

    // The five arrays line up by index: row i has caption *captions[i] with text texts[i], value
    // *values[i], and their object names.
    QLabel **captions[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLabel **values[] = {&lblLic, &lblSort, &lblSum, &lblOK, &lblError};
    const QString texts[] = {QStringLiteral("练习车型："), QStringLiteral("试题分类："),
                             QStringLiteral("练习题数："), QStringLiteral("正确题数："),
                             QStringLiteral("错误题数：")};
    static const char *captionNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    static const char *valueNames[] = {"lblLic", "lblSort", "lblSum", "lblOK", "lblError"};
    // The category row has room for two lines: the long category names wrap instead of being cut.
    const int tops[] = {10, 42, 100, 132, 164};
    const int heights[] = {30, 54, 30, 30, 30};
    for (int i = 0; i < 5; ++i) {
        *captions[i] = new QLabel(texts[i], Panel1);
        (*captions[i])->setObjectName(QLatin1String(captionNames[i]));
        (*captions[i])->setGeometry(22, tops[i], 96, i == 1 ? 30 : heights[i]);
        (*captions[i])->setFont(Art::CjkFont(16));
        *values[i] = new QLabel(Panel1);
        (*values[i])->setObjectName(QLatin1String(valueNames[i]));
        (*values[i])->setGeometry(118, tops[i], 246, heights[i]);
        (*values[i])->setFont(Art::CjkFont(16, QFont::Bold));
    }
    lblSort->setWordWrap(true);
    // Top alignment keeps a one-line category name level with its caption instead of centred in
    // the taller label.
    lblSort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSort->setContentsMargins(0, 4, 0, 0);
    lblSort->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    lblOK->setStyleSheet(QStringLiteral("color: green;"));
    lblError->setStyleSheet(QStringLiteral("color: red;"));

    // All three buttons share the row at y 222 and a size of 116 by 40; only the left edge
    // differs, 14, 144 and 274.
    const auto button = [this](const QString &text, const char *name, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 222, 116, 40);
        b->setFont(Art::CjkFont(16));
        return b;
    };
    Button1 = button(QStringLiteral("返回主界面"), "Button1", 14);
    Button2 = button(QStringLiteral("练习其他类型"), "Button2", 144);
    btnCkct = button(QStringLiteral("查看错题"), "btnCkct", 274);
    // Guarded wraps each handler so an error it raises is reported rather than escaping the slot.
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(btnCkct, &QPushButton::clicked, this, Guarded([this] { btnCkctClick(); }));
}

void TLxzj::Button1Click() { close(); }

void TLxzj::Button2Click()
{
    // The new chooser is shown before this window closes, so the learner is never left without a
    // window.
    Windows::ShowModeless(new Tsxlx());
    close();
}

void TLxzj::btnCkctClick()
{
    // The review lists the Exercise rows this run left, which stay until the next practice run
    // empties the table.
    Windows::ShowModeless(new TSxlxCkct());
    close();
}
