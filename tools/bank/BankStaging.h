#pragma once

#include <QString>
#include <QTemporaryDir>

// A new bank is written into a hidden staging folder beside the old one and swapped in whole: Exam.db,
// upload/ and flash/ change together, and only once every file of the new bank has been written. Until
// then, and on any failure, the old bank is left exactly as it was.
class BankStaging
{
  public:
    // Removes what a killed earlier build left in outputFolder. Only call it while holding the bank's
    // lock, when no other build can be at work there.
    static void RemoveLeftovers(const QString &outputFolder);

    explicit BankStaging(const QString &outputFolder);
    // A staging folder that was not swapped in is removed, with everything in it.
    ~BankStaging() = default;

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    // Where a file of the new bank is written: "Exam.db", "upload/NAME", "flash/NAME".
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // A message about a staged file, naming the file as it will be in the output folder.
    QString asInOutput(QString message) const;

    // Puts the new bank in the old one's place. False with a reason when a step fails, after every step
    // already taken has been undone.
    bool swapIn(QString &error);

  private:
    QString m_output;
    QTemporaryDir m_dir;
};
