#include "AnswerSheet.h"

#include <utility>

#include "ui/Art.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

// Draws a cell the way the sheet has always looked: the grid's own background (so the selected cell
// stays highlighted), then the text from the top left, 2 pixels in, its lines kept, in the rule's colour.
class SheetCellDelegate : public QStyledItemDelegate
{
  public:
    explicit SheetCellDelegate(AnswerSheet *sheet) : QStyledItemDelegate(sheet), m_sheet(sheet) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

        const QString text = index.data().toString().remove(QLatin1Char('\r'));
        if (text.isEmpty()) return;
        painter->save();
        painter->setFont(m_sheet->font());
        const bool selected = option.state & QStyle::State_Selected;
        const QColor colour = m_sheet->ColourOf(index.row(), index.column());
        painter->setPen(selected && colour == Qt::black ? option.palette.highlightedText().color() : colour);
        painter->drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }

  private:
    AnswerSheet *m_sheet;
};

} // namespace

AnswerSheet::AnswerSheet(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new SheetCellDelegate(this));
    setFont(Art::CjkFont(12));
    setAccessibleName(QStringLiteral("答题卡"));
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #9fb3cf; background: white; }"
                                 "QTableWidget::item:selected { background: #2f6fd0; }"));
}

void AnswerSheet::Layout(int columns, int rows, int questionCount)
{
    const bool hundred = columns == 10;
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(hundred ? 25 : 36);
    verticalHeader()->setDefaultSectionSize(hundred ? 34 : 43);
    setColumnCount(columns);
    setRowCount(rows);
    for (int column = 0; column < columns; ++column) setColumnWidth(column, hundred ? 25 : 36);
    for (int row = 0; row < rows; ++row) setRowHeight(row, hundred ? 34 : 43);
    setGeometry(hundred ? 729 : 730, 20, hundred ? 261 : 260, hundred ? 351 : 353);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int n = row * columns + column + 1;
            auto *item = new QTableWidgetItem(n <= questionCount ? QString::number(n) : QString());
            setItem(row, column, item);
        }
    }
}

void AnswerSheet::SelectCell(int row, int column)
{
    const QSignalBlocker blocker(this);
    setCurrentCell(row, column);
    viewport()->update();
}

QColor AnswerSheet::ColourOf(int row, int column) const
{
    if (!m_colour) return Qt::black;
    // Painting must never raise a message box: a cell whose answer cannot be read is drawn black.
    try {
        return m_colour(row, column);
    } catch (const std::exception &) {
        return Qt::black;
    }
}

void AnswerSheet::paintEvent(QPaintEvent *event)
{
    if (m_bracket) m_bracket(true);
    QTableWidget::paintEvent(event);
    if (m_bracket) m_bracket(false);
}

void AnswerSheet::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    const bool secondOfDouble = std::exchange(m_doubleClickPress, false);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton && !secondOfDouble)
        emit cellChosen(index.row(), index.column());
}

void AnswerSheet::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    m_doubleClickPress = true;
}

void AnswerSheet::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid()) emit cellChosen(currentRow(), currentColumn());
}
