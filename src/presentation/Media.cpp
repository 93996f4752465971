#include "Media.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "ui/PictureBox.h"
#include "ui/WebView.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace
{

bool isBlank(QChar c) { return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control; }

} // namespace

QString Media::TrimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool Media::NamesNothing(const QString &value)
{
    return value == QStringLiteral("NULL") || TrimBlanks(value).isEmpty();
}

QString Media::ExistingFileIn(const QString &folder, const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")) || QDir::isAbsolutePath(name) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':')) || name.contains(QChar()))
        return {};
    const QString path = folder + name;
    return QFileInfo(path).isFile() ? path : QString();
}

Media::Plan Media::PlanAnimation(const Query &row, const QString &suffix)
{
    Plan plan;
    // The stored value is used as it is; only the test for "nothing" trims it.
    const QString page = row.asString(QStringLiteral("dhlj"));
    if (!NamesNothing(page)) plan.animationFile = ExistingFileIn(AppPaths::FlashFolder(), page + suffix);
    return plan;
}

Media::Plan Media::PlanPicture(const Query &row)
{
    Plan plan;
    const QString picture = row.asString(QStringLiteral("subpic"));
    if (NamesNothing(picture)) return plan;
    plan.pictureFile = ExistingFileIn(AppPaths::UploadFolder(), picture);
    if (plan.pictureFile.isEmpty()) return plan;
    try {
        plan.picture = PictureBox::Decode(plan.pictureFile);
    } catch (const FileError &) {
        plan.pictureFile.clear();
        plan.pictureUndrawable = true;
        return plan;
    }
    plan.stretch = QFileInfo(plan.pictureFile).size() > StretchAboveBytes;
    return plan;
}

Media::Plan Media::PlanMedia(const Query &row, const QString &suffix)
{
    Plan plan = PlanPicture(row);
    plan.animationFile = PlanAnimation(row, suffix).animationFile;
    return plan;
}

void Media::ShowAnimation(const Plan &plan, QWidget *group, WebView *&browser, QSize browserSize)
{
    if (plan.animationFile.isEmpty()) {
        // The page is left as it is: the next navigation replaces it.
        group->hide();
        return;
    }
    if (!browser) {
        browser = WebView::Create(group);
        if (!browser) {
            group->hide();
            return;
        }
        if (browserSize.isValid()) {
            browser->setGeometry(QRect(QPoint(0, 0), browserSize));
        } else {
            QLayout *fill = group->layout();
            if (!fill) {
                fill = new QVBoxLayout(group);
                fill->setContentsMargins(0, 0, 0, 0);
            }
            fill->addWidget(browser);
        }
        browser->show();
    }
    browser->navigate(plan.animationFile);
    group->show();
    group->raise(); // the animation covers the picture where they overlap
}

void Media::ShowPicture(const Plan &plan, PictureBox *pic)
{
    if (plan.pictureUndrawable) {
        pic->clear();
        pic->setNote(UndrawablePictureNote);
        pic->show();
        return;
    }
    if (plan.pictureFile.isEmpty()) {
        pic->hide();
        pic->clear();
        return;
    }
    pic->setStretch(plan.stretch);
    pic->setImage(plan.picture, plan.pictureFile);
    pic->show();
}

void Media::ShowMedia(const Query &row, const QString &suffix, QWidget *group, WebView *&browser,
                      PictureBox *pic, QSize browserSize)
{
    const Plan plan = PlanMedia(row, suffix);
    ShowAnimation(plan, group, browser, browserSize);
    ShowPicture(plan, pic);
}
