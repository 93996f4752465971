/*
 * Scales a whole window by one factor against its design size: its size, every control's geometry
 * and limits, fonts, style-sheet lengths, layout margins, spacings and spacers, and table
 * sections. It can also fit the window onto a screen area. The design factor applied so far is
 * stored on the window, so each Scale multiplies present sizes by the new factor divided by the
 * old one. Style sheets are rebuilt from their design text, kept in another property, so they do
 * not compound. FitWhenShown runs FitInto once, on the first Show event.
 */
#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QWidget>

namespace
{

// Window property with the design factor last applied; when it is absent the factor counts as 1.
const char *const ScaleProperty = "screenFitScale";
// Property on each widget with its style sheet from before any scaling.
const char *const DesignSheetProperty = "screenFitDesignSheet";

int scaled(int value, qreal factor) { return qRound(value * factor); }

// Edges are scaled rather than sizes, so that controls that touched still touch.
QRect scaledRect(const QRect &r, qreal factor)
{
    // Left 10 and width 15 at 0.5 give left 5 and right end 25→13, so width 8; a neighbour that
    // starts at 25 also starts at 13.
    const QPoint topLeft(scaled(r.left(), factor), scaled(r.top(), factor));
    const QPoint end(scaled(r.left() + r.width(), factor), scaled(r.top() + r.height(), factor));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

// QWIDGETSIZE_MAX means no limit and is kept, so an unlimited maximum stays unlimited.
int scaledLimit(int value, qreal factor) { return value >= QWIDGETSIZE_MAX ? value : scaled(value, factor); }

QSize scaledLimit(QSize size, qreal factor)
{
    return {scaledLimit(size.width(), factor), scaledLimit(size.height(), factor)};
}

QFont scaledFont(QFont font, qreal factor)
{
    // Pixel-sized fonts keep at least 1 pixel; point sizes scale exactly. A font with neither set
    // positive comes back unchanged.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, scaled(font.pixelSize(), factor)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// Every length of a style sheet (borders, corners, padding, minimum sizes) times factor; a line that
// was there stays at least one pixel wide.
QString scaledSheet(const QString &sheet, qreal factor)
{
    // Only numbers followed by px are touched. 0px stays 0, and any positive length rounds to at
    // least 1, so a 1px border at 0.6 stays 1px.
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : length.globalMatch(sheet)) {
        const qreal value = match.captured(1).toDouble();
        result += sheet.mid(done, match.capturedStart() - done);
        result += QString::number(value > 0 ? qMax(1, qRound(value * factor)) : 0) + QStringLiteral("px");
        done = match.capturedEnd();
    }
    return result + sheet.mid(done);
}

// A control's style sheet at its design size, kept the first time the window is scaled.
QString designSheet(QWidget *w)
{
    // The first call stores the present sheet; later calls return that stored text, so every
    // rescale starts from the design lengths.
    const QVariant kept = w->property(DesignSheetProperty);
    if (kept.isValid()) return kept.toString();
    w->setProperty(DesignSheetProperty, w->styleSheet());
    return w->styleSheet();
}

void scaleSheets(QWidget *window, const QList<QWidget *> &controls, qreal designFactor)
{
    // The application's rules are repeated, scaled, on the window, where they take precedence.
    const QString own = designSheet(window);
    window->setStyleSheet(scaledSheet(qApp->styleSheet(), designFactor) + QLatin1Char('\n') +
                          scaledSheet(own, designFactor));
    // A control with no sheet that was never scaled is skipped, so it keeps inheriting the
    // window's rules.
    for (QWidget *w : controls)
        if (!w->styleSheet().isEmpty() || w->property(DesignSheetProperty).isValid())
            w->setStyleSheet(scaledSheet(designSheet(w), designFactor));
}

void scaleLayout(QLayout *layout, qreal factor)
{
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(scaled(m.left(), factor), scaled(m.top(), factor), scaled(m.right(), factor),
                               scaled(m.bottom(), factor));
    // Only a positive spacing is scaled; zero or negative values are kept.
    if (layout->spacing() > 0) layout->setSpacing(scaled(layout->spacing(), factor));
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Nested layouts recurse. Widget items are left alone, as their controls are scaled
        // directly.
        if (QLayout *inner = item->layout()) {
            scaleLayout(inner, factor);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            const QSizePolicy policy = spacer->sizePolicy();
            // Spacers are resized from their size hint and keep their size policies.
            spacer->changeSize(scaled(spacer->sizeHint().width(), factor),
                               scaled(spacer->sizeHint().height(), factor), policy.horizontalPolicy(),
                               policy.verticalPolicy());
        }
    }
    layout->invalidate();
}

void scaleSections(QHeaderView *header, qreal factor)
{
    header->setMinimumSectionSize(qMax(1, scaled(header->minimumSectionSize(), factor)));
    // Each section size is kept at least 1 pixel.
    header->setDefaultSectionSize(qMax(1, scaled(header->defaultSectionSize(), factor)));
    // Cell edges, like control edges, are scaled so that the table still fills its frame.
    int start = 0;
    for (int i = 0; i < header->count(); ++i) {
        const int end = start + header->sectionSize(i);
        header->resizeSection(i, scaled(end, factor) - scaled(start, factor));
        start = end;
    }
}

// The controls of window itself, not the windows it owns.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls;
    // findChildren searches recursively; child windows, and anything inside them, are left for
    // their own window.
    for (QWidget *w : window->findChildren<QWidget *>())
        if (!w->isWindow() && w->window() == window) controls << w;
    return controls;
}

