/*
 * Helpers for tests of the bank tool. RunTool calls RunBankTool in-process and returns the exit
 * code together with everything written to its two streams. TinySources writes a small source tree
 * into a temporary folder: two question categories, ratio rows, two SVG pictures and an animation
 * page. Tests then change it with write, remove and replaceOnce. FileBytes reads a whole file.
 */
#include "BankToolFixtures.h"

#include "BankTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

ToolRun RunTool(const QStringList &arguments)
{
    ToolRun run;
    // The streams write into run.out and run.err, but they buffer. The flushes below are needed,
    // or the returned strings could miss the end of the output.
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = RunBankTool(arguments, out, err);
    out.flush();
    err.flush();
    return run;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so it compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace
{

// Line numbers matter to the tests: "answer" of question 1001 is on line 10, the second ratio row on line 4.
const char *const CategoryOne = R"({
  "sortID": 1,
  "sortName": "通行规定",
  "subject": 1,
  "questions": [
    {
      "id": 1001,
      "type": "judge",
      "title": "机动车通过没有信号灯的路口应当减速慢行。",
      "answer": "A",
      "info": "让行规则。",
      "picture": "p-small.png"
    },
    {
      "id": 1002,
      "type": "single",
      "title": "图中标志表示什么？",
      "options": ["禁止通行", "停车让行", "减速让行", "会车让行"],
      "answer": "B",
      "info": "八角形红底白字为停车让行。",
      "set": 1
    }
  ]
}
)";

// Subject 4 category: a multiple-choice question with an animation, a true/false question with set
// 11 and no info, and a single-choice question with a JPEG picture.
const char *const CategoryEleven = R"({
  "sortID": 11,
  "sortName": "案例分析",
  "subject": 4,
  "questions": [
    {
      "id": 11001,
      "type": "multi",
      "title": "高速公路上发生故障后，下列做法正确的是？",
      "options": ["开启危险报警闪光灯", "在车后放置警告标志", "乘车人留在车内", "迅速转移到护栏外"],
      "answer": "ABD",
      "info": "人员应转移到安全地带。",
      "animation": "a-demo"
    },
    {
      "id": 11002,
      "type": "judge",
      "title": "雾天行驶应当开启雾灯和危险报警闪光灯。",
      "answer": "A",
      "set": 11
    },
    {
      "id": 11003,
      "type": "single",
      "title": "看到这个信号时应当怎样做？",
      "options": ["加速通过", "停车等待", "鸣喇叭催促", "倒车"],
      "answer": "B",
      "info": "红灯停。",
      "picture": "p-photo.jpg"
    }
  ]
}
)";

const char *const Ratio = R"({
  "rows": [
    {"licId": "C1", "examType": 1, "sortID": 1, "pdt": 1, "xzt": 1, "dxt": 0},
    {"licId": "C1", "examType": 3, "sortID": 11, "pdt": 1, "xzt": 1, "dxt": 1}
  ]
}
)";

// The corners of the 160 x 100 canvas lie outside the circle, so they stay transparent in the PNG.
const char *const SmallPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100">
  <circle cx="80" cy="50" r="40" fill="#c00"/>
</svg>
)";

// The same 1.6 aspect ratio as the small picture, twice as large, with the corners outside the
// circle.
const char *const PhotoPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="200">
  <circle cx="160" cy="100" r="80" fill="#060"/>
  <text x="130" y="110" font-family="Noto Sans CJK SC" font-size="30" fill="#fff">红灯</text>
</svg>
)";

} // namespace

const char *const DemoAnimation = R"(<!DOCTYPE html>
<title>demo</title>
<p>scene</p>
<!-- card-only --><p>caption one</p><!-- /card-only --><!-- exam-only --><p>neutral</p><!-- /exam-only -->
<p>more scene</p><!-- card-only -->
<p>caption two</p>
<!-- /card-only -->
</html>
)";

// The questions name p-small.png and p-photo.jpg, but only SVG sources are written. The build
// tests expect the tool to produce those formats from them.
TinySources::TinySources()
{
    write(QStringLiteral("ratio.json"), Ratio);
    write(QStringLiteral("questions/01-rules.json"), CategoryOne);
    write(QStringLiteral("questions/11-cases.json"), CategoryEleven);
    write(QStringLiteral("pictures/p-small.svg"), SmallPicture);
    write(QStringLiteral("pictures/p-photo.svg"), PhotoPicture);
    write(QStringLiteral("flash/a-demo.html"), DemoAnimation);
}

QString TinySources::path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

void TinySources::write(const QString &relative, const QByteArray &content)
{
    // Creates the parent folders first: for example, questions for questions/01-rules.json.
    QDir(m_dir.path()).mkpath(QFileInfo(relative).path());
    QFile file(path(relative));
    // Truncate keeps a shorter rewrite from leaving an old tail. A file that cannot be opened is
    // left as it was, and nothing is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

void TinySources::remove(const QString &relative) { QFile::remove(path(relative)); }

QByteArray TinySources::read(const QString &relative) const { return FileBytes(path(relative)); }

bool TinySources::replaceOnce(const QString &relative, const QByteArray &from, const QByteArray &to)
{
    QByteArray content = read(relative);
    const qsizetype at = content.indexOf(from);
    if (at < 0) return false;
    // Only the first match changes. For example, the text "answer": "A", in 01-rules.json matches
    // question 1001 and never question 1002.
    content.replace(at, from.size(), to);
    write(relative, content);
    return true;
}
