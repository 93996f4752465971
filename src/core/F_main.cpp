/*
 * Builds the main menu window by hand. The banner holds the records, teacher and school-status
 * controls, and below it sit a column of eight picture buttons, a road scene with the learner,
 * bookmarks and weak-spot buttons over its corner, and a footer line. Buttons and function keys
 * connect through Guarded to small click methods, most of which hand a Route to
 * WindowRoutes::Open; the two exam entries open the chooser dialog instead. The exam room's
 * signals keep the learner button and the school line current. The wrong-question entry first asks
 * the bank whether anything is marked and stores per-subject counts for the window it opens.
 */
#include "F_main.h"

#include "BuildSettings.h"
#include "Codes.h"
#include "F_ado.h"
#include "F_xccx.h"
#include "StrEncDec.h"
#include "WindowRoutes.h"
#include "history/LearnerStore.h"
#include "history/WrongBook.h"
#include "school/ExamRoom.h"
#include "ui/Art.h"
#include "ui/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

using ErrorReport::Guarded;

namespace
{

// Layout in pixels: the picture buttons form one column starting at ButtonTop, and the banner,
// scene and footer are placed from these values.
constexpr int ButtonLeft = 12;
constexpr int ButtonTop = 100;
constexpr int ButtonHeight = 66;
constexpr int ButtonWidth = 250;
constexpr int FooterHeight = 44;

} // namespace

