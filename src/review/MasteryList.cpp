/*
 * Draws per-category mastery as rows in one vertical layout that ends in a stretch. setCategories
 * replaces every row above the stretch with a name, an accuracy bar with its numbers, and a
 * thinner coverage bar with its seen count. rowTexts reads those labels back by object name. The
 * helpers in the anonymous namespace build the bars and labels with their colours and fonts.
 */
#include "MasteryList.h"

#include "ui/Art.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace
{

// The corner radius is half the height, so a 12-pixel bar gets fully rounded 6-pixel ends, and the
// chunk matches.
QProgressBar *makeBar(int percent, const QString &colour, int height, const QString &name)
{
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(percent);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    bar->setAccessibleName(name);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #e6ecf3; border: none; border-radius: %1px; }"
                       "QProgressBar::chunk { background: %2; border-radius: %1px; }")
            .arg(height / 2)
            .arg(colour));
    return bar;
}

// Red below the pass mark, amber close to it, green at or above it.
QString accuracyColour(int percent)
{
    // The pass mark is tested first, so 75 only matters below it: with a pass mark of 90, a score
    // of 92 is green, 80 amber and 70 red.
    if (percent >= Progress::PassScore) return QStringLiteral("#43a047");
    if (percent >= 75) return QStringLiteral("#fb8c00");
    return QStringLiteral("#e53935");
}

QLabel *makeText(const QString &text, int pixels, const char *style = nullptr)
{
    auto *label = new QLabel(text);
    label->setFont(Art::CjkFont(pixels));
    // Plain text, so a category name is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    if (style) label->setStyleSheet(QLatin1String(style));
    return label;
}

} // namespace

MasteryList::MasteryList(QWidget *parent) : QWidget(parent)
{
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(8, 6, 8, 6);
    m_rows->setSpacing(10);
    m_rows->addStretch(1);
}

void MasteryList::setCategories(const QList<Progress::CategoryMastery> &categories)
{
    // Removes every item but the last, which is the stretch added in the constructor, and deletes
    // each row widget with its layout item.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const Progress::CategoryMastery &category : categories) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("mastery%1").arg(category.sortId));
        auto *grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(3);

        // Integer division rounds the percent down: 7 seen of 30 gives 23. An empty bank gives 0
        // instead of dividing by zero.
        const int coverage = category.inBank ? category.seen * 100 / category.inBank : 0;
        const QString seenText = QStringLiteral("已做 %1/%2").arg(category.seen).arg(category.inBank);
        const QString accuracyText = category.practised() ? QStringLiteral("最近一次答对 %1/%2（%3%）")
                                                                .arg(category.latestRight)
                                                                .arg(category.seen)
                                                                .arg(category.accuracy())
                                                          : QStringLiteral("还没练过");
        auto *name = makeText(category.name, 15, "color: #0b3d91; font-weight: 600;");
        name->setObjectName(QStringLiteral("lblName"));
        // A category not yet practised shows its "还没练过" line in grey.
        auto *numbers = makeText(accuracyText, 14, category.practised() ? nullptr : "color: #78909c;");
        numbers->setObjectName(QStringLiteral("lblNumbers"));
        auto *seen = makeText(seenText, 13, "color: #546e7a;");
        seen->setObjectName(QStringLiteral("lblSeen"));
        grid->addWidget(name, 0, 0, 1, 2);
        grid->addWidget(makeBar(category.accuracy(), accuracyColour(category.accuracy()), 12,
                                QStringLiteral("%1 正确率 %2%").arg(category.name).arg(category.accuracy())),
                        1, 0);
        grid->addWidget(numbers, 1, 1);
        grid->addWidget(makeBar(coverage, QStringLiteral("#64b5f6"), 6,
                                QStringLiteral("%1 %2").arg(category.name, seenText)),
                        2, 0);
        grid->addWidget(seen, 2, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnMinimumWidth(1, 190);
        // at counts up from 0, so rows go in before the stretch and in the order given.
        m_rows->insertWidget(at++, row);
    }
}

QStringList MasteryList::rowTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_rows->count(); ++i) {
        // The trailing stretch has no widget and is skipped.
        QWidget *row = m_rows->itemAt(i)->widget();
        if (!row) continue;
        // Relies on each row widget having been built by setCategories, with all three named
        // labels.
        texts << row->findChild<QLabel *>(QStringLiteral("lblName"))->text() + QLatin1Char(' ') +
                     row->findChild<QLabel *>(QStringLiteral("lblNumbers"))->text() + QLatin1Char(' ') +
                     row->findChild<QLabel *>(QStringLiteral("lblSeen"))->text();
    }
    return texts;
}
