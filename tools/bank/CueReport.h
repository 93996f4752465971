#pragma once

#include "SourceBank.h"
#include "StoredBank.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// The answer-cue report: figures that let a learner who knows no rules guess the key from the shape of
// a question, with a limit for each. Shares are in percent.

struct CueQuestion {
    int id = 0;
    int sortId = 0;
    int subject = 0; // 1 or 4; 0 when neither the examType nor the category tells
    int subType = 0;
    QString title;
    QStringList options;
    QString answer;
    bool hasPicture = false;
    QString examAnimationText; // what the animation's exam page shows; empty without one
};

struct CueLimits {
    double longestPerSubject = 35;   // key is the unique longest option, share of a subject's singles
    double longestPerCategory = 45;  // the same in a category ...
    int longestCategoryMinimum = 20; // ... with at least this many singles
    double absoluteWordOneWay = 75;  // true (or false) share of the true/false stems holding a word ...
    int absoluteWordMinimum = 20;    // ... with at least this many stems
    double pictureStemNamesKey = 5;  // picture questions whose stem holds the key's text, per subject
    double animationShowsKey = 0;    // animation questions whose exam page shows the key's text, per subject
    QStringList absoluteWords{"只要", "一律", "必须", "可以", "任何", "都",   "不得", "只能", "无论",
                              "应当", "禁止", "严禁", "所有", "一定", "绝对", "完全", "只有", "全部"};
};

struct CueReport {
    QString text;       // for people, one figure per line
    int aboveLimit = 0; // figures above their limits
};

// Reads "--strict", "--ids" and the limit options ("--longest-subject=35" or "--longest-subject 35");
// unknown or malformed options are reported in error.
struct CueOptions {
    CueLimits limits;
    bool strict = false;  // figures above a limit make the command fail
    bool listIds = false; // the ids behind each figure above its limit
};
bool ParseCueOptions(const QStringList &arguments, CueOptions &options, QStringList &operands,
                     QString &error);
// The options for the usage text.
QString CueOptionsUsage();

// Animation pages are read from the sources folder (flash/NAME.html, its exam page) or from the flash/
// folder beside the bank. Titles that do not decipher are left out (the check reports them).
std::vector<CueQuestion> CueQuestionsOf(const SourceBank &bank, const QString &sourcesFolder);
std::vector<CueQuestion> CueQuestionsOf(const StoredBank &bank);

CueReport MakeCueReport(const std::vector<CueQuestion> &questions, const QMap<int, QString> &categoryNames,
                        const CueOptions &options);
