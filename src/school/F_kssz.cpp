/*
 * Lets staff edit this station's exam-room number and shows, read only, where the settings file
 * lives and how the school server is set. Everything comes from the ExamRoom singleton. The
 * station number fills the field when the window is built, and serverLine composes the server text
 * once at that point. Saving checks the typed number with StationSettings::NormalisedNumber. A
 * valid number is handed to ExamRoom::setStationNumber and the window closes; an invalid one keeps
 * the window open with a red message beside the field.
 */
#include "F_kssz.h"

#include "ExamRoom.h"
#include "core/Errors.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using ErrorReport::Guarded;

namespace
{

// After the settings-path line, a recorded server problem comes first. Next comes the note that no
// server is configured, and last the host:port, database and user, followed by the connection
// status when it has any text.
QString serverLine(const ExamRoom &room)
{
    const StationSettings &station = room.station();
    QString line = QStringLiteral("设置文件：%1\n").arg(QDir::toNativeSeparators(room.settingsPath()));
    if (!station.serverProblem.isEmpty()) return line + station.serverProblem;
    if (!station.server.configured()) return line + QStringLiteral("没有设置学校服务器：记录只保存在本机。");
    line += QStringLiteral("学校服务器：%1:%2，数据库 %3，用户 %4")
                .arg(station.server.host)
                .arg(station.server.port)
                .arg(station.server.database, station.server.user);
    const QString status = room.status().text();
    return status.isEmpty() ? line : line + QLatin1Char('\n') + status;
}

} // namespace

Tkssz::Tkssz(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kssz"));
    Windows::SetupWindow(this, QStringLiteral("考台设置"), {560, 300}, Windows::Frame::SingleNoButtons,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, QColor(0xfb, 0xf6, 0xe9));
    const ExamRoom &room = ExamRoom::Instance();

    QLabel *title = Art::MakeLabel(this, "lblTitle", QStringLiteral("考台设置"), {24, 14, 300, 36}, 24);
    title->setFont(Art::CjkFont(24, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    Art::MakeLabel(this, "lblNumber", QStringLiteral("本机考台号（1–99）："), {24, 66, 190, 38}, 17);
    // The field starts with the stored number. It is selected in full at the end of setup, so
    // typing replaces it.
    edtNumber = new QLineEdit(room.station().number, this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setGeometry(214, 66, 80, 38);
    edtNumber->setFont(Art::CjkFont(18, QFont::Bold));
    edtNumber->setMaxLength(2);
    // Digits only; the range is checked on saving, where it can be said.
    edtNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edtNumber));
    edtNumber->setAccessibleName(QStringLiteral("本机考台号"));
    lblMessage = Art::MakeLabel(this, "lblMessage", QString(), {304, 66, 232, 38}, 15);

    lblServer = Art::MakeLabel(this, "lblServer", serverLine(room), {24, 116, 512, 110}, 13);
    lblServer->setWordWrap(true);
    lblServer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblServer->setStyleSheet(QStringLiteral("color: #546e7a;"));

    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(QStringLiteral("取消  Esc"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnSave->setGeometry(290, 240, 120, 40);
    btnCancel->setGeometry(420, 240, 120, 40);
    for (QPushButton *button : {btnSave, btnCancel}) {
        button->setFont(Art::CjkFont(16));
    }
    connect(edtNumber, &QLineEdit::returnPressed, this, Guarded([this] { btnSaveClick(); }));
    connect(btnSave, &QPushButton::clicked, this, Guarded([this] { btnSaveClick(); }));
    // Cancel only closes the window, so it is connected without the guard.
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    edtNumber->setFocus();
    edtNumber->selectAll();
}

void Tkssz::btnSaveClick()
{
    // The range is checked here rather than by the validator, so the reason can be shown in red
    // next to the field while the window stays open.
    if (StationSettings::NormalisedNumber(edtNumber->text()).isEmpty()) {
        const QString problem = QStringLiteral("考台号应为 1 到 99 之间的数字。");
        lblMessage->setText(problem);
        lblMessage->setStyleSheet(QStringLiteral("color: #c62828;"));
        edtNumber->setFocus();
        return;
    }
    // The text is handed over as typed; the station number passed to ExamRoom is the field's text.
    ExamRoom::Instance().setStationNumber(edtNumber->text());
    close();
}

void Tkssz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