// What a window manager adds around a window that has a title bar.
QSize frameOf(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint) return {0, 0};
    if (window->testAttribute(Qt::WA_WState_Visible)) {
        // A shown window's frame is measured. A measurement with a zero or negative side counts as
        // unknown and falls through to the fixed estimate.
        const QSize known = window->frameGeometry().size() - window->geometry().size();
        if (!known.isEmpty()) return known;
    }
    return {8, 36};
}

class FitOnFirstShow : public QObject
{
  public:
    explicit FitOnFirstShow(QWidget *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            // The filter is removed first so the fit happens once. It is deleted later because it
            // is still inside its own call, and returning false lets the Show event go on.
            m_window->removeEventFilter(this);
            QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
            if (screen) ScreenFit::FitInto(m_window, screen->availableGeometry());
            deleteLater();
        }
        return false;
    }

  private:
    QWidget *m_window;
};

} // namespace

qreal ScreenFit::FactorFor(QSize design, QSize frame, const QRect &area)
{
    // An empty design size leaves the window unscaled.
    if (design.isEmpty()) return 1;
    frame = frame.expandedTo({0, 0});
    // Design 1024×768 with frame 8×36 in a 1366×728 area gives across 1358/1024 ≈ 1.33 and down
    // 692/768 ≈ 0.90, so 0.90. The bounds never let a window grow and never shrink it below a
    // tenth.
    const qreal across = qreal(area.width() - frame.width()) / design.width();
    const qreal down = qreal(area.height() - frame.height()) / design.height();
    return qBound(0.1, qMin(across, down), 1.0);
}

void ScreenFit::Scale(QWidget *window, qreal designFactor)
{
    // A window already at 0.8 that is asked for 0.6 is multiplied by 0.75. The property is stored
    // even when nothing then changes.
    const qreal factor = designFactor / Of(window); // from the present size
    window->setProperty(ScaleProperty, designFactor);
    if (qFuzzyCompare(factor, 1.0)) return;

    const QList<QWidget *> controls = controlsOf(window);
    // Every font is read before any is changed, and each is then set on its control: a font a control
    // only inherits would otherwise be scaled twice, or (under the style sheet) not at all.
    QList<QPair<QWidget *, QFont>> fonts{{window, window->font()}};
    for (QWidget *w : controls) fonts.append({w, w->font()});

    const QSize minimum = scaledLimit(window->minimumSize(), factor);
    const QSize maximum = scaledLimit(window->maximumSize(), factor);
    const QSize size(scaled(window->width(), factor), scaled(window->height(), factor));
    // Limits are lifted for the resize and then set to their scaled values, so the old limits
    // cannot block the new size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(size);
    window->setMinimumSize(minimum);
    window->setMaximumSize(maximum);

    for (QWidget *w : controls) {
        const QRect geometry = scaledRect(w->geometry(), factor);
        const QSize low = scaledLimit(w->minimumSize(), factor);
        const QSize high = scaledLimit(w->maximumSize(), factor);
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The same lift, set and restore is applied to each control's own limits.
        w->setGeometry(geometry);
        w->setMinimumSize(low);
        w->setMaximumSize(high);
        if (auto *table = qobject_cast<QTableView *>(w)) {
            scaleSections(table->horizontalHeader(), factor);
            scaleSections(table->verticalHeader(), factor);
        }
    }
    scaleSheets(window, controls, designFactor);
    for (const auto &[w, font] : fonts) w->setFont(scaledFont(font, factor));
    // Layout margins and spacings are scaled last, after every geometry has been set.
    if (window->layout()) scaleLayout(window->layout(), factor);
    for (QWidget *w : controls)
        if (w->layout()) scaleLayout(w->layout(), factor);
}

qreal ScreenFit::Of(const QWidget *widget)
{
    // The factor is read from the top-level window, so any control reports its window's factor.
    const QVariant factor = widget->window()->property(ScaleProperty);
    return factor.isValid() ? factor.toReal() : 1.0;
}

void ScreenFit::FitInto(QWidget *window, const QRect &area)
{
    const QSize frame = frameOf(window);
    // The design size is recovered by undoing the factor applied so far.
    const QSizeF design = QSizeF(window->size()) / Of(window);
    Scale(window, FactorFor(design.toSize(), frame, area));
    const QSize outer = window->size() + frame;
    // The window is centred with its frame; one larger than the area is kept at the area's left or
    // top edge.
    window->move(area.left() + qMax(0, (area.width() - outer.width()) / 2),
                 area.top() + qMax(0, (area.height() - outer.height()) / 2));
}

// The filter is a child of the window and is deleted with it if the window is never shown.
void ScreenFit::FitWhenShown(QWidget *window) { window->installEventFilter(new FitOnFirstShow(window)); }
