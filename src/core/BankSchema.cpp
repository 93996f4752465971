#include "BankSchema.h"

QString BankSchema::createScript()
{
    // noteId is a plain INTEGER PRIMARY KEY (no AUTOINCREMENT): after "DELETE FROM notes" the next paper
    // is numbered from 1 again, which the exam window relies on. Answer columns have TEXT affinity so
    // that answer=da compares text with text.
    return QStringLiteral(R"(
CREATE TABLE subject (
  subId INTEGER PRIMARY KEY,
  sortid INTEGER NOT NULL,
  subType INTEGER NOT NULL,
  subTitle TEXT NOT NULL,
  info TEXT,
  OptA TEXT, OptB TEXT, OptC TEXT, OptD TEXT,
  answer TEXT NOT NULL,
  subpic TEXT,
  dhlj TEXT,
  subflash TEXT,
  examType INTEGER NOT NULL,
  errorSign INTEGER NOT NULL DEFAULT 0,
  sybz INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX subject_sort_type ON subject (sortid, subType);
CREATE INDEX subject_exam_error ON subject (examType, errorSign);
CREATE INDEX subject_error ON subject (errorSign);
CREATE INDEX subject_set ON subject (sybz);

CREATE TABLE sort (
  sortID INTEGER PRIMARY KEY,
  sortName TEXT NOT NULL
);

CREATE TABLE ratio (
  licId TEXT NOT NULL,
  examType INTEGER NOT NULL,
  sortID INTEGER NOT NULL,
  pdt INTEGER NOT NULL DEFAULT 0,
  xzt INTEGER NOT NULL DEFAULT 0,
  dxt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ratio_lic_exam ON ratio (licId, examType);

CREATE TABLE notes (
  noteId INTEGER PRIMARY KEY,
  subid INTEGER,
  sortid INTEGER,
  subtype INTEGER,
  subtitle TEXT,
  info TEXT,
  opta TEXT, optb TEXT, optc TEXT, optd TEXT,
  subpic TEXT,
  subflash TEXT,
  answer TEXT,
  dhlj TEXT,
  da TEXT
);

CREATE TABLE Exercise (
  subId INTEGER,
  answer TEXT,
  da TEXT,
  subType INTEGER,
  subTitle TEXT,
  optA TEXT, optB TEXT, optC TEXT, optD TEXT,
  subPic TEXT,
  info TEXT,
  dhlj TEXT
);
)");
}
