#pragma once

#include "core/Connection.h"

#include <QString>
#include <QTemporaryDir>

// A small question bank made by the tests in a temporary folder: a few categories of both subjects,
// ratio rows for the three licence groups, and questions with enciphered titles.
class FixtureBank
{
public:
    struct Question {
        int subId;
        int sortId;
        int subType;
        QString title;
        QString answer;
        int examType = 1;
        QString optA = {}, optB = {}, optC = {}, optD = {};
        QString info = {};
        QString subpic = {};
        QString dhlj = {};
        int sybz = 0;
        int errorSign = 0;
    };

    // Creates the folder and an empty bank (all five tables, no rows).
    FixtureBank();
    const QString &folder() const { return m_folderPath; }
    QString databasePath() const;
    bool isValid() const { return m_dir.isValid(); }

    // Fills the standard content used by most tests.
    void fillStandard();
    void addCategory(int sortId, const QString &name);
    void addRatio(const QString &licId, int examType, int sortId, int pdt, int xzt, int dxt);
    void addQuestion(const Question &question);
    void setErrorSign(int subId, int value);
    // Runs a statement directly on the file (for checks and unusual content).
    void execute(const QString &sql);
    // The value of the column named n in the first row: scalar("SELECT count(*) AS n FROM notes").
    qint64 scalar(const QString &sql);

private:
    QTemporaryDir m_dir;
    QString m_folderPath;
    Connection m_connection;
};
