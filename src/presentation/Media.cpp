/*
 * Turns one question row into a Media::Plan and then puts that plan on screen. PlanPicture finds
 * and decodes the picture named by subpic in the upload folder, PlanAnimation finds the page named
 * by dhlj in the flash folder, and PlanMedia joins the two. ShowAnimation and ShowPicture then
 * change the widgets. A picture that fails to decode is caught while planning and comes out as
 * pictureUndrawable, not as an error. The WebView pointer belongs to the caller, is filled on the
 * first animation and is reused for later rows.
 */
#include "Media.h"

#include "core/AppPaths.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "ui/PictureBox.h"
#include "ui/ScreenFit.h"
#include "ui/WebView.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

QImage Media::DecodePicture(const QString &path)
{
    MediaRules::PictureCheck check;
    QImage image = MediaRules::ReadPicture(path, check);
    // A non-null image means check.problem stayed None; every refusal below only builds the text
    // of the FileError.
    if (!image.isNull()) return image;
    QString reason;
    switch (check.problem) {
    case MediaRules::PictureCheck::Problem::TooManyBytes:
        reason = QStringLiteral("图片文件太大（%1 字节），最多只能显示 %2 字节的图片")
                     .arg(check.bytes)
                     .arg(MediaRules::MaxPictureBytes);
        break;
    case MediaRules::PictureCheck::Problem::TooLarge:
        reason = QStringLiteral("图片太大（%1 x %2 像素），最多只能显示 %3 x %3 像素的图片")
                     .arg(check.size.width())
                     .arg(check.size.height())
                     .arg(MediaRules::MaxPictureSide);
        break;
    // Unreadable, or any other problem, reports the image reader's own error text.
    default:
        reason = check.readerError;
    }
    throw FileError(
        QStringLiteral("无法读取试题图片。\n文件：%1\n原因：%2").arg(QDir::toNativeSeparators(path), reason));
}

Media::Plan Media::PlanAnimation(const Query &row, const QString &suffix)
{
    Plan plan;
    // The stored value is used as it is; only the test for "nothing" trims it.
    const QString page = row.asString(QStringLiteral("dhlj"));
    // For example, a dhlj of "12" with CardPageSuffix looks for "12x.html" in the flash folder;
    // when no such plain file exists the name comes back empty and the plan has no animation.
    if (!NamesNothing(page)) plan.animationFile = ExistingFileIn(AppPaths::FlashFolder(), page + suffix);
    return plan;
}

Media::Plan Media::PlanPicture(const Query &row)
{
    Plan plan;
    const QString picture = row.asString(QStringLiteral("subpic"));
    if (NamesNothing(picture)) return plan;
    plan.pictureFile = ExistingFileIn(AppPaths::UploadFolder(), picture);
    // A named picture that does not exist gives no picture and no note, unlike one that exists but
    // cannot be decoded.
    if (plan.pictureFile.isEmpty()) return plan;
    try {
        plan.picture = DecodePicture(plan.pictureFile);
    } catch (const FileError &) {
        plan.pictureFile.clear();
        plan.pictureUndrawable = true;
        return plan;
    }
    // The choice goes by the file's byte size, not its pixels: a 4001-byte file is stretched, a
    // 4000-byte one is drawn at its natural size.
    plan.stretch = QFileInfo(plan.pictureFile).size() > StretchAboveBytes;
    return plan;
}

Media::Plan Media::PlanMedia(const Query &row, const QString &suffix)
{
    Plan plan = PlanPicture(row);
    // Only the page name is taken from the second plan; the picture fields all come from
    // PlanPicture.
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
        // Without a browser the group is hidden and the pointer stays null, so the next row with
        // an animation tries to create one again.
        if (!browser) {
            group->hide();
            return;
        }
        if (browserSize.isValid()) {
            // A fixed size is scaled by the factor ScreenFit gives for group and set at group's
            // top-left corner.
            browser->setGeometry(QRect(QPoint(0, 0), browserSize * ScreenFit::Of(group)));
        } else {
            // With no fixed size, the browser goes into group's own layout, or into a new
            // margin-less vertical one, so that it fills the group.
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
    // This is tested before the empty path because PlanPicture clears the path of an undrawable
    // picture.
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