Tmain::Tmain(QWidget *parent) : QWidget(parent)
{
    forms::main = this;
    setObjectName(QStringLiteral("main"));
    Windows::SetupMainWindow(this, QStringLiteral("机动车驾驶人理论考试模拟系统"));
    Windows::FillBackground(this, QColor(0xfb, 0xf6, 0xe9));

    auto *banner = new Art::Banner(
        QStringLiteral("机动车驾驶人理论考试模拟系统"),
        QStringLiteral("科目一 · 科目四　　理论学习 ｜ 模拟考试 ｜ 顺序练习 ｜ 错题回顾"), this);
    banner->setObjectName(QStringLiteral("imageBanner"));
    // Ends 6 pixels above the first picture button, so 100 - 6 = 94 pixels tall, and as wide as
    // the window is at this point.
    banner->setGeometry(0, 0, width(), ButtonTop - 6);

    struct Entry {
        // A reference to one of the pointer members, so the loop below fills imageLearn, imageExam
        // and the rest through it.
        Art::PictureButton *&button;
        const char *name;
        QString words;
        Art::Glyph glyph;
        QColor accent;
        void (Tmain::*click)();
    };
    // The order here is the order on screen, top to bottom.
    const Entry entries[] = {
        {imageLearn, "imageLearn", QStringLiteral("理论学习"), Art::Glyph::Book, QColor(0x1e, 0x88, 0xe5),
         &Tmain::imageLearnClick},
        {imageExam, "imageExam", QStringLiteral("模拟考试"), Art::Glyph::Stopwatch, QColor(0xe5, 0x39, 0x35),
         &Tmain::imageExamClick},
        {imageBrow1, "imageBrow1", QStringLiteral("浏览题库"), Art::Glyph::Library, QColor(0x00, 0x89, 0x7b),
         &Tmain::imageBrow1Click},
        {imageBrow3, "imageBrow3", QStringLiteral("顺序练习"), Art::Glyph::Checklist,
         QColor(0x43, 0xa0, 0x47), &Tmain::imageBrow3Click},
        {imageRecord, "imageRecord", QStringLiteral("我的错题"), Art::Glyph::WrongBook,
         QColor(0xfb, 0x8c, 0x00), &Tmain::imageRecordClick},
        {imageUpdate, "imageUpdate", QStringLiteral("易错试题"), Art::Glyph::Warning,
         QColor(0x8e, 0x24, 0xaa), &Tmain::imageUpdateClick},
        {imageQuit, "imageQuit", QStringLiteral("驾考理论训练"), Art::Glyph::Globe, QColor(0x39, 0x49, 0xab),
         &Tmain::imageQuitClick},
        {Image11, "Image11", QStringLiteral("退出系统"), Art::Glyph::Power, QColor(0x54, 0x6e, 0x7a),
         &Tmain::Image11Click},
    };
    // Each button sits ButtonHeight below the last: tops run 100, 166, 232 up to 100 + 7 × 66 =
    // 562 for the eighth, whose bottom is at 628.
    int top = ButtonTop;
    for (const Entry &entry : entries) {
        entry.button = new Art::PictureButton(entry.words, entry.glyph, entry.accent, this);
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setGeometry(ButtonLeft, top, ButtonWidth, ButtonHeight);
        // The member-function pointer is captured by value, so each button keeps its own handler
        // after the loop's entry array is gone.
        connect(entry.button, &QAbstractButton::clicked, this,
                Guarded([this, click = entry.click] { (this->*click)(); }));
        top += ButtonHeight;
    }
    // Set only after the loop, because imageQuit is filled in there.
    imageQuit->setSubtitle(QStringLiteral("访问产品主页"));

    // Parented to the banner, so its geometry is in banner coordinates and is measured from the
    // right edge.
    btnProgress = new QPushButton(QStringLiteral("学习记录  F2"), banner);
    btnProgress->setObjectName(QStringLiteral("btnProgress"));
    btnProgress->setGeometry(width() - 180, 28, 160, 40);
    btnProgress->setFont(Art::CjkFont(17, QFont::Bold));
    btnProgress->setCursor(Qt::PointingHandCursor);
    btnProgress->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,40); "
                                              "border: 2px solid white; border-radius: 20px; }"
                                              "QPushButton:hover { background: rgba(255,255,255,80); }"));
    connect(btnProgress, &QPushButton::clicked, this, Guarded([this] { btnProgressClick(); }));
    // F2 reaches the same handler as the button; the shortcut belongs to this window.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            Guarded([this] { btnProgressClick(); }));

    btnTeacher = new QPushButton(QStringLiteral("教师查看  F9"), banner);
    btnTeacher->setObjectName(QStringLiteral("btnTeacher"));
    btnTeacher->setGeometry(width() - 336, 28, 144, 40);
    btnTeacher->setFont(Art::CjkFont(16));
    btnTeacher->setCursor(Qt::PointingHandCursor);
    // Reuses the progress button's style sheet so both banner buttons look alike.
    btnTeacher->setStyleSheet(btnProgress->styleSheet());
    connect(btnTeacher, &QPushButton::clicked, this, Guarded([this] { btnTeacherClick(); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this,
            Guarded([this] { btnTeacherClick(); }));

    // The school server's state, in a small line under the banner's buttons.
    lblSchool = new QLabel(banner);
    lblSchool->setObjectName(QStringLiteral("lblSchool"));
    // A right-aligned 600-pixel strip ending 20 pixels from the right edge, at y 70, just under
    // the buttons that span y 28 to 68.
    lblSchool->setGeometry(width() - 620, 70, 600, 22);
    lblSchool->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSchool->setFont(Art::CjkFont(13));
    lblSchool->setStyleSheet(QStringLiteral("color: white;"));

    auto *scene = new Art::RoadScene(this);
    scene->setObjectName(QStringLiteral("imageScene"));
    // Fills the space right of the button column: left 12 + 250 + 14 = 276, top 102, width the
    // window's width minus 290, height the window's height minus 156, ending 10 pixels above the
    // footer.
    scene->setGeometry(ButtonLeft + ButtonWidth + 14, ButtonTop + 2, width() - ButtonWidth - ButtonLeft - 28,
                       height() - ButtonTop - FooterHeight - 12);

    // Who sits at this station, in the scene's corner (key F3).
    btnLearner = new QPushButton(this);
    btnLearner->setObjectName(QStringLiteral("btnLearner"));
    // Parented to the window, not the scene, so its position is in window coordinates; created
    // after the scene, it stacks above it.
    btnLearner->setGeometry(scene->x() + 14, scene->y() + 12, 230, 40);
    btnLearner->setFont(Art::CjkFont(17, QFont::Bold));
    btnLearner->setCursor(Qt::PointingHandCursor);
    btnLearner->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #1e4fa3; "
                                             "border: 2px solid white; border-radius: 20px; }"
                                             "QPushButton:hover { background: #2a63c4; }"));
    connect(btnLearner, &QPushButton::clicked, this, Guarded([this] { btnLearnerClick(); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            Guarded([this] { btnLearnerClick(); }));

    // Beside it, in the same look: the learner's bookmarks and weak-spot practice.
    struct SceneEntry {
        // As in Entry, a reference to the member pointer that the loop fills.
        QPushButton *&button;
        const char *name;
        QString words;
        Qt::Key key;
        void (Tmain::*click)();
    };
    const SceneEntry sceneEntries[] = {
        {btnBookmarks, "btnBookmarks", QStringLiteral("我的收藏  F4"), Qt::Key_F4, &Tmain::btnBookmarksClick},
        {btnWeak, "btnWeak", QStringLiteral("专项练习  F5"), Qt::Key_F5, &Tmain::btnWeakClick},
    };
    // QRect::right() is x + width - 1. The learner button spans x 290 to 519, so the bookmarks
    // button starts at 531 and the weak-spot button at 531 + 172 = 703.
    int left = btnLearner->geometry().right() + 12;
    for (const SceneEntry &entry : sceneEntries) {
        entry.button = new QPushButton(entry.words, this);
        entry.button->setObjectName(QLatin1String(entry.name));
        entry.button->setGeometry(left, btnLearner->y(), 160, btnLearner->height());
        entry.button->setFont(btnLearner->font());
        entry.button->setCursor(Qt::PointingHandCursor);
        entry.button->setStyleSheet(btnLearner->styleSheet());
        connect(entry.button, &QPushButton::clicked, this,
                Guarded([this, click = entry.click] { (this->*click)(); }));
        // Each scene button also gets its function key, which calls the same handler.
        connect(new QShortcut(QKeySequence(entry.key), this), &QShortcut::activated, this,
                Guarded([this, click = entry.click] { (this->*click)(); }));
        left += 160 + 12;
    }

    ExamRoom &room = ExamRoom::Instance();
    // Keeps the learner button's text current whenever the exam room changes learner.
    connect(&room, &ExamRoom::learnerChanged, this, [this] { showLearner(); });
    const auto showStatus = [this](const SchoolStatus &status) {
        lblSchool->setText(status.text());
        lblSchool->setToolTip(status.reason);
        // The line is hidden while the status has no text, and the tooltip carries status.reason.
        lblSchool->setVisible(!status.text().isEmpty());
    };
    connect(&room, &ExamRoom::statusChanged, this, showStatus);
    // Both run once by hand here, because the connections above fire only on later changes.
    showStatus(room.status());
    showLearner();

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Panel1"));
    footer->setGeometry(0, height() - FooterHeight, width(), FooterHeight);
    Windows::FillBackground(footer, QColor(0x1e, 0x4f, 0xa3));
    Label1 = new QLabel(footer);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Spans the whole footer, with the text centred.
    Label1->setGeometry(0, 0, width(), FooterHeight);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Art::CjkFont(15));
    Label1->setStyleSheet(QStringLiteral("color: white;"));

    // Run last, once every widget it uses exists.
    FormCreate();
}

