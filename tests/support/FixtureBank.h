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

    // A single-choice question on the no-entry sign whose picture is upload/no-entry.png.
    static Question NoEntrySignQuestion(int subId, int sortId);

    // Creates the folder and an empty bank (all five tables, no rows).
    FixtureBank();
    const QString &folder() const { return m_folderPath; }
    QString databasePath() const;
    bool isValid() const { return m_dir.isValid(); }

    // Fills the standard content used by most tests.
    void fillStandard();
    // Content for full-size papers: for every group, Subject 1 draws 40 true/false and 60 single-choice
    // questions from category 21 (which holds exactly those), Subject 4 draws 20/20/10 from category 31.
    // Set 1 is category 21 and set 11 (Subject 4 set 1) category 31, both in subId order. True/false
    // answers are A, single-choice C, multiple-choice ABD.
    void fillFullPapers();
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
