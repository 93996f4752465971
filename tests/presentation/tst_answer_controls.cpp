#include "core/Codes.h"
#include "presentation/AnswerControls.h"

#include <QCheckBox>
#include <QtTest>

// The answer buttons and tick boxes the exam and practice windows share.
class TestAnswerControls : public QObject
{
    Q_OBJECT

    QWidget m_host;
    QPushButton *m_a = nullptr, *m_b = nullptr, *m_c = nullptr, *m_d = nullptr;
    QCheckBox *m_tickA = nullptr, *m_tickB = nullptr, *m_tickC = nullptr, *m_tickD = nullptr;
    AnswerControls::Buttons m_buttons{};
    AnswerControls::TickBoxes m_ticks{};

    static QImage look(QWidget *button)
    {
        return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    void initTestCase()
    {
        m_host.resize(400, 200);
        m_buttons = AnswerControls::MakeButtons(
            {&m_a, &m_b, &m_c, &m_d}, &m_host, [](int i) { return QRect(10 + i * 70, 10, 62, 44); }, 20);
        m_ticks = AnswerControls::MakeTickBoxes({&m_tickA, &m_tickB, &m_tickC, &m_tickD}, &m_host,
                                                [](int i) { return QRect(10 + i * 70, 80, 24, 24); });
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
    }

    void the_question_type_sets_captions_and_tick_boxes_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("captions"); // of the buttons shown
        QTest::addColumn<QString>("ticked");       // empty: no tick box shown
        QTest::newRow("true_false") << int(SubTypes::Judge) << QStringLiteral("A")
                                    << QStringList{QStringLiteral("√"), QStringLiteral("X")} << QString();
        QTest::newRow("single") << int(SubTypes::Single) << QStringLiteral("C")
                                << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                               QStringLiteral("D")}
                                << QString();
        QTest::newRow("multiple") << int(SubTypes::Multi) << QStringLiteral("BD")
                                  << QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                                 QStringLiteral("C"), QStringLiteral("D")}
                                  << QStringLiteral("BD");
    }
    void the_question_type_sets_captions_and_tick_boxes()
    {
        QFETCH(int, subType);
        QFETCH(QString, stored);
        QFETCH(QStringList, captions);
        QFETCH(QString, ticked);
        // From a multiple-choice question with every box ticked, so that nothing is left over.
        AnswerControls::ShowFor(m_buttons, m_ticks, SubTypes::Multi, QStringLiteral("ABCD"));
        AnswerControls::ShowFor(m_buttons, m_ticks, subType, stored);
        QStringList shown;
        for (QPushButton *button : m_buttons)
            if (button->isVisible()) shown << button->text();
        QCOMPARE(shown, captions);
        for (QCheckBox *box : m_ticks) QCOMPARE(box->isVisible(), !ticked.isEmpty());
        if (!ticked.isEmpty()) QCOMPARE(AnswerControls::Ticked(m_ticks), ticked);
    }

    // The true button keeps "√" as its words (what handlers and screen readers read) but draws a tick:
    // the character reads as a square-root sign in the CJK font.
    void the_true_button_draws_a_tick_and_keeps_its_words()
    {
        AnswerControls::ShowFor(m_buttons, m_ticks, SubTypes::Judge, QString());
        QCOMPARE(m_a->text(), QStringLiteral("√"));

        QPushButton glyph(QStringLiteral("√"), &m_host);
        glyph.setFont(m_a->font());
        glyph.setGeometry(10, 140, 62, 44);
        glyph.show();
        QVERIFY(look(m_a) != look(&glyph));

        // Every other caption is painted as the plain button paints it.
        QPushButton plainX(QStringLiteral("X"), &m_host);
        plainX.setFont(m_b->font());
        plainX.setGeometry(m_b->geometry());
        QCOMPARE(look(m_b), look(&plainX));
    }
};

QTEST_MAIN(TestAnswerControls)
#include "tst_answer_controls.moc"
