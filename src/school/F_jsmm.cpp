/*
 * Asks for the teacher's password before the teacher's view opens, or has the teacher set one when
 * the source holds no hash yet. FormCreate reads the stored hash, and settingFirst follows from
 * whether it is empty; that choice decides the prompt, whether the second field shows, and whether
 * OK goes to setFirst or check. Every failure goes through startOver, which clears the fields and
 * shows the reason. Success goes through openView, which moves the roster source into a new Tjsck
 * and closes this window.
 */
#include "F_jsmm.h"

#include "F_jsck.h"
#include "TeacherPassword.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

// Input is masked and capped at 128 characters.
QLineEdit *makePasswordEdit(QWidget *parent, const char *name, const QString &accessibleName, QRect where)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(where);
    edit->setFont(Art::CjkFont(18));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(128);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// The slow hash takes a moment: the pointer says so.
class BusyCursor
{
  public:
    // The override cursor is pushed on construction and popped on destruction, so every exit from
    // the enclosing block restores it.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

Tjsmm::Tjsmm(std::unique_ptr<Teacher::RosterSource> source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source))
{
    forms::jsmm = this;
    setObjectName(QStringLiteral("jsmm"));
    Windows::SetupWindow(this, QStringLiteral("教师密码"), {440, 250}, Windows::Frame::CloseBoxOnly,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, QColor(0xfb, 0xf6, 0xe9));

    lblPrompt = Art::MakeLabel(this, "lblPrompt", QString(), {28, 18, 384, 52}, 16);
    lblPrompt->setWordWrap(true);
    edtPassword = makePasswordEdit(this, "edtPassword", QStringLiteral("教师密码"), {28, 76, 384, 36});
    lblAgain = Art::MakeLabel(this, "lblAgain", QStringLiteral("再输入一次："), {28, 118, 384, 24}, 15);
    edtAgain = makePasswordEdit(this, "edtAgain", QStringLiteral("再输入一次教师密码"), {28, 144, 384, 36});
    btnOk = Art::MakeButton(this, "btnOk", QStringLiteral("确定"), {196, 196, 100, 38});
    btnCancel = Art::MakeButton(this, "btnCancel", QStringLiteral("取消"), {312, 196, 100, 38});
    connect(btnOk, &QPushButton::clicked, this, Guarded([this] { btnOkClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, Guarded([this] { btnCancelClick(); }));
    connect(edtPassword, &QLineEdit::returnPressed, this, Guarded([this] {
                // Enter in the first field moves on to the second while it is shown, which happens
                // only when setting the password for the first time. Otherwise Enter submits.
                if (edtAgain->isVisible())
                    edtAgain->setFocus();
                else
                    btnOkClick();
            }));
    connect(edtAgain, &QLineEdit::returnPressed, this, Guarded([this] { btnOkClick(); }));
    setTabOrder(edtPassword, edtAgain);
    setTabOrder(edtAgain, btnOk);
    setTabOrder(btnOk, btnCancel);

    Windows::SetUp(this, [this] { FormCreate(); });
}

Tjsmm::~Tjsmm() = default;

void Tjsmm::FormCreate()
{
    // The hash is read from the source each time this runs. An empty hash puts the dialog in
    // first-setting mode.
    m_storedHash = m_source->passwordHash();
    const QString prompt =
        settingFirst() ? QStringLiteral("第一次使用教师查看：请设置教师密码（至少 %1 个字符），输入两次。")
                             .arg(TeacherPassword::MinimumLength)
                       : QStringLiteral("请输入教师密码：");
    lblPrompt->setText(prompt);
    lblAgain->setVisible(settingFirst());
    edtAgain->setVisible(settingFirst());
    edtPassword->setFocus();
}

void Tjsmm::btnOkClick()
{
    if (settingFirst())
        setFirst();
    else
        check();
}

void Tjsmm::setFirst()
{
    const QString password = edtPassword->text();
    // Length is checked before the two entries are compared, and each failure clears both fields.
    if (password.size() < TeacherPassword::MinimumLength)
        return startOver(
            QStringLiteral("密码太短：至少需要 %1 个字符。").arg(TeacherPassword::MinimumLength));
    if (password != edtAgain->text()) return startOver(QStringLiteral("两次输入的密码不一致，请重新输入。"));
    bool kept = false;
    {
        BusyCursor busy;
        kept = m_source->setFirstPasswordHash(TeacherPassword::Hash(password));
    }
    // When the source refuses the first hash, FormCreate reads the stored hash again. That turns
    // the dialog into checking mode before the message asks for the other teacher's password.
    if (!kept) {
        FormCreate();
        return startOver(QStringLiteral("另一位老师刚刚设置了教师密码，请输入那个密码。"));
    }
    Dialogs::ShowMessage(this, QStringLiteral("教师密码已设置。以后打开教师查看时输入这个密码。"));
    openView();
}

void Tjsmm::check()
{
    TeacherPassword::Check result;
    {
        BusyCursor busy;
        result = TeacherPassword::Verify(edtPassword->text(), m_storedHash);
    }
    switch (result) {
    case TeacherPassword::Check::Match:
        openView();
        return;
    case TeacherPassword::Check::Mismatch:
        return startOver(QStringLiteral("教师密码不正确。"));
    case TeacherPassword::Check::Unreadable:
        // An unreadable stored hash cannot be checked at all, so the message names the source, for
        // whoever must reset the password there.
        return startOver(QStringLiteral("保存的教师密码无法识别（%1），无法核对。请学校的管理员重新设置。")
                             .arg(m_source->description()));
    }
}

void Tjsmm::startOver(const QString &message)
{
    edtPassword->clear();
    edtAgain->clear();
    Dialogs::ShowMessage(this, message);
    edtPassword->setFocus();
}

void Tjsmm::openView()
{
    // m_source moves to the new view, so nothing in this window may use it afterwards.
    Windows::ShowModeless(new Tjsck(std::move(m_source)));
    close();
}

void Tjsmm::btnCancelClick() { close(); }

void Tjsmm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
