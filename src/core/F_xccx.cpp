/*
 * Builds the small licence-and-subject chooser: a combo box of licence groups and buttons for the
 * two subjects and cancel, placed by hand. A KeyPreview passes every key to FormKeyDown, so the
 * dialog is driven mostly from the keyboard. Either subject button or its key goes to OpenSubject.
 * OpenSubject combines the subject with ChooserPurpose to choose one of four routes, passes the
 * licence code of the combo box's current entry, and closes the dialog. The dialog deletes itself
 * when closed.
 */
#include "F_xccx.h"

#include "Codes.h"
#include "WindowRoutes.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Keys.h"
#include "ui/Windows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Txccx::Txccx(QWidget *parent) : QWidget(parent)
{
    forms::xccx = this;
    setObjectName(QStringLiteral("xccx"));
    Windows::SetupWindow(this, QStringLiteral("选择车型"), {457, 257}, Windows::Frame::CloseBoxOnly,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    Windows::FillBackground(this, Qt::white);

    Label1 = new QLabel(QStringLiteral("请选择您所学的车型"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Art::CjkFont(22, QFont::Bold));
    Label1->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    Label1->setGeometry(32, 22, 393, 40);

    Label2 = new QLabel(QStringLiteral("所有车型："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(Art::CjkFont(16));
    Label2->setGeometry(52, 92, 100, 34);

    combobox1 = new QComboBox(this);
    combobox1->setObjectName(QStringLiteral("combobox1"));
    combobox1->addItems(LicenceGroupItems);
    combobox1->setCurrentIndex(0);
    combobox1->setEditable(false);
    combobox1->setFont(Art::CjkFont(16));
    combobox1->setGeometry(150, 92, 250, 34);
    Label2->setBuddy(combobox1);

    const auto makeButton = [this](const QString &text, const char *name, int left, int width) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus); // not a tab stop: the keypad drives the dialog
        button->setFont(Art::CjkFont(16));
        button->setGeometry(left, 158, width, 42);
        return button;
    };
    btnKm1 = makeButton(QStringLiteral("科目一理论"), "btnKm1", 34, 130);
    btnKm3 = makeButton(QStringLiteral("科目四理论"), "btnKm3", 176, 130);
    btnCancel = makeButton(QStringLiteral("取消"), "btnCancel", 318, 105);
    connect(btnKm1, &QPushButton::clicked, this, Guarded([this] { btnKm1Click(); }));
    connect(btnKm3, &QPushButton::clicked, this, Guarded([this] { btnKm3Click(); }));
    connect(btnCancel, &QPushButton::clicked, this, Guarded([this] { btnCancelClick(); }));
    btnKm1->setToolTip(QStringLiteral("Enter 或 1"));
    btnKm3->setToolTip(QStringLiteral("小键盘 − 或 4"));
    btnCancel->setToolTip(QStringLiteral("Esc 或小键盘 ."));

    // The buttons are no tab stops, so the keys are written where the learner sees them.
    lblKeys = new QLabel(QStringLiteral("键盘：+ 换车型　Enter 或 1 科目一　− 或 4 科目四　Esc 取消"), this);
    lblKeys->setObjectName(QStringLiteral("lblKeys"));
    lblKeys->setFont(Art::CjkFont(13));
    lblKeys->setStyleSheet(QStringLiteral("color: #5f6f86;"));
    lblKeys->setAlignment(Qt::AlignCenter);
    lblKeys->setGeometry(10, 214, 437, 30);

    new Keys::KeyPreview(this, [this](QKeyEvent *event) { FormKeyDown(event); });
    // Focus starts on the combo box, since none of the buttons takes focus.
    combobox1->setFocus();
}

void Txccx::OpenSubject(int subject)
{
    const bool fixedSets = ChooserPurpose == ChooserPurposes::FixedSets;
    // Example: subject 4 with ChooserPurposes::FixedSets gives FixedSets4, and subject 1 with any
    // other purpose gives RandomExam1. Any subject other than 1 takes the subject-four routes.
    const Route route = subject == 1 ? (fixedSets ? Route::FixedSets1 : Route::RandomExam1)
                                     : (fixedSets ? Route::FixedSets4 : Route::RandomExam4);
    // The route gets the licence code of the combo's current index before the dialog closes
    // itself.
    WindowRoutes::Open(route, LicCodeAt(combobox1->currentIndex()));
    close();
}

void Txccx::btnKm1Click() { OpenSubject(1); }

// The button named Km3 opens subject four.
void Txccx::btnKm3Click() { OpenSubject(4); }

void Txccx::btnCancelClick() { close(); }

void Txccx::FormKeyDown(QKeyEvent *event)
{
    const int key = Keys::KeyCode(event);
    // Plus steps to the next licence group and wraps: with n entries, index n - 1 goes back to 0.
    // The key checks below use both Keys::KeyCode and Qt's own key.
    if (key == Keys::NumpadAdd)
        combobox1->setCurrentIndex((combobox1->currentIndex() + 1) % combobox1->count());
    // A laptop has no keypad: the digits of the subjects and Escape do the same on any keyboard.
    if (key == Keys::Enter || event->key() == Qt::Key_1)
        btnKm1Click();
    else if (key == Keys::NumpadSubtract || event->key() == Qt::Key_4)
        btnKm3Click();
    else if (key == Keys::NumpadDecimal || key == Keys::Escape)
        btnCancelClick();
}