void Tmain::FormCreate()
{
    // The data module does not exist yet: nothing here may touch the database.
    Label1->setText(DecipherText(QString::fromLatin1(FooterText)));
}

void Tmain::imageLearnClick() { OpenChooser(ChooserPurposes::FixedSets); }

void Tmain::imageExamClick() { OpenChooser(ChooserPurposes::RandomPaper); }

// Each call builds a new chooser with no parent. The purpose is set before it is shown, and the
// chooser reads ChooserPurpose when a subject is picked.
void Tmain::OpenChooser(int purpose)
{
    auto *chooser = new Txccx();
    chooser->ChooserPurpose = purpose;
    Windows::ShowModeless(chooser);
}

void Tmain::imageBrow1Click() { WindowRoutes::Open(Route::BrowseChooser); }

void Tmain::imageBrow3Click() { WindowRoutes::Open(Route::PracticeChooser); }

void Tmain::imageUpdateClick() { WindowRoutes::Open(Route::ErrorProne); }

void Tmain::btnProgressClick() { WindowRoutes::Open(Route::Progress); }

void Tmain::btnTeacherClick() { WindowRoutes::Open(Route::Teacher); }

void Tmain::btnLearnerClick() { WindowRoutes::Open(Route::LearnerChooser); }

void Tmain::btnBookmarksClick() { WindowRoutes::Open(Route::Bookmarks); }

