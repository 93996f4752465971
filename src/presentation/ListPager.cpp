/*
 * Keeps a Query's current row within its bounds and connects paging buttons to it. The ListPager
 * functions check RecNo against RecordCount before each move. PagingControls connects five buttons
 * to these functions, calls the window's show callback after each one, and filters the jump box to
 * ASCII digits.
 */
#include "ListPager.h"

#include "core/Query.h"
#include "ui/Dialogs.h"
#include "ui/ErrorReport.h"

#include <QAbstractButton>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

void ListPager::First(Query &list)
{
    // On an empty list, First and Last do nothing, and no row becomes current.
    if (list.RecordCount() > 0) list.first();
}

void ListPager::Prior(Query &list)
{
    // Prior moves only when the current row is above row 1, and Next only when it is below
    // RecordCount, so neither steps past an end.
    if (list.RecNo() > 1) list.prior();
}

void ListPager::Next(Query &list)
{
    if (list.RecNo() < list.RecordCount()) list.next();
}

void ListPager::Last(Query &list)
{
    if (list.RecordCount() > 0) list.last();
}

bool ListPager::Jump(Query &list, const QLineEdit *box, QWidget *parent)
{
    bool isNumber = false;
    // For example, on a list of 20 rows, " 5 " is trimmed to 5, and moveBy(4) from the first row
    // reaches row 5. An empty box, "0" or "21" shows the message and leaves the row unchanged.
    const int target = box->text().trimmed().toInt(&isNumber);
    if (!isNumber || target < 1 || target > list.RecordCount()) {
        Dialogs::ShowMessage(parent, QStringLiteral("超出范围！"));
        return false;
    }
    list.first();
    list.moveBy(target - 1);
    return true;
}

namespace
{

class DigitFilter : public QObject
{
  public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only typed characters are filtered: arrows, Tab, Escape, Backspace, Enter and the like pass.
        if (text.isEmpty() || !text.front().isPrint()) return false;
        const QChar c = text.front();
        // Only ASCII digits pass. Full-width digits count as digits for isDigit but have code
        // points of 128 or more, so they are rejected.
        if (c.isDigit() && c.unicode() < 128) return false;
        Dialogs::ShowMessage(static_cast<QWidget *>(watched)->window(), QStringLiteral("只能输入数字"));
        // Returning true consumes the key, so the rejected character never reaches the box.
        return true;
    }
};

} // namespace

// The filter is parented to the box and is deleted along with it.
void ListPager::InstallDigitFilter(QLineEdit *box) { box->installEventFilter(new DigitFilter(box)); }

PagingControls::PagingControls(QWidget *window, Query &list, const Controls &controls,
                               std::function<void()> show)
    : m_window(window), m_list(list), m_jumpBox(controls.jumpBox), m_show(std::move(show))
{
    using ErrorReport::Guarded;
    const std::pair<QAbstractButton *, void (PagingControls::*)()> clicks[] = {
        {controls.first, &PagingControls::First},
        {controls.prior, &PagingControls::Prior},
        {controls.next, &PagingControls::Next},
        {controls.end, &PagingControls::Last},
        {controls.jump, &PagingControls::Jump}};
    for (const auto &[button, step] : clicks)
        QObject::connect(button, &QAbstractButton::clicked, window,
                         Guarded([this, step = step] { (this->*step)(); }));
    ListPager::InstallDigitFilter(m_jumpBox);
}

void PagingControls::move(void (*step)(Query &))
{
    // The show callback runs after every step, even when the step left the row where it was.
    step(m_list);
    m_show();
}

void PagingControls::First() { move(ListPager::First); }

void PagingControls::Prior() { move(ListPager::Prior); }

void PagingControls::Next() { move(ListPager::Next); }

void PagingControls::Last() { move(ListPager::Last); }

void PagingControls::Jump()
{
    // Jump redraws only on success; after a rejected number the message is shown and the card is
    // left as it was.
    if (ListPager::Jump(m_list, m_jumpBox, m_window)) m_show();
}
