#pragma once

#include <QTableWidget>
#include <functional>

// The answer sheet of the exam window: one cell per question, numbered row by row. The exam window
// supplies the colouring rule; a cell the learner picks (mouse or arrow keys) is reported through
// cellChosen, a cell selected by the program is not.
class AnswerSheet : public QTableWidget
{
    Q_OBJECT

  public:
    // Where a cell's lines are drawn: the font (the sheet's, smaller where a line would not fit) and
    // each line with the point its baseline starts at.
    struct CellText {
        QFont font;
        QList<QPair<QPointF, QString>> lines;
    };
    // Lays out text (lines split at line feeds, carriage returns dropped) top left inside cell, 2 pixels
    // in, so that no glyph reaches outside the cell.
    static CellText LayOutCellText(const QString &text, const QRect &cell, const QFont &font);

    explicit AnswerSheet(QWidget *parent = nullptr);

    // 10 x 10 (100 questions) or 7 x 8 (50 questions), with the cell sizes and place of each layout
    // (scaled like the rest of the window when it was fitted to a small screen).
    void Layout(int columns, int rows, int questionCount);
    // Selects the cell of a question without counting as the learner's choice.
    void SelectCell(int row, int column);
    // Decides the text colour of a cell while painting; cells without a rule draw black.
    void SetColourRule(std::function<QColor(int row, int column)> rule) { m_colour = std::move(rule); }
    QColor ColourOf(int row, int column) const;
    // Called with true before the cells are painted and with false afterwards, so that the colouring
    // rule can read what it needs once per paint rather than once per cell.
    void SetPaintBracket(std::function<void(bool painting)> bracket) { m_bracket = std::move(bracket); }
    // A cell shows an answer once its question was left answered: it gets a light tint.
    bool IsAnswered(int row, int column) const;

  signals:
    void cellChosen(int row, int column);

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    std::function<QColor(int, int)> m_colour;
    std::function<void(bool)> m_bracket;
    // The release that ends a double click is not a second choice of the cell.
    bool m_doubleClickPress = false;
};
