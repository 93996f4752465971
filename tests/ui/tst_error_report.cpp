/*
 * Checks that a ConvertError thrown in a click handler is shown once as an error message and that
 * a second click still reaches the handler. The handler is either wrapped with
 * ErrorReport::Guarded or connected directly, leaving the error to the application.
 * MessageRecorder records each message request, so the test can count them.
 */
#include "core/Errors.h"
#include "support/TestSupport.h"
#include "ui/ErrorReport.h"

#include <QPushButton>

// An error raised by a handler ends the handler, is shown in a box, and the program carries on.
class TestErrorReport : public QObject
{
    Q_OBJECT

  private slots:
    void errors_are_reported_and_the_program_goes_on_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::newRow("guarded_handler") << true;
        QTest::newRow("caught_by_the_application") << false;
    }
    void errors_are_reported_and_the_program_goes_on()
    {
        QFETCH(bool, guarded);
        MessageRecorder messages;
        QPushButton button(QStringLiteral("跳转"));
        // reached counts how many times the handler was entered. The line after the throw must
        // never add to it.
        int reached = 0;
        const auto handler = [&] {
            ++reached;
            throw ConvertError(QStringLiteral("'' 不是有效的整数"));
            ++reached; // never: the error ends the handler
        };
        if (guarded)
            QObject::connect(&button, &QPushButton::clicked, ErrorReport::Guarded(handler));
        else
            QObject::connect(&button, &QPushButton::clicked, handler);
        button.show();

        QTest::mouseClick(&button, Qt::LeftButton);
        // The second click proves the program carried on after the first error. Both clicks must
        // each produce one error message.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(reached, 2);
        QCOMPARE(messages.requests().size(), 2);
        QCOMPARE(messages.requests()[0].kind, Dialogs::Kind::Error);
        QCOMPARE(messages.requests()[0].text, QStringLiteral("'' 不是有效的整数"));
    }
};

DRIVETEST_TEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
