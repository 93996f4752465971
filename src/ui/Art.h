#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

// The pictures of the trainer, drawn by the program itself so that they stay crisp at any scale.
namespace Art
{

QFont CjkFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// How a label looks beyond its place and size; the defaults are a plain left-aligned line.
struct LabelLook {
    const char *colour = nullptr; // a style-sheet colour such as "red" or "#0d47a1"
    QFont::Weight weight = QFont::Normal;
    Qt::Alignment alignment = {};
    // Question texts from the bank: wrapped, top-left, and shown as stored, never read as markup.
    bool bankText = false;
};

// A label placed at where (parent coordinates) in the CJK font, with its object name. Its accessible
// name is its current text.
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, QRect where, int pixelSize,
                  const LabelLook &look = {});

// A push button or radio button placed at where in the CJK font at 16 pixels, with its object name. Its
// accessible name is its current words.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, QRect where);
QRadioButton *MakeRadio(QWidget *parent, const char *name, const QString &text, QRect where);

enum class Glyph { Book, Stopwatch, Library, Checklist, WrongBook, Warning, Globe, Power };

// A button that is a picture: a coloured plate with a symbol and its words. The words are the
// button's text and so its accessible name; the subtitle is its accessible description. A double
// click counts as one click.
class PictureButton : public QAbstractButton
{
    Q_OBJECT

  public:
    PictureButton(const QString &words, Glyph glyph, QColor accent, QWidget *parent = nullptr);
    void setSubtitle(const QString &subtitle);
    QSize sizeHint() const override { return {250, 66}; }

  protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  private:
    Glyph m_glyph;
    QColor m_accent;
    QString m_subtitle;
};

// The banner across the top of the main menu.
class Banner : public QWidget
{
    Q_OBJECT

  public:
    Banner(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    QString m_title;
    QString m_subtitle;
};

// The decorative road scene on the right of the main menu.
class RoadScene : public QWidget
{
    Q_OBJECT

  public:
    explicit RoadScene(QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *) override;
};

// The background picture of a full-size window: a soft sky-to-paper gradient, a heading band and a road
// running into the distance along the bottom.
class Backdrop : public QWidget
{
    Q_OBJECT

  public:
    Backdrop(const QString &heading, QWidget *parent = nullptr);
    void setHeading(const QString &heading);

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    QString m_heading;
};

void DrawGlyph(QPainter &painter, Glyph glyph, const QRectF &box, const QColor &color);

} // namespace Art
