#pragma once

#include "SourceBank.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// A built question bank as read back from an Exam.db file, for checking.
struct StoredQuestion {
    int subId = 0;
    int sortId = 0;
    int subType = 0;
    QString storedTitle; // enciphered
    QStringList options; // OptA-OptD, empty text for NULL
    QString answer;
    QString subpic;
    QString dhlj;
    int examType = 0;
    int set = 0;
};

struct StoredBank {
    QString folder;                        // where Exam.db lies, with upload/ and flash/ beside it
    QMap<int, QString> categories;         // sortID -> sortName
    std::vector<RatioRow> ratio;           // line stays 0
    std::vector<StoredQuestion> questions; // by subId
};

// Reads every table the check needs; false with a reason when the file is not such a bank.
bool ReadStoredBank(const QString &databasePath, StoredBank &bank, QString &error);

// The title as text when it deciphers with the build key to valid UTF-8; a null text otherwise.
QString DecipheredTitle(const QString &stored);
