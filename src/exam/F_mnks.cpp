/*
 * Runs the mock-exam window. An ExamSession holds the paper, the current question, the clock and
 * the stored answers; this widget draws them and passes input on. Buttons, tick boxes, keys and
 * the answer sheet call the session's show, leave and storeAnswer. The session answers through
 * signals: questionShown redraws the question, questionLeft rewrites a sheet cell, wrongAnswerLeft
 * opens the Tctts prompt, ticked updates the clock and timedOut hands the paper in. FormShow
 * starts the exam on the first show only, and moves by button or sheet call leave before show.
 */
#include "F_mnks.h"

#include "AnswerSheet.h"
#include "ExamRules.h"
#include "ExamSession.h"
#include "F_ctts.h"
#include "F_ksqr.h"
#include "HandIn.h"
#include "core/Codes.h"
#include "core/Errors.h"
#include "core/F_ado.h"
#include "core/WriteFailure.h"
#include "history/ExamRecorder.h"
#include "presentation/AnswerControls.h"
#include "presentation/F_fdck.h"
#include "presentation/Media.h"
#include "presentation/MediaArea.h"
#include "school/ExamRoom.h"
#include "ui/Art.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"
#include "ui/PictureBox.h"
#include "ui/Ticker.h"
#include "ui/WebView.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <memory>

using ErrorReport::Guarded;

namespace
{

// Option letters by index, 0 to A through 3 to D. They name the option labels, match button
// captions and test answers.
const QString Letters = QStringLiteral("ABCD");

QGroupBox *makeGroup(const QString &title, QWidget *parent, const char *name, QRect where)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    box->setFont(Art::CjkFont(14, QFont::Bold));
    return box;
}

// The fixed candidate photo: a drawn head-and-shoulders outline on a light backdrop.
// The paper's wrong answers read once for a whole paint of the answer sheet (one query instead of one
// per cell). Outside a paint the rule reads the cell's row itself.
struct SheetSnapshot {
    bool active = false;
    std::vector<bool> wrong; // by noteId
};

// Draws the placeholder photo: a filled backdrop, a head ellipse centred at 36% of the height, a
// rounded body starting at 64%, and a one-pixel border.
class CandidatePhoto : public QWidget
{
    Q_OBJECT

  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.fillRect(r, QColor(0xdd, 0xe9, 0xf7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5c, 0x7c, 0xa8));
        p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.36), r.width() * 0.2,
                      r.width() * 0.23);
        p.drawRoundedRect(QRectF(r.left() + r.width() * 0.16, r.top() + r.height() * 0.64, r.width() * 0.68,
                                 r.height() * 0.5),
                          r.width() * 0.3, r.width() * 0.3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x7d, 0x9c, 0xc7), 1));
        p.drawRect(r);
    }
};

} // namespace

// The session is a child of the window. Its clock becomes Timer1, and ExamRecorder is attached
// before any signal is connected.
Tmnks::Tmnks(QWidget *parent) : QWidget(parent)
{
    forms::mnks = this;
    setObjectName(QStringLiteral("mnks"));
    Windows::SetupWindow(this, QStringLiteral("理论模拟考试"), Windows::FullWindowSize,
                         Windows::Frame::Borderless, Windows::Stacking::Normal);
    Windows::FillBackground(this, Qt::white);
    session = new ExamSession(forms::ado->UniConn, this);
    new ExamRecorder(session);
    Timer1 = session->clock();
    buildControls();
    connectSession();
}

