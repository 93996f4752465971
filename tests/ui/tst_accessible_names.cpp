/*
 * Checks that each trainer window except the exam window gives its labels and buttons accessible
 * names equal to the text they show, both as opened and after the text is replaced. Every test
 * starts a fresh fixture bank and stops it afterwards.
 */
#include "support/BankWorld.h"
#include "support/TestSupport.h"
#include "support/TrainerWindows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument>

// A screen reader reads a label or a button by its current words: the accessible name follows the
// text, also after the window changed it.
class TestAccessibleNames : public QObject, BankWorld
{
    Q_OBJECT

  private:
    static QString nameOf(QWidget *widget) { return AccessibleName(widget); }
    static QString wordsOf(QWidget *widget)
    {
        // Rich label text is converted to plain text through QTextDocument, so the tags are not
        // counted as words.
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!Qt::mightBeRichText(label->text())) return label->text();
            QTextDocument html;
            html.setHtml(label->text());
            return html.toPlainText();
        }
        // Buttons drop '&' mnemonic markers. Callers pass only labels or buttons, so the cast
        // never gets another widget.
        return qobject_cast<QAbstractButton *>(widget)->text().remove(QLatin1Char('&'));
    }
    static void setWords(QWidget *widget, const QString &words)
    {
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(words);
        else
            qobject_cast<QAbstractButton *>(widget)->setText(words);
    }

  private slots:
    void init()
    {
        StartBank([](FixtureBank &filled) {
            filled.fillFullPapers();
            filled.setErrorSign(1, 1);
        });
    }

    void cleanup() { StopBank(); }

    void names_follow_the_words_data()
    {
        QTest::addColumn<QString>("kind");
        // The exam window and its dialogs are checked with the exam's own tests.
        for (const QString &kind : TrainerWindows::Kinds())
            if (kind != QLatin1String("Tmnks")) QTest::newRow(qPrintable(kind)) << kind;
    }
    void names_follow_the_words()
    {
        QFETCH(QString, kind);
        QWidget *window = TrainerWindows::Open(kind);
        QList<QWidget *> worded;
        // Widgets are kept only if they belong to this window itself and show some words. Children
        // of other top-level windows are skipped.
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->window() == window && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) &&
                !wordsOf(w).isEmpty())
                worded << w;
        // Without this check a window with no worded widgets would pass without testing anything.
        QVERIFY(!worded.isEmpty());
        for (QWidget *w : worded)
            QVERIFY2(nameOf(w) == wordsOf(w), qPrintable(w->objectName() + QStringLiteral(": ") + nameOf(w)));
        for (QWidget *w : worded) {
            // The new words are plain text with no '&', so the name must equal them exactly.
            setWords(w, QStringLiteral("新的字"));
            QVERIFY2(nameOf(w) == QStringLiteral("新的字"), qPrintable(w->objectName()));
        }
    }
};

DRIVETEST_TEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
