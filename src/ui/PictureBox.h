#pragma once

#include <QImage>
#include <QWidget>

// A question picture in a fixed box. Each host chooses how the box draws with stretching on and with
// stretching off; the media step only switches stretching. The picture never leaves the box.
class PictureBox : public QWidget
{
    Q_OBJECT

  public:
    enum class Drawing {
        Fill,            // scaled to the box, aspect ratio ignored
        NaturalCentred,  // natural size, centred, cut off where larger than the box
        NaturalTopLeft,  // natural size from the top-left corner, cut off likewise
        Fit,             // largest size that fits the box with its aspect ratio, up or down; centred
        NaturalOrShrink, // natural size, or scaled down like Fit when larger than the box; centred
    };

    explicit PictureBox(QWidget *parent = nullptr);

    void setDrawing(Drawing whenStretched, Drawing whenNatural);
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    Drawing drawing() const { return m_stretch ? m_whenStretched : m_whenNatural; }

    void setImage(const QImage &image, const QString &path);
    // Empties the box (and its note).
    void clear();
    // Words drawn in an empty box, such as why its picture is missing.
    void setNote(const QString &note);
    const QString &note() const { return m_note; }
    const QImage &image() const { return m_image; }
    // The file the picture came from; empty when the box is empty.
    const QString &fileName() const { return m_fileName; }

    // Where the picture lands in widget coordinates (may reach beyond the box; drawing is clipped).
    QRect drawnRect() const;

  signals:
    // Only a visible box can be clicked: a question without a picture hides it.
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QImage m_image;
    QString m_fileName;
    QString m_note;
    Drawing m_whenStretched = Drawing::Fill;
    Drawing m_whenNatural = Drawing::NaturalTopLeft;
    bool m_stretch = false;
    bool m_pressed = false;
    // The picture scaled for the last drawn size: smooth scaling once, not on every paint.
    mutable QImage m_scaled;
};