void Tmnks::connectSession()
{
    connect(session, &ExamSession::questionShown, this, [this] { showCurrent(); });
    // After a store, only the answer label is redrawn, using the current question's type.
    connect(session, &ExamSession::answerStored, this, [this](int, const QString &stored) {
        lblAnswer->setText(ExamRules::ShownAnswer(stored, session->current().subType));
    });
    // Receives the number and answer of the question just left.
    connect(session, &ExamSession::questionLeft, this, &Tmnks::UpdateSheetCell);
    connect(session, &ExamSession::wrongAnswerLeft, this, &Tmnks::openPrompt);
    connect(session, &ExamSession::ticked, this, &Tmnks::Timer1Timer);
    // The time-out shows a message and hands in from a signal, so it runs under the error guard.
    connect(session, &ExamSession::timedOut, this, [this] { ErrorReport::Guard([this] { timeOut(); }); });
    // Ending only hides the window; it is deleted when the session sends released.
    connect(session, &ExamSession::examEnded, this, [this] { hide(); });
    // Brings the window back after a prompt or a confirmation, and shows the animation view again
    // if there is one.
    connect(session, &ExamSession::frontRequested, this, [this] {
        raise();
        activateWindow();
        if (WebBrowser1) WebBrowser1->setVisible(true);
    });
    connect(session, &ExamSession::released, this, [this] { deleteLater(); });
}

