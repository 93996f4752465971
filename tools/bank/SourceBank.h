#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// The question-bank sources as read from bank/ (see bank/FORMAT.md), before any rule is checked.
struct SourceQuestion {
    int id = 0;
    int subType = 0;
    QString title;
    QStringList options;
    QString answer;
    QString info;      // null when the source has none
    QString picture;   // file name in upload/; empty for none
    QString animation; // base name of the flash/ pages; empty for none
    int set = 0;       // 0: in no fixed set
    int line = 0;      // where the question starts in its file, 1-based
};

struct SourceCategory {
    int sortId = 0;
    QString name;
    int subject = 0;  // 1 or 4
    QString fileName; // e.g. "02-traffic-rules.json"
    std::vector<SourceQuestion> questions;
};

struct RatioRow {
    QString licId;
    int examType = 0; // 1: Subject 1, 3: Subject 4
    int sortId = 0;
    int pdt = 0;
    int xzt = 0;
    int dxt = 0;
    int line = 0;
};

struct SourceBank {
    std::vector<SourceCategory> categories;
    std::vector<RatioRow> ratio;
    // Category ids (by file name) of category files that could not be read at all.
    QSet<int> unreadableCategories;
};
