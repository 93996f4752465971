/*
 * Picks which learner the station works for: an existing profile, a newly added one, or none.
 * readLearners loads every profile from the local learner store into m_learners, and fillList
 * shows those matching the search box with the current learner preselected. Choosing or adding
 * passes the result to ExamRoom::chooseLearner and closes the window. When ExamRoom has a school
 * link, the window asks it for learners and reads the store again whenever some were added. Its
 * status line follows ExamRoom::statusChanged.
 */
#include "F_xyxz.h"

#include "ExamRoom.h"
#include "F_kssz.h"
#include "SchoolLink.h"
#include "core/Errors.h"
#include "history/LearnerStore.h"
#include "ui/Art.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using ErrorReport::Guarded;

namespace
{

// This entry is listed only when the search box is empty. It carries an empty id.
const QString UnnamedLearner = QStringLiteral("不选择学员（本机记录）");

// The hint serves as both the placeholder and the accessible name.
QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &hint, QRect where, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(where);
    edit->setFont(Art::CjkFont(16));
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setMaxLength(maxLength);
    return edit;
}

// The first six and last four characters stay, with stars between them. An 18-character number
// shows as 6 characters, 8 stars and 4 characters. Anything shorter than 8 is shown in full.
QString shownIdNumber(const QString &number)
{
    if (number.size() < 8) return number;
    return number.left(6) + QString(number.size() - 10, QLatin1Char('*')) + number.right(4);
}

} // namespace

Txyxz::Txyxz(QWidget *parent) : QWidget(parent)
{
    forms::xyxz = this;
    setObjectName(QStringLiteral("xyxz"));
    Windows::SetupWindow(this, QStringLiteral("选择学员"), {620, 560}, Windows::Frame::SingleNoButtons,
                         Windows::Stacking::StayOnTop);
    Windows::DeleteOnClose(this);
    buildControls();
    // The first read of the profiles waits for the window's setup.
    Windows::SetUp(this, [this] { readLearners(); });

    ExamRoom &room = ExamRoom::Instance();
    if (SchoolLink *link = room.link()) {
        // The handler is connected before pullLearners is called, so a result the link signals at
        // once still reaches it. The store is read again only when learners were actually added.
        connect(link, &SchoolLink::learnersPulled, this, [this](int added) {
            if (added > 0) ErrorReport::Guard([this] { readLearners(); });
        });
        link->pullLearners();
    }
    // The status is shown now and again on each change, with its reason as the tooltip.
    const auto showStatus = [this](const SchoolStatus &status) {
        lblSchool->setText(status.text());
        lblSchool->setToolTip(status.reason);
    };
    showStatus(room.status());
    connect(&room, &ExamRoom::statusChanged, this, showStatus);
}

