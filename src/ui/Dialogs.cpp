/*
 * Routes every message box through runBox, which either hands the request to a test responder or
 * builds a modal QMessageBox with Chinese button words. ShowMessage, AskYesNo and ShowError differ
 * only in the request they fill in, while ShowErrorWithoutWaiting builds its own box that does not
 * block and deletes itself on close. Initialising this file's globals also points the data layer's
 * notices at these error boxes.
 */
#include "Dialogs.h"

#include "core/Notices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace
{

Dialogs::Responder &responder()
{
    // One responder for the whole process; it stays empty until a test sets one, and an empty
    // function means real boxes are shown.
    static Dialogs::Responder instance;
    return instance;
}

const QString PromptCaption = QStringLiteral("提示");

// The data layer's notices become error boxes wherever the window kit is linked in.
[[maybe_unused]] const bool NoticesShown = [] {
    // Runs once, when this file's globals are initialised; Waiting::No chooses the box that lets
    // the caller carry on.
    Notices::SetSink([](const QString &text, Notices::Waiting waiting) {
        if (waiting == Notices::Waiting::No)
            Dialogs::ShowErrorWithoutWaiting(text);
        else
            Dialogs::ShowError(text);
    });
    return true;
}();

Dialogs::Answer runBox(QWidget *parent, const Dialogs::Request &request)
{
    if (responder()) return responder()(request);

    // Without a parent the box is owned by whichever window is active, and by none if no window is
    // active.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    // The trainer's windows stay on top, so its boxes must as well or they would hide behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (request.kind == Dialogs::Kind::Question) {
        box.setIcon(QMessageBox::Question);
        QPushButton *yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        yes->setShortcut(Qt::Key_Y);
        no->setShortcut(Qt::Key_N);
        box.setDefaultButton(request.defaultAnswer == Dialogs::Answer::No ? no : yes);
        box.exec();
        // Any way out of the box other than the Yes button, such as No, N or closing it, counts as
        // No.
        return box.clickedButton() == yes ? Dialogs::Answer::Yes : Dialogs::Answer::No;
    }
    box.setIcon(request.kind == Dialogs::Kind::Error ? QMessageBox::Critical : QMessageBox::Information);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return Dialogs::Answer::Ok;
}

} // namespace

void Dialogs::ShowMessage(QWidget *parent, const QString &text)
{
    runBox(parent, {Kind::Information, PromptCaption, text});
}

bool Dialogs::AskYesNo(QWidget *parent, const QString &text, Answer defaultAnswer)
{
    return runBox(parent, {Kind::Question, PromptCaption, text, defaultAnswer}) == Answer::Yes;
}

void Dialogs::ShowError(const QString &text) { runBox(nullptr, {Kind::Error, QStringLiteral("错误"), text}); }

void Dialogs::ShowErrorWithoutWaiting(const QString &text)
{
    const Request request{Kind::Error, QStringLiteral("错误"), text};
    if (responder()) {
        responder()(request);
        return;
    }
    // The box lives on the heap and is shown without exec, so this call returns at once;
    // WA_DeleteOnClose frees it when it is dismissed.
    auto *box = new QMessageBox(QMessageBox::Critical, request.caption, request.text, QMessageBox::NoButton,
                                QApplication::activeWindow());
    box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void Dialogs::SetResponderForTests(Responder r) { responder() = std::move(r); }
