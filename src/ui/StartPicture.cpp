#include "StartPicture.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// The file: this header, then the rows of pixels as the window's backing store held them.
struct Header {
    char magic[8];
    char key[32]; // SHA-256 of the window's description
    qint32 width, height, bytesPerLine, format;
};
constexpr char Magic[8] = {'D', 'T', 'S', 'T', 'A', 'R', 'T', '1'};

QSize pixelSize(const QWidget *window)
{
    return (QSizeF(window->size()) * window->devicePixelRatioF()).toSize();
}

// Everything that decides how the window looks at its first frame, as far as the program can tell: the
// build, the screen's scale, and each control's class, place, state and words. Not the focus: the window
// is activated only after this; the picture shows the focus as the settled menu had it.
QByteArray keyOf(const QWidget *window)
{
    QByteArray description;
    QDataStream out(&description, QIODevice::WriteOnly);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    out << program.size() << program.lastModified().toMSecsSinceEpoch() << QByteArray(qVersion())
        << QGuiApplication::platformName() << window->devicePixelRatioF();
    QList<const QWidget *> widgets{window};
    for (const QWidget *child : window->findChildren<QWidget *>()) widgets.append(child);
    for (const QWidget *w : widgets) {
        const QPalette &palette = w->palette();
        out << QByteArray(w->metaObject()->className()) << w->objectName() << w->geometry()
            << w->isVisibleTo(window) << w->isEnabled() << w->property("text") << w->accessibleName()
            << w->accessibleDescription() << w->styleSheet() << w->font().key()
            << palette.color(QPalette::Window).rgba() << palette.color(QPalette::WindowText).rgba()
            << palette.color(QPalette::ButtonText).rgba();
    }
    return QCryptographicHash::hash(description, QCryptographicHash::Sha256);
}

// The kept picture, read in place from the file.
class KeptPicture
{
  public:
    bool open(const QByteArray &key, QSize pixels, qreal ratio)
    {
        m_file.setFileName(StartPicture::FilePath());
        Header header{};
        if (!m_file.open(QIODevice::ReadOnly) ||
            m_file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header))
            return false;
        const auto format = QImage::Format(header.format);
        const bool fits =
            std::memcmp(header.magic, Magic, sizeof Magic) == 0 &&
            key.size() == qsizetype(sizeof header.key) &&
            std::memcmp(header.key, key.constData(), sizeof header.key) == 0 &&
            QSize(header.width, header.height) == pixels &&
            (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) &&
            header.bytesPerLine >= header.width * 4 && header.bytesPerLine % 4 == 0 &&
            m_file.size() == qint64(sizeof header) + qint64(header.bytesPerLine) * header.height;
        if (!fits) return false;
        const uchar *bits = m_file.map(sizeof header, qint64(header.bytesPerLine) * header.height);
        if (!bits) return false;
        m_image = QImage(bits, header.width, header.height, header.bytesPerLine, format);
        m_image.setDevicePixelRatio(ratio);
        return true;
    }
    const QImage &image() const { return m_image; }

  private:
    QFile m_file; // unmapped when it goes, after the image that reads from it
    QImage m_image;
};

// Lies over the whole window for its first frame, and goes once that frame has been handed to the screen.
class Cover : public QWidget
{
  public:
    Cover(QWidget *window, std::unique_ptr<KeptPicture> picture)
        : QWidget(window), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("startCover"));
        setAttribute(Qt::WA_OpaquePaintEvent); // nothing under it is drawn while it is there
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        window->installEventFilter(this);
        show();
        raise();
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(0, 0, m_picture->image());
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) deleteLater(); // the picture no longer fits
        return false;
    }

  private:
    std::unique_ptr<KeptPicture> m_picture;
};

bool hovered(const QWidget *window)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QAbstractButton *b) { return b->underMouse(); });
}

void keep(QWidget *window, const QByteArray &key)
{
    // A control under the mouse is drawn lit, which the next start would not show.
    if (keyOf(window) != key || hovered(window) || !window->backingStore() ||
        !window->backingStore()->handle())
        return;
    const QSize pixels = pixelSize(window);
    QImage image = window->backingStore()->handle()->toImage(); // the screen's own pixels, not a copy
    if (image.width() < pixels.width() || image.height() < pixels.height()) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);

    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    std::memcpy(header.key, key.constData(), sizeof header.key);
    header.width = pixels.width();
    header.height = pixels.height();
    header.bytesPerLine = pixels.width() * 4;
    header.format = image.format();
    // A cache: a picture that cannot be written only means drawing live at the next start.
    QDir().mkpath(QFileInfo(StartPicture::FilePath()).absolutePath());
    QSaveFile file(StartPicture::FilePath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(reinterpret_cast<const char *>(&header), sizeof header);
    for (int y = 0; y < pixels.height(); ++y)
        file.write(reinterpret_cast<const char *>(image.constScanLine(y)), header.bytesPerLine);
    file.commit();
}

// Keeps the window as it looks once its first frames are drawn: the focus, for one, is drawn in a frame
// after the first.
class SettledWindowKeeper : public QObject
{
  public:
    SettledWindowKeeper(QWidget *window, QByteArray key)
        : QObject(window), m_window(window), m_key(std::move(key))
    {
        window->windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            m_window->windowHandle()->removeEventFilter(this);
            QTimer::singleShot(SettledMs, this, [this] {
                keep(m_window, m_key);
                deleteLater();
            });
        }
        return false;
    }

  private:
    static constexpr int SettledMs = 500;
    QWidget *m_window;
    QByteArray m_key;
};

} // namespace

QString StartPicture::FilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("start-picture"));
}

bool StartPicture::Cover(QWidget *window)
{
    const QByteArray key = keyOf(window);
    auto picture = std::make_unique<KeptPicture>();
    if (picture->open(key, pixelSize(window), window->devicePixelRatioF())) {
        new ::Cover(window, std::move(picture));
        return true;
    }
    if (window->windowHandle()) new SettledWindowKeeper(window, key);
    return false;
}