void Txyxz::buildControls()
{
    Windows::FillBackground(this, QColor(0xfb, 0xf6, 0xe9));
    QLabel *title = Art::MakeLabel(this, "lblTitle", QStringLiteral("选择学员"), {24, 14, 300, 36}, 24);
    title->setFont(Art::CjkFont(24, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #0d47a1;"));
    lblStation =
        Art::MakeLabel(this, "lblStation", ExamRoom::Instance().stationCaption(), {330, 18, 170, 30}, 17);
    lblStation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnStation = Art::MakeButton(this, "btnStation", QStringLiteral("考台设置…"), {506, 16, 96, 34});
    btnStation->setFont(Art::CjkFont(14));

    edtFind = makeEdit(this, "edtFind", QStringLiteral("输入姓名或身份证号查找"), {24, 62, 440, 38}, 40);
    btnChoose = Art::MakeButton(this, "btnChoose", QStringLiteral("选择  Enter"), {476, 62, 126, 38});
    btnChoose->setFont(Art::CjkFont(16, QFont::Bold));
    lstLearners = new QListWidget(this);
    lstLearners->setObjectName(QStringLiteral("lstLearners"));
    lstLearners->setGeometry(24, 108, 578, 250);
    lstLearners->setFont(Art::CjkFont(17));
    lstLearners->setAccessibleName(QStringLiteral("学员名单"));

    auto *adding = new QWidget(this);
    adding->setObjectName(QStringLiteral("Panel1"));
    adding->setGeometry(24, 370, 578, 96);
    adding->setStyleSheet(
        QStringLiteral("#Panel1 { background: white; border: 1px solid #9fb3cf; border-radius: 8px; }"));
    Art::MakeLabel(adding, "lblAdd", QStringLiteral("新学员"), {12, 6, 200, 26}, 15)
        ->setStyleSheet(QStringLiteral("color: #546e7a;"));
    edtName = makeEdit(adding, "edtName", QStringLiteral("姓名"), {12, 36, 160, 38},
                       LearnerProfiles::MaxNameLength);
    edtIdNumber =
        makeEdit(adding, "edtIdNumber", QStringLiteral("身份证号（可不填）"), {182, 36, 240, 38}, 18);
    btnAdd = Art::MakeButton(adding, "btnAdd", QStringLiteral("添加并选择"), {432, 36, 134, 38});

    lblMessage = Art::MakeLabel(this, "lblMessage", QString(), {24, 472, 578, 26}, 15);
    lblSchool = Art::MakeLabel(this, "lblSchool", QString(), {24, 500, 440, 44}, 13, {.colour = "#546e7a"});
    lblSchool->setWordWrap(true);
    btnCancel = Art::MakeButton(this, "btnCancel", QStringLiteral("取消  Esc"), {476, 506, 126, 38});

    setTabOrder(edtFind, lstLearners);
    setTabOrder(lstLearners, btnChoose);
    setTabOrder(btnChoose, edtName);
    setTabOrder(edtName, edtIdNumber);
    setTabOrder(edtIdNumber, btnAdd);
    setTabOrder(btnAdd, btnStation);
    setTabOrder(btnStation, btnCancel);

    connect(edtFind, &QLineEdit::textChanged, this, [this] { fillList(); });
    // Enter in the search box chooses the learner it has narrowed to; the arrows walk the list from there.
    connect(edtFind, &QLineEdit::returnPressed, this, Guarded([this] { btnChooseClick(); }));
    // The filter lets Up and Down in the search box walk the list; see eventFilter.
    edtFind->installEventFilter(this);
    connect(lstLearners, &QListWidget::itemActivated, this, Guarded([this] { btnChooseClick(); }));
    connect(edtName, &QLineEdit::returnPressed, this, Guarded([this] { btnAddClick(); }));
    connect(edtIdNumber, &QLineEdit::returnPressed, this, Guarded([this] { btnAddClick(); }));
    connect(btnChoose, &QPushButton::clicked, this, Guarded([this] { btnChooseClick(); }));
    connect(btnAdd, &QPushButton::clicked, this, Guarded([this] { btnAddClick(); }));
    connect(btnStation, &QPushButton::clicked, this, Guarded([this] { btnStationClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    edtFind->setFocus();
}

void Txyxz::readLearners()
{
    LearnerStore *store = Learner();
    // Without a store, the list is emptied, adding is switched off and the problem is shown in
    // red. fillList still offers the unnamed entry.
    if (!store) {
        m_learners.clear();
        btnAdd->setEnabled(false);
        say(QStringLiteral("学习记录文件没有打开，本次不能使用学员档案。"), true);
    } else {
        m_learners = LearnerProfiles::All(*store);
    }
    fillList();
}

void Txyxz::fillList()
{
    // The search is trimmed, so spaces alone count as an empty search.
    const QString wanted = edtFind->text().trimmed();
    const std::optional<LearnerProfile> current = ExamRoom::Instance().learner();
    lstLearners->clear();
    if (wanted.isEmpty()) {
        auto *unnamed = new QListWidgetItem(UnnamedLearner, lstLearners);
        unnamed->setData(Qt::UserRole, QString());
    }
    for (const LearnerProfile &profile : m_learners) {
        // Matching is a case-insensitive substring test on the name or the ID number, so part of
        // an ID number finds the learner.
        if (!wanted.isEmpty() && !profile.name.contains(wanted, Qt::CaseInsensitive) &&
            !profile.idNumber.contains(wanted, Qt::CaseInsensitive))
            continue;
        const QString text =
            profile.idNumber.isEmpty()
                ? profile.name
                : QStringLiteral("%1　　%2").arg(profile.name, shownIdNumber(profile.idNumber));
        auto *item = new QListWidgetItem(text, lstLearners);
        item->setData(Qt::UserRole, profile.id);
        // The learner ExamRoom already has is preselected. Otherwise the first row is, in the
        // following step.
        if (current && current->id == profile.id) lstLearners->setCurrentItem(item);
    }
    if (!lstLearners->currentItem() && lstLearners->count() > 0) lstLearners->setCurrentRow(0);
    btnChoose->setEnabled(lstLearners->count() > 0);
    // An empty list can only follow a non-empty search, because an empty search always adds the
    // unnamed entry.
    if (lstLearners->count() == 0)
        say(QStringLiteral("没有找到“%1”：可以在下面添加为新学员。").arg(wanted), false);
    else if (Learner()) // without a store its problem stays said
        say(QString(), false);
}

void Txyxz::say(const QString &text, bool problem)
{
    lblMessage->setText(text);
    // Problems are shown in red and other notes in blue.
    lblMessage->setStyleSheet(problem ? QStringLiteral("color: #c62828;")
                                      : QStringLiteral("color: #0d47a1;"));
}

void Txyxz::btnChooseClick()
{
    QListWidgetItem *item = lstLearners->currentItem();
    if (!item) return;
    // The unnamed entry's empty id is looked up like any other. When no profile carries the id,
    // chosen stays empty and chooseLearner receives an empty optional.
    const QString id = item->data(Qt::UserRole).toString();
    std::optional<LearnerProfile> chosen;
    for (const LearnerProfile &profile : m_learners)
        if (profile.id == id) chosen = profile;
    ExamRoom::Instance().chooseLearner(chosen);
    close();
}

void Txyxz::btnAddClick()
{
    LearnerStore *store = Learner();
    if (!store) return;
    // An empty problem means the entries are acceptable. Otherwise the focus goes to the name when
    // it is blank, and to the ID number when it is not.
    const QString problem = LearnerProfiles::Problem(edtName->text(), edtIdNumber->text());
    if (!problem.isEmpty()) {
        say(problem, true);
        (edtName->text().trimmed().isEmpty() ? edtName : edtIdNumber)->setFocus();
        return;
    }
    const LearnerProfile added = LearnerProfiles::Add(*store, edtName->text(), edtIdNumber->text());
    // After a profile is added, the school link, when there is one, is asked to send at once.
    if (SchoolLink *link = ExamRoom::Instance().link()) link->sendNow();
    ExamRoom::Instance().chooseLearner(added);
    close();
}

// The station's settings are the school's, not the learner's: the chooser makes way for them.
void Txyxz::btnStationClick()
{
    // This window closes before the settings window is shown.
    close();
    Windows::ShowModeless(new Tkssz());
}

bool Txyxz::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search box move through the list without leaving the box.
    if (watched == edtFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && lstLearners->count() > 0) {
            // qBound keeps the row inside the list. Up on the first row stays there, and Down with
            // no current row (-1) goes to row 0. Returning true keeps the key from reaching the
            // search box.
            const int row = qBound(0, lstLearners->currentRow() + (key == Qt::Key_Down ? 1 : -1),
                                   lstLearners->count() - 1);
            lstLearners->setCurrentRow(row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Txyxz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
