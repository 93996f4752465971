#pragma once

#include <QAbstractButton>
#include <QKeySequence>

// The star on a question shown outside a running exam: a click, Space while it has the focus, or Ctrl+D
// anywhere in its window bookmarks the question (收藏) or removes the bookmark. The state lives in the
// learner's store; every star on screen follows a change made by any of them. Without a store (the
// history could not be opened at start-up) the star stays hidden.
class BookmarkStar : public QAbstractButton
{
    Q_OBJECT

  public:
    explicit BookmarkStar(QWidget *parent = nullptr);

    static QKeySequence Key() { return QKeySequence(Qt::CTRL | Qt::Key_D); }
    // The words for each state, which are also the accessible name.
    static QString AddText() { return QStringLiteral("收藏"); }
    static QString RemoveText() { return QStringLiteral("取消收藏"); }

    // The question on display; 0 for none, which hides the star. Reads its state from the store.
    void showQuestion(int subId);
    int subId() const { return m_subId; }
    bool bookmarked() const { return m_bookmarked; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // Writes the other state; the star changes only once the store has it.
    void toggleBookmark();
    void setBookmarked(bool bookmarked);

    int m_subId = 0;
    bool m_bookmarked = false;
};

// Tells every star that a question's bookmark changed.
class BookmarkSignals : public QObject
{
    Q_OBJECT

  public:
    static BookmarkSignals &Instance();

  signals:
    void changed(int subId, bool bookmarked);
};
