/*
 * Builds the exam-room rules as nine labels on the given window, a bold blue heading above eight
 * rules, and returns them top to bottom so the caller can keep or restyle them.
 */
#include "ExamRulesPanel.h"

#include "ui/Art.h"

#include <QLabel>

QList<QLabel *> AddExamRoomRules(QWidget *window, int left, int top)
{
    const QStringList texts{
        QStringLiteral("考试须知："),
        QStringLiteral("1、遵守考场纪律，服从监考人员指挥。"),
        QStringLiteral("2、进入考场，手机、拷机关机。禁止抽烟，禁止吃零食。"),
        QStringLiteral("3、未经工作人员允许，考生禁止随便进入考场。"),
        QStringLiteral("4、考场内禁止大声喧哗，禁止随意走动。"),
        QStringLiteral("5、考试中认真答题，禁止交头接耳。"),
        QStringLiteral("6、考试中不准冒名顶替，不准弄虚作假。"),
        QStringLiteral("7、注意考场卫生，禁止随意吐痰，禁止乱扔纸屑。"),
        QStringLiteral("8、爱护公物及考场设备。"),
    };
    QList<QLabel *> labels;
    for (int i = 0; i < texts.size(); ++i) {
        auto *label = new QLabel(texts[i], window);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(i == 0 ? Art::CjkFont(24, QFont::Bold) : Art::CjkFont(17));
        label->setStyleSheet(i == 0 ? QStringLiteral("color: #0d47a1;") : QStringLiteral("color: #263238;"));
        // The heading sits at top; rule i sits at top + 14 + 38i, so the first rule starts 52
        // pixels down, clear of the 34-pixel heading.
        label->setGeometry(left, top + (i == 0 ? 0 : 14 + i * 38), 560, 34);
        labels << label;
    }
    return labels;
}