void Tmnks::buildControls()
{
    GroupBox1 = makeGroup(QStringLiteral("驾校理论考试室"), this, "GroupBox1", {10, 8, 200, 64});
    Label1 = Art::MakeLabel(GroupBox1, "Label1", ExamRoom::Instance().stationCaption(), {14, 26, 172, 28}, 18,
                            {.alignment = Qt::AlignCenter});

    GroupBox2 = makeGroup(QStringLiteral("考生信息"), this, "GroupBox2", {10, 78, 200, 236});
    Image1 = new CandidatePhoto(GroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(58, 26, 84, 104);
    Label2 = Art::MakeLabel(GroupBox2, "Label2",
                            QStringLiteral("考生姓名：") +
                                ExamRoom::Instance().candidateName(QStringLiteral("学员A")),
                            {12, 138, 180, 26}, 15);
    LB_cx = Art::MakeLabel(GroupBox2, "LB_cx", QStringLiteral("考试车型："), {12, 164, 180, 26}, 15);
    lblExamInfo =
        Art::MakeLabel(GroupBox2, "lblExamInfo", QString(), {12, 190, 180, 40}, 15, {.colour = "red"});
    lblExamInfo->setWordWrap(true);

    GroupBox3 = makeGroup(QStringLiteral("剩余时间"), this, "GroupBox3", {10, 320, 200, 84});
    lblTime = Art::MakeLabel(GroupBox3, "lblTime", QString(), {10, 26, 180, 48}, 34,
                             {.colour = "#0d47a1", .weight = QFont::Bold, .alignment = Qt::AlignCenter});

    GroupBox4 = makeGroup(QStringLiteral("考试题目"), this, "GroupBox4", {220, 8, 500, 330});
    lblSubTitle =
        Art::MakeLabel(GroupBox4, "lblSubTitle", QString(), {14, 24, 472, 88}, 16, {.bankText = true});
    // Pointers to the four label members, so one loop creates lblOptA to lblOptD at 40-pixel
    // steps.
    QLabel **lines[] = {&lblOptA, &lblOptB, &lblOptC, &lblOptD};
    for (int i = 0; i < 4; ++i)
        *lines[i] = Art::MakeLabel(GroupBox4, qPrintable(QStringLiteral("lblOpt") + Letters[i]), QString(),
                                   {40, 116 + i * 40, 446, 38}, 15, {.bankText = true});
    // Each tick box sits beside its option line, 6 pixels below the line's top.
    m_ticks = AnswerControls::MakeTickBoxes({&chkOptA, &chkOptB, &chkOptC, &chkOptD}, GroupBox4,
                                            [](int i) { return QRect(14, 122 + i * 40, 22, 24); });
    for (QCheckBox *box : m_ticks)
        connect(box, &QCheckBox::clicked, this, Guarded([this] { chkOptClick(); }));
    Label8 = Art::MakeLabel(GroupBox4, "Label8", QStringLiteral("您的答案："), {14, 286, 84, 30}, 15);
    lblAnswer = Art::MakeLabel(GroupBox4, "lblAnswer", QString(), {98, 286, 80, 30}, 20,
                               {.colour = "red", .weight = QFont::Bold});
    Label7 = Art::MakeLabel(GroupBox4, "Label7", QStringLiteral("请选择："), {190, 286, 66, 30}, 15);
    // The answer buttons are children of the window, not GroupBox4, at x 480, 538, 596 and 654.
    m_answers = AnswerControls::MakeButtons(
        {&btnOptA, &btnOptB, &btnOptC, &btnOptD}, this,
        [](int i) { return QRect(480 + i * 58, 292, 52, 36); }, 18);
    for (QPushButton *button : m_answers)
        connect(button, &QPushButton::clicked, this, Guarded([this, button] { btnOptClick(button); }));

    StringGrid1 = new AnswerSheet(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Shared by the paint-bracket and colour-rule lambdas, so one read of the wrong answers serves
    // every cell of a paint.
    auto snapshot = std::make_shared<SheetSnapshot>();
    // Both calls first drop the previous snapshot, so an old read never colours a later paint.
    StringGrid1->SetPaintBracket([this, snapshot](bool painting) {
        snapshot->active = false;
        snapshot->wrong.clear();
        // With marking off, the snapshot stays inactive and the colour rule falls back to
        // sheetColour.
        if (!painting || !session->sheetMarking()) return;
        // Painting must never raise a message box: without the snapshot each cell is read on its own.
        try {
            // If the read throws, active stays false and each cell is coloured through sheetColour
            // instead.
            snapshot->wrong = session->wrongAnswers();
            snapshot->active = true;
        } catch (const std::exception &) {
            snapshot->wrong.clear();
        }
    });
    StringGrid1->SetColourRule([this, snapshot](int row, int column) {
        if (!snapshot->active || !session->sheetMarking()) return sheetColour(row, column);
        const int n = ExamRules::QuestionAtCell(ExamKind, row, column);
        // Cells whose number is 0 or past a short paper's last question are black.
        if (n == 0 || n > session->questionCount()) return QColor(Qt::black);
        return snapshot->wrong[size_t(n)] ? QColor(0xff, 0, 0) : QColor(Qt::black);
    });
    // The click is handled under the error guard, since it leaves and shows questions.
    connect(StringGrid1, &AnswerSheet::cellChosen, this,
            [this](int row, int column) { ErrorReport::Guard([&] { StringGrid1Click(row, column); }); });

    GroupBox6 = makeGroup(QStringLiteral("试题提示信息"), this, "GroupBox6", {729, 380, 261, 72});
    lblSubInfo = Art::MakeLabel(GroupBox6, "lblSubInfo", QString(), {10, 24, 241, 42}, 14, {.colour = "red"});
    lblSubInfo->setWordWrap(true);

    // Within reach of the mouse (a box outside the window could only be reached with the tab key).
    chkAnswer = new QCheckBox(QStringLiteral("答案"), this);
    chkAnswer->setObjectName(QStringLiteral("chkAnswer"));
    chkAnswer->setGeometry(733, 458, 120, 30);
    connect(chkAnswer, &QCheckBox::clicked, this, Guarded([this] { chkAnswerClick(); }));

    btnPrior = new QPushButton(QStringLiteral("上一题"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnPrior->setGeometry(729, 496, 125, 42);
    connect(btnPrior, &QPushButton::clicked, this, Guarded([this] { btnPriorClick(); }));
    btnNext = new QPushButton(QStringLiteral("下一题"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(865, 496, 125, 42);
    connect(btnNext, &QPushButton::clicked, this, Guarded([this] { btnNextClick(); }));
    Button7 = new QPushButton(QStringLiteral("交 卷"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button7->setGeometry(729, 552, 261, 56);
    Button7->setFont(Art::CjkFont(22, QFont::Bold));
    Button7->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ef5350, "
        "stop:1 #c62828);"
        " border: 1px solid #8e1c1c; border-radius: 8px; }"
        "QPushButton:hover { background: #e53935; } QPushButton:pressed { background: #b71c1c; }"
        "QPushButton:focus { border: 3px solid #ffca28; }"));
    connect(Button7, &QPushButton::clicked, this, Guarded([this] { Button7Click(); }));

    lblKeys = Art::MakeLabel(this, "lblKeys",
                             QStringLiteral("键盘：A–D 或 1–4 作答（判断题 A/1 为√，B/2 为X）\n"
                                            "PgUp/PgDn 或 ←/→ 换题 · F12 交卷 · Tab 切换"),
                             {729, 612, 265, 40}, 11);
    lblKeys->setStyleSheet(QStringLiteral("color: #546e7a;"));
    btnPrior->setToolTip(QStringLiteral("上一题（PgUp 或 ←）"));
    btnNext->setToolTip(QStringLiteral("下一题（PgDn 或 →）"));
    Button7->setToolTip(QStringLiteral("交卷（F12）"));
    setTabOrder();

    GroupBox5 = makeGroup(QStringLiteral("图片信息"), this, "GroupBox5", {220, 346, 500, 292});
    // Proportions kept when stretched, so that round signs stay round.
    const MediaArea media = MediaArea::Make(GroupBox5, {.pictureName = "Pic",
                                                        .where = {20, 28, 460, 250},
                                                        .whenStretched = PictureBox::Drawing::Fit,
                                                        .pictureEnlarges = true});
    Pic = media.picture;
    group = media.frame;
    connect(Pic, &PictureBox::clicked, this, Guarded([this] { PicClick(); }));
}

void Tmnks::setTabOrder()
{
    // Answer buttons, tick boxes, the moves, hand-in and the sheet, and round again.
    const QList<QWidget *> order{btnOptA, btnOptB,   btnOptC,  btnOptD, chkOptA, chkOptB,    chkOptC,
                                 chkOptD, chkAnswer, btnPrior, btnNext, Button7, StringGrid1};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    // Buttons and tick boxes would take the arrows to move the focus; here they change the question.
    for (QWidget *control : order)
        if (control != StringGrid1) control->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        const QString letter = Letters.mid(i, 1);
        // Only tool tips are set here; FormKeyDown handles the keys, with letter i reached by A–D
        // or by the digit i+1.
        answerButton(i)->setToolTip(QStringLiteral("按 %1 或 %2").arg(letter).arg(i + 1));
    }
}

bool Tmnks::eventFilter(QObject *watched, QEvent *event)
{
    // Left and Right are consumed (the filter returns true), so a focused button or box never
    // moves the focus with them; every other event passes on.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            ErrorReport::Guard([&] { FormKeyDown(key); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tmnks::keyPressEvent(QKeyEvent *event)
{
    // Key presses that reach the window itself go through FormKeyDown under the error guard.
    ErrorReport::Guard([&] { FormKeyDown(event); });
}

void Tmnks::FormKeyDown(QKeyEvent *event)
{
    // A button is clicked only when it is visible and enabled. The key is accepted either way, so
    // it is not passed on.
    const auto press = [event](QAbstractButton *button) {
        if (button->isVisible() && button->isEnabled()) button->click();
        event->accept();
    };
    const int key = event->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_Left) return press(btnPrior);
    if (key == Qt::Key_PageDown || key == Qt::Key_Right) return press(btnNext);
    if (key == Qt::Key_F12) return press(Button7);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter clicks the focused button. With other focus it falls through to the letter checks
        // and then to the base class.
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget())) return press(button);
    }
    int letter = -1;
    if (key >= Qt::Key_A && key <= Qt::Key_D) letter = key - Qt::Key_A;
    // Digits 1–4 map to the same indexes as A–D: 1 gives 0 (A), 4 gives 3 (D).
    if (key >= Qt::Key_1 && key <= Qt::Key_4) letter = key - Qt::Key_1;
    // Letters typed with Ctrl or Alt go to the base class and are not taken as answers.
    if (letter >= 0 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (focusWidget() == StringGrid1) return event->accept(); // typed keys do nothing on the sheet
        return press(answerButton(letter));
    }
    QWidget::keyPressEvent(event);
}

void Tmnks::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true; // the exam is set up once; showing the window again never restarts it
    ErrorReport::Guard([this] { FormShow(); });
}

void Tmnks::FormShow()
{
    // Empty closes the window; Short warns and then goes on; any other result starts normally.
    const ExamSession::Start start = session->begin(ExamKind);
    lblTime->setText(ExamRules::FormatClock(session->timeLeft()));
    // A bank that cannot fill the paper gives a shorter one: sit exactly the questions it holds.
    if (start == ExamSession::Start::Empty) {
        Dialogs::ShowMessage(this, QStringLiteral("试卷中没有试题，题库不完整，无法开始考试。"));
        // This window is not set to delete on close, so it is also deleted explicitly.
        close();
        deleteLater();
        return;
    }
    if (start == ExamSession::Start::Short)
        Dialogs::ShowMessage(
            this, QStringLiteral("题库中的试题不足，本次试卷只有 %1 题（应为 %2 题），请按实际题数作答。")
                      .arg(session->questionCount())
                      .arg(session->expectedQuestionCount()));
    // The sheet is laid out for the actual question count, not the expected one.
    StringGrid1->Layout(session->sheetColumns(), session->sheetRows(), session->questionCount());
    // The answer check box is shown only for papers that are not random.
    chkAnswer->setVisible(!ExamRules::IsRandomPaper(ExamKind));
    FShowAnswers = false;
    // This only asks the session; the drawing comes back through questionShown.
    ShowSubject(1);
    btnOptA->setFocus();
}

QCheckBox *Tmnks::tickBox(int letter) const { return m_ticks[size_t(letter)]; }

QPushButton *Tmnks::answerButton(int letter) const { return m_answers[size_t(letter)]; }

QLabel *Tmnks::optionLine(int letter) const
{
    return QList<QLabel *>{lblOptA, lblOptB, lblOptC, lblOptD}[letter];
}

// Drawing happens in showCurrent when the session sends questionShown.
void Tmnks::ShowSubject(int n) { session->show(n); }

void Tmnks::showCurrent()
{
    const ExamSession::Question &question = session->current();
    const int n = question.noteId;
    const Media::Plan animation = Media::PlanAnimation(session->currentRow(), Media::LargePageSuffix);
    const Media::Plan picture = Media::PlanPicture(session->currentRow());
    // Decided from the raw subpic column, not from the picture plan.
    const bool hasPictureValue =
        !Media::NamesNothing(session->currentRow().asString(QStringLiteral("subpic")));

    // Clears the red marks a previous question may have left while answers were shown.
    for (int i = 0; i < 4; ++i) {
        answerButton(i)->setStyleSheet(QString());
        optionLine(i)->setStyleSheet(QString());
    }
    const QString title = question.titleUnreadable ? QStringLiteral("（题目无法读取）") : question.title;
    lblSubTitle->setText(QString::number(n) + QStringLiteral("、") + title);

    const int subType = question.subType;
    AnswerControls::ShowFor(m_answers, m_ticks, subType, question.given);
    const QString &correct = question.correct;
    const auto markRed = [](QWidget *widget) { widget->setStyleSheet(QStringLiteral("color: red;")); };
    if (subType == SubTypes::Judge) {
        for (int i = 0; i < 4; ++i) optionLine(i)->clear();
        if (FShowAnswers) {
            // Judge questions have no option lines, so the correct letter is marked on the A/B
            // buttons.
            if (correct.contains(QLatin1Char('A'))) markRed(btnOptA);
            if (correct.contains(QLatin1Char('B'))) markRed(btnOptB);
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            const QString letter = Letters.mid(i, 1);
            QString line = letter + QStringLiteral("、") + question.options[size_t(i)];
            // With answers shown and correct "AC", lines A and C get a √ and they and their
            // buttons turn red.
            if (FShowAnswers && correct.contains(letter)) {
                line += QStringLiteral("√");
                markRed(optionLine(i));
                markRed(answerButton(i));
            }
            optionLine(i)->setText(line);
        }
    }
    lblAnswer->setText(ExamRules::ShownAnswer(question.given, subType));
    if (subType == SubTypes::Judge)
        lblSubInfo->setText(QStringLiteral("判断题 点击后跳转下一题"));
    else if (subType == SubTypes::Single)
        lblSubInfo->setText(QStringLiteral("单选题，选择后跳转下一题"));
    else if (subType == SubTypes::Multi)
        lblSubInfo->setText(QStringLiteral("多选题，选择后跳转下一题"));

    // A question with a picture never shows its animation.
    if (hasPictureValue)
        group->hide();
    else
        Media::ShowAnimation(animation, group, WebBrowser1);
    Media::ShowPicture(picture, Pic);

    // Moves the sheet selection to the cell of the question on display.
    StringGrid1->SelectCell(ExamRules::RowOfQuestion(ExamKind, n), ExamRules::ColumnOfQuestion(ExamKind, n));
    // Prior is disabled on question 1 and Next on the last, so these buttons keep moveTo within
    // 1..questionCount.
    btnPrior->setEnabled(n != 1);
    btnNext->setEnabled(n != session->questionCount());
    // Once the session locks the answer, the answer buttons and boxes are disabled, but moving
    // between questions still works.
    const bool open = !session->answerLocked();
    for (int i = 0; i < 4; ++i) {
        answerButton(i)->setEnabled(open);
        tickBox(i)->setEnabled(open);
    }
    // Each unreadable question is reported once per window, however often it is shown again.
    if (question.titleUnreadable && !m_unreadableReported.contains(n)) {
        m_unreadableReported.insert(n);
        Dialogs::ShowError(
            QStringLiteral("第 %1 题的题目无法读取（题库中的文字已损坏），可以根据选项作答或跳过此题。")
                .arg(n));
    }
}

// DatabaseError is caught before AppError and gets the write-failure wording. In both cases the
// undo lambda puts the controls back before the message.
void Tmnks::storeAnswer(const QString &stored, bool byAnswerButton, const std::function<void()> &undo)
{
    try {
        session->storeAnswer(stored, byAnswerButton);
    } catch (const DatabaseError &error) {
        if (undo) undo();
        Dialogs::ShowError(WriteFailure::Describe(error) +
                           QStringLiteral("，答案没有保存，请稍后重新作答。"));
    } catch (const AppError &error) {
        if (undo) undo();
        Dialogs::ShowError(error.message());
    }
}

void Tmnks::btnOptClick(QPushButton *button) { ApplyButtonAnswer(button->text()); }

void Tmnks::ApplyButtonAnswer(const QString &caption)
{
    // Types below Multi store the answer taken from the button caption. Multi-choice buttons
    // instead flip the matching tick box and store every ticked letter.
    if (session->current().subType < SubTypes::Multi) {
        storeAnswer(ExamRules::StoredAnswer(caption), true, {});
    } else {
        QCheckBox *box = tickBox(int(Letters.indexOf(caption)));
        const auto toggle = [box] {
            if (box) box->setChecked(!box->isChecked());
        };
        // The box is flipped before the store, and the same lambda flips it back if the store
        // fails.
        toggle();
        storeAnswer(AnswerControls::Ticked(m_ticks), true, toggle);
    }
    // Repaints the sheet so its colours follow the new answer.
    StringGrid1->viewport()->update();
}

void Tmnks::chkOptClick() { ApplyCheckAnswer(); }

void Tmnks::ApplyCheckAnswer()
{
    // Runs only for the learner's own tick: boxes ticked by the program send no click.
    if (session->current().subType != SubTypes::Multi) return;
    // The boxes are read after the click has already changed them.
    const QString answer = AnswerControls::Ticked(m_ticks);
    // On failure the boxes are set again from the answer the session holds for the current
    // question.
    storeAnswer(answer, false, [this] {
        for (int i = 0; i < 4; ++i) tickBox(i)->setChecked(session->current().given.contains(Letters[i]));
    });
}

void Tmnks::UpdateSheetCell(int noteId, const QString &given)
{
    const int row = ExamRules::RowOfQuestion(ExamKind, noteId);
    const int column = ExamRules::ColumnOfQuestion(ExamKind, noteId);
    if (QTableWidgetItem *cell = StringGrid1->item(row, column))
        cell->setText(QString::number(noteId) + QStringLiteral("\n\r") +
                      ExamRules::ShownAnswer(given, session->current().subType));
}

void Tmnks::LeaveSubject() { session->leave(); }

void Tmnks::openPrompt(int noteId)
{
    // Restarts the shared countdown and sets EnlargeNoteId before the prompt is built.
    PromptSecondsLeft = PromptStartSeconds;
    EnlargeNoteId = noteId;
    // Stops the animation while the prompt is open; frontRequested shows the view again.
    if (WebBrowser1) WebBrowser1->stop();
    Windows::ShowModeless(new Tctts(session));
}

void Tmnks::moveTo(int n)
{
    // Leaving first lets the session send questionLeft and wrongAnswerLeft for the old question
    // before the new one is shown.
    LeaveSubject();
    ShowSubject(n);
}

void Tmnks::btnPriorClick() { moveTo(session->currentNo() - 1); }

void Tmnks::btnNextClick() { moveTo(session->currentNo() + 1); }

void Tmnks::chkAnswerClick()
{
    // Redraws the current question with or without answers, without leaving it.
    FShowAnswers = chkAnswer->isChecked();
    ShowSubject(session->currentNo());
}

void Tmnks::PicClick()
{
    // Tfdck learns which question to enlarge through EnlargeNoteId.
    EnlargeNoteId = session->currentNo();
    Windows::ShowModeless(new Tfdck());
}

void Tmnks::Button7Click()
{
    FShowAnswers = false; // the box keeps its tick
    // Focus goes to the sheet, where letter keys do nothing, while the confirmation is open.
    StringGrid1->setFocus();
    Windows::ShowModeless(new Tksqr(session));
}

void Tmnks::StringGrid1Click(int row, int column)
{
    // leave runs before the cell is checked, so a click on a cell with no question still leaves
    // the current one.
    LeaveSubject();
    const int n = ExamRules::QuestionAtCell(ExamKind, row, column);
    if (n == 0 || n > session->questionCount()) return; // a cell that belongs to no question
    ShowSubject(n);
}

// Fallback for one cell at a time, asking the session about a single question; it is used when no
// paint snapshot is active.
QColor Tmnks::sheetColour(int row, int column)
{
    if (!session->sheetMarking()) return Qt::black;
    const int n = ExamRules::QuestionAtCell(ExamKind, row, column);
    if (n == 0 || n > session->questionCount()) return Qt::black;
    return session->isWrongAnswer(n) ? QColor(0xff, 0, 0) : QColor(Qt::black);
}

void Tmnks::Timer1Timer(int secondsLeft)
{
    // A negative count leaves the last time shown.
    if (secondsLeft >= 0) lblTime->setText(ExamRules::FormatClock(secondsLeft));
}

void Tmnks::timeOut()
{
    Dialogs::ShowMessage(this, QStringLiteral("时间到！"));
    // Hands in right after the message, with no confirmation window.
    HandIn::Run(*session);
}

#include "F_mnks.moc"
