#include "exam/AnswerSheet.h"
#include "support/TestSupport.h"
#include "ui/ScreenFit.h"

// The answer sheet shows each cell's number and answer whole, at the design size and scaled down to
// small screens; the selected cell has black text, answered cells a light tint, wrong answers red.
class TestAnswerSheet : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<QWidget> host; // stands in for the exam window
    AnswerSheet *sheet = nullptr;

    void makeSheet(qreal factor, int columns, int rows, int questions)
    {
        host = std::make_unique<QWidget>();
        host->resize(1000, 680);
        sheet = new AnswerSheet(host.get());
        ScreenFit::Scale(host.get(), factor);    // the window was fitted when shown ...
        sheet->Layout(columns, rows, questions); // ... and lays out its sheet afterwards
        host->show();
    }
    static QColor darkest(const QImage &image, const QRect &area)
    {
        QColor found(Qt::white);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < found.lightness()) found = image.pixelColor(x, y);
        return found;
    }

  private slots:
    void cleanup() { host.reset(); }

    void every_cell_shows_its_whole_text_data()
    {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("answers"); // the answers written round the sheet
        for (qreal factor : {1.0, 0.9, 0.753, 0.6, 0.565}) {
            QTest::addRow("hundred_at_%g", factor) << factor << 10 << "√,X,A,B,C,D";
            QTest::addRow("fifty_at_%g", factor) << factor << 7 << "√,X,ABCD,ACD,B";
        }
    }
    void every_cell_shows_its_whole_text()
    {
        QFETCH(qreal, factor);
        QFETCH(int, columns);
        QFETCH(QString, answers);
        const bool hundred = columns == 10;
        makeSheet(factor, columns, hundred ? 10 : 8, hundred ? 100 : 50);
        QVERIFY(qAbs(sheet->height() - (hundred ? 351 : 353) * factor) <= 1);
        const QStringList given = answers.split(QLatin1Char(','));
        for (int n = 1; n <= (hundred ? 100 : 50); ++n) {
            const int row = (n - 1) / columns, column = (n - 1) % columns;
            const QString text = QString::number(n) + QStringLiteral("\n\r") + given[n % given.size()];
            sheet->item(row, column)->setText(text);
            const QRect cell = sheet->visualRect(sheet->model()->index(row, column));
            QVERIFY(sheet->viewport()->rect().contains(cell)); // no cell hides below the sheet's edge
            const AnswerSheet::CellText laid = AnswerSheet::LayOutCellText(text, cell, sheet->font());
            QCOMPARE(laid.lines.size(), 2);
            QVERIFY(laid.font.pixelSize() >= 5);
            if (factor == 1.0) QVERIFY(laid.font.pixelSize() >= 11); // about the sheet's own 12 pixels
            const QFontMetricsF metrics(laid.font);
            QRectF previous;
            for (const auto &[baseline, line] : laid.lines) {
                const QRectF glyphs = metrics.tightBoundingRect(line).translated(baseline);
                QVERIFY2(QRectF(cell).contains(glyphs),
                         qPrintable(QStringLiteral("%1 in cell %2").arg(line).arg(n)));
                QVERIFY(previous.isNull() || glyphs.top() > previous.bottom()); // lines do not overlap
                previous = glyphs;
            }
        }
    }

    void selected_answered_and_wrong_cells_look_apart()
    {
        makeSheet(1.0, 10, 10, 100);
        sheet->item(0, 0)->setText(QStringLiteral("1\n\rA")); // answered and selected
        sheet->item(0, 1)->setText(QStringLiteral("2\n\rB")); // answered
        sheet->item(0, 3)->setText(QStringLiteral("4\n\rC")); // answered wrongly
        sheet->SetColourRule([](int row, int column) {
            return row == 0 && column == 3 ? QColor(0xff, 0, 0) : QColor(Qt::black);
        });
        sheet->SelectCell(0, 0);
        const QImage image = sheet->grab().toImage();
        const auto cell = [this](int column) {
            return sheet->visualRect(sheet->model()->index(0, column)).translated(sheet->viewport()->pos());
        };
        const auto background = [&](int column) {
            return image.pixelColor(cell(column).bottomRight() - QPoint(3, 3));
        };
        // Unanswered white; answered tinted but light; the selection lighter than its black text.
        QCOMPARE(background(2), QColor(Qt::white));
        QVERIFY(background(1) != QColor(Qt::white));
        QVERIFY(background(1).lightness() > 200);
        QVERIFY(background(0) != background(1) && background(0).lightness() > 160);
        for (int column : {0, 1})
            QVERIFY2(darkest(image, cell(column)).lightness() < 60, qPrintable(QString::number(column)));
        const QColor wrong = darkest(image, cell(3));
        QVERIFY(wrong.red() > 150 && wrong.green() < 90 && wrong.blue() < 90);
        QVERIFY(sheet->IsAnswered(0, 1) && !sheet->IsAnswered(0, 2));
    }
};

DRIVETEST_TEST_MAIN(TestAnswerSheet)
#include "tst_answer_sheet.moc"