void Tmain::btnWeakClick() { WindowRoutes::Open(Route::WeakSpots); }

void Tmain::showLearner()
{
    // Shows the exam room learner's name, or 未选择 when none is chosen.
    const QString text = QStringLiteral("学员：%1  F3")
                             .arg(ExamRoom::Instance().learner() ? ExamRoom::Instance().learner()->name
                                                                 : QStringLiteral("未选择"));
    btnLearner->setText(text);
}

void Tmain::imageRecordClick()
{
    // Any query still open on uni_sql is closed before it is bound to the bank's connection and
    // given new SQL.
    uni_sql.close();
    uni_sql.setConnection(&forms::ado->UniConn);
    // Asked of the database: the marked rows themselves are never read. Each part keeps to one index
    // (errorSign; examType with errorSign). Marks on rows of another examType open the window too.
    // A chosen learner's own marks stand in for errorSign.
    const QString marked = WrongBook::MarkedRows(forms::ado->UniConn, Learner());
    // One statement returns one row: marked is 1 when any row matches, and km1 and km3 count
    // matches for examType 1 and 2. %1 is the same condition in all three places.
    uni_sql.setSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM subject WHERE %1) AS marked,"
                                  " (SELECT count(*) FROM subject WHERE examType=1 AND %1) AS km1,"
                                  " (SELECT count(*) FROM subject WHERE examType=2 AND %1) AS km3")
                       .arg(marked));
    uni_sql.open();
    // The counts are stored only when something is marked, and before the route opens, because
    // that window reads them when it is created.
    if (uni_sql.asInteger(QStringLiteral("marked")) != 0) {
        WrongCountKm1 = uni_sql.asInteger(QStringLiteral("km1"));
        WrongCountKm3 = uni_sql.asInteger(QStringLiteral("km3"));
        uni_sql.close();
        WindowRoutes::Open(Route::MyWrong);
    } else {
        Dialogs::ShowMessage(this, QStringLiteral("您还没有模拟考试的错题！"));
        uni_sql.close();
    }
}

// The address is read from HomePageAddress as UTF-8.
void Tmain::imageQuitClick() { Desktop::OpenUrl(QUrl(QString::fromUtf8(HomePageAddress))); }

void Tmain::Image11Click()
{
    // No is the preselected answer. Only a Yes closes the window, which ends the program through
    // closeEvent.
    if (Dialogs::AskYesNo(this, QStringLiteral("你确实要退出本程序吗?"), Dialogs::Answer::No)) close();
}

void Tmain::closeEvent(QCloseEvent *event)
{
    // Accepting and then quitting the event loop ends the whole program, even while choosers or
    // other modeless windows are open.
    event->accept();
    QCoreApplication::quit();
}
