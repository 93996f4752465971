#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What one run of drivetest-bank printed and returned.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};
ToolRun RunTool(const QStringList &arguments);

// The page of the animation a-demo: a scene with two card-only captions, one of them with a neutral
// caption for the exam page.
extern const char *const DemoAnimation;

// A tiny but complete source tree in a temporary folder: category 1 (Subject 1) and 11 (Subject 4),
// ratio rows for both, two pictures (p-small.png from a 160 x 100 SVG, p-photo.jpg from a 320 x 200 SVG,
// both transparent at the corners) and one animation (a-demo, drawn once as DemoAnimation).
class TinySources
{
  public:
    TinySources();
    QString folder() const { return m_dir.path(); }
    QString path(const QString &relative) const;

    void write(const QString &relative, const QByteArray &content);
    void remove(const QString &relative);
    QByteArray read(const QString &relative) const;
    // Replaces the first occurrence; returns false when the text is not in the file.
    bool replaceOnce(const QString &relative, const QByteArray &from, const QByteArray &to);

  private:
    QTemporaryDir m_dir;
};

QByteArray FileBytes(const QString &path);
