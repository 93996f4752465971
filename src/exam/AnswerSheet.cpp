#include "AnswerSheet.h"

#include <utility>

#include "ui/Art.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

const QColor Unanswered(Qt::white);
const QColor Answered(0xe4, 0xf1, 0xe1); // a light green: answered and left
const QColor Selected(0xff, 0xe0, 0x8a); // a light amber, dark enough to frame black text
const QColor SelectedFrame(0x1f, 0x4e, 0x99);
constexpr int TextInset = 2; // the text keeps 2 pixels from every side of its cell
constexpr int LineGap = 2;   // between the number and the answer

// Draws a cell: its background (white, tinted once answered, amber when selected), then its text from
// the top left, lines kept, in the colouring rule's colour.
class SheetCellDelegate : public QStyledItemDelegate
{
  public:
    explicit SheetCellDelegate(AnswerSheet *sheet) : QStyledItemDelegate(sheet), m_sheet(sheet) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const bool answered = m_sheet->IsAnswered(index.row(), index.column());
        painter->save();
        painter->fillRect(option.rect, selected ? Selected : answered ? Answered : Unanswered);
        if (selected) {
            painter->setPen(QPen(SelectedFrame, m_sheet->hasFocus() ? 2 : 1));
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        }
        const AnswerSheet::CellText text =
            AnswerSheet::LayOutCellText(index.data().toString(), option.rect, m_sheet->font());
        painter->setFont(text.font);
        painter->setPen(m_sheet->ColourOf(index.row(), index.column()));
        for (const auto &[baseline, line] : text.lines) painter->drawText(baseline, line);
        painter->restore();
    }

  private:
    AnswerSheet *m_sheet;
};

// Edges scaled rather than sizes, so that the cells still fill the sheet.
int scaledEdge(int edge, qreal factor) { return qRound(edge * factor); }

} // namespace

AnswerSheet::CellText AnswerSheet::LayOutCellText(const QString &text, const QRect &cell, const QFont &font)
{
    CellText result{font, {}};
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return result;
    const QRectF inner = QRectF(cell).adjusted(TextInset, TextInset, -TextInset, -TextInset);
    // The largest size up to the sheet's own at which every line fits across and all lines fit down,
    // measured on the glyphs themselves.
    for (int pixels = qMax(font.pixelSize(), 6); pixels >= 5; --pixels) {
        result.font.setPixelSize(pixels);
        const QFontMetricsF metrics(result.font);
        result.lines.clear();
        qreal top = inner.top();
        bool fits = true;
        for (const QString &line : lines) {
            const QRectF glyphs = metrics.tightBoundingRect(line.isEmpty() ? QStringLiteral(" ") : line);
            const QPointF baseline(inner.left() - qMin<qreal>(0, glyphs.left()), top - glyphs.top());
            fits = fits && baseline.x() + glyphs.right() <= inner.right() &&
                   baseline.y() + glyphs.bottom() <= inner.bottom();
            result.lines.append({baseline, line});
            top = baseline.y() + glyphs.bottom() + LineGap;
        }
        if (fits) break;
    }
    return result;
}

AnswerSheet::AnswerSheet(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab leaves the sheet
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new SheetCellDelegate(this));
    setFont(Art::CjkFont(12));
    setAccessibleName(QStringLiteral("答题卡"));
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #9fb3cf; background: white; }"));
}

void AnswerSheet::Layout(int columns, int rows, int questionCount)
{
    const bool hundred = columns == 10;
    const int columnWidth = hundred ? 25 : 36;
    const int rowHeight = hundred ? 34 : 43;
    const QRect design(hundred ? 729 : 730, 20, hundred ? 261 : 260, hundred ? 351 : 353);
    const qreal factor = ScreenFit::Of(this);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(scaledEdge(columnWidth, factor));
    verticalHeader()->setDefaultSectionSize(scaledEdge(rowHeight, factor));
    setColumnCount(columns);
    setRowCount(rows);
    for (int column = 0; column < columns; ++column)
        setColumnWidth(column, scaledEdge((column + 1) * columnWidth, factor) -
                                   scaledEdge(column * columnWidth, factor));
    for (int row = 0; row < rows; ++row)
        setRowHeight(row, scaledEdge((row + 1) * rowHeight, factor) - scaledEdge(row * rowHeight, factor));
    const QPoint topLeft(scaledEdge(design.left(), factor), scaledEdge(design.top(), factor));
    setGeometry(QRect(topLeft, QPoint(scaledEdge(design.left() + design.width(), factor) - 1,
                                      scaledEdge(design.top() + design.height(), factor) - 1)));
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

bool AnswerSheet::IsAnswered(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell) return false;
    const QStringList lines = cell->text().remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    return lines.size() > 1 && !lines[1].trimmed().isEmpty();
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
    // Only the arrow keys move the selection; every other key is the exam window's (typed letters and
    // digits never jump to a cell).
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        event->ignore();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid()) emit cellChosen(currentRow(), currentColumn());
}
