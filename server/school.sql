-- The driving school's server: one PostgreSQL database that every exam-room station writes its learners'
-- records to, so that a learner can go on at any station and the teachers see the whole room.
--
-- Load it once, as the database owner (a superuser or the role that owns the database), into an empty
-- database:   psql -v ON_ERROR_STOP=1 -d drivetest -f school.sql
-- Loading it again changes nothing that is there (every statement is "if not exists" or a grant).
--
-- Everything lives in the schema "school". Records are append-only: a station sends each record once,
-- under the id it was given when it was made (a UUID), with INSERT ... ON CONFLICT DO NOTHING, so a send
-- that is repeated after a broken connection never counts a record twice. Nothing a station sends is
-- ever changed or deleted by a station.
--
-- Roles (group roles without login; the school makes login roles in them, see README):
--   drivetest_station  what a station needs and nothing more:
--                      learners:                          SELECT, INSERT (the chooser's list, a new learner)
--                      answers, exams, exam_categories:   SELECT, INSERT (send records; read a learner's own
--                                                         records back to go on at another station)
--                      no UPDATE, DELETE or TRUNCATE anywhere; no access to teacher_password.
--   drivetest_teacher  reads everything (the teacher's view and its exports) and keeps the one row of
--                      teacher_password (SELECT, INSERT, UPDATE); writes no learner records.
-- Neither role owns a table, so neither can alter, drop or grant anything.

BEGIN;

DO $roles$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'drivetest_station') THEN
    CREATE ROLE drivetest_station NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'drivetest_teacher') THEN
    CREATE ROLE drivetest_teacher NOLOGIN;
  END IF;
END
$roles$;

CREATE SCHEMA IF NOT EXISTS school;
REVOKE ALL ON SCHEMA school FROM PUBLIC;
GRANT USAGE ON SCHEMA school TO drivetest_station, drivetest_teacher;
-- Nobody but the owner makes objects in the public schema either.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- A learner profile, made at whichever station the learner first chose "add".
CREATE TABLE IF NOT EXISTS school.learners (
  id uuid PRIMARY KEY,
  name text NOT NULL CHECK (length(btrim(name)) > 0),
  idNumber text,                         -- optional, as the learner typed it
  createdAt timestamptz NOT NULL,
  station text NOT NULL,                 -- the station that made it ("01")
  receivedAt timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS learners_by_name ON school.learners (name);

-- Every answer given, in practice or in an exam.
CREATE TABLE IF NOT EXISTS school.answers (
  id uuid PRIMARY KEY,
  learnerId uuid NOT NULL REFERENCES school.learners (id),
  at timestamptz NOT NULL,
  subId integer NOT NULL,                -- the question, stable across bank rebuilds
  sortId integer NOT NULL,               -- its category
  subject smallint NOT NULL,             -- 1 or 4
  licence text NOT NULL,                 -- 'C1', 'A2', 'A1' ('' when unknown)
  given text NOT NULL,                   -- 'A'/'B' for true/false, letters A-D
  correct boolean NOT NULL,
  source text NOT NULL,                  -- 'random' | 'set' | 'practice' | 'redo' | 'weak'
  examId uuid,                           -- the exam it was given in, NULL outside an exam
  station text NOT NULL,
  receivedAt timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS answers_by_learner ON school.answers (learnerId, at);
CREATE INDEX IF NOT EXISTS answers_by_question ON school.answers (learnerId, subId, at);
-- The teachers' list counts the answers given outside exams per learner and category (those of exams
-- through exam_categories): through this index, never the whole answers table.
CREATE INDEX IF NOT EXISTS answers_outside_exams ON school.answers (subject, learnerId, sortId) INCLUDE (correct)
  WHERE examId IS NULL;

-- Every mock exam that ended, by hand-in or when time ran out.
CREATE TABLE IF NOT EXISTS school.exams (
  id uuid PRIMARY KEY,
  learnerId uuid NOT NULL REFERENCES school.learners (id),
  endedAt timestamptz NOT NULL,
  kind smallint NOT NULL,                -- 1, 2: fixed set of Subject 1 / 4; 3, 4: random paper
  licence text NOT NULL,
  subject smallint NOT NULL,             -- 1 or 4
  setNo integer,                         -- the fixed set's number, NULL for a random paper
  score integer NOT NULL,
  passed boolean,                        -- NULL for a fixed set, which is not judged
  rightCount integer NOT NULL,
  wrongCount integer NOT NULL,
  unansweredCount integer NOT NULL,
  secondsUsed integer NOT NULL,
  endedBy text NOT NULL,                 -- 'hand-in' | 'time-out'
  station text NOT NULL,
  receivedAt timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS exams_by_learner ON school.exams (learnerId, endedAt);

-- An exam's right and wrong answers per category; sent in the same transaction as its exam.
CREATE TABLE IF NOT EXISTS school.exam_categories (
  examId uuid NOT NULL REFERENCES school.exams (id),
  sortId integer NOT NULL,
  rightCount integer NOT NULL,
  wrongCount integer NOT NULL,
  PRIMARY KEY (examId, sortId)
);

-- The teachers' password, only ever as a salted hash (its form is the teacher's program's), set at first
-- use. One row at most.
CREATE TABLE IF NOT EXISTS school.teacher_password (
  single boolean PRIMARY KEY DEFAULT true CHECK (single),
  hash text NOT NULL,
  setAt timestamptz NOT NULL DEFAULT now()
);

REVOKE ALL ON ALL TABLES IN SCHEMA school FROM PUBLIC;

GRANT SELECT, INSERT ON school.learners, school.answers, school.exams, school.exam_categories
  TO drivetest_station;

GRANT SELECT ON school.learners, school.answers, school.exams, school.exam_categories TO drivetest_teacher;
GRANT SELECT, INSERT, UPDATE ON school.teacher_password TO drivetest_teacher;

COMMIT;
