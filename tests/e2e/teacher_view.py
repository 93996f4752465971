#!/usr/bin/env python3
"""The teacher's view in the real trainer, by the keyboard: F9 on the main menu, the teacher password set at
first use (typed twice), the list of learners, a learner's own records opened with Enter, and a wrong
password at the next opening that opens nothing. The password must be kept only as a salted hash.

usage: teacher_view.py TRAINER MAKE_FIXTURE_BANK
"""
import contextlib
import os
import sqlite3
import sys

import real_window as rw

PASSWORD = "jiaolian8"


def learner_store(app_dir):
    return contextlib.closing(sqlite3.connect(os.path.join(app_dir, "Learner.db"), timeout=5))


def add_learners(app_dir):
    """Two profiles, one with a random paper, written while the trainer runs (as another station would).
    False while the store cannot be written yet."""
    try:
        with learner_store(app_dir) as db:
            db.execute("INSERT INTO learners (id, name, idNumber, createdAt) VALUES"
                       " ('e2e00000-0000-4000-8000-000000000001', '张三', NULL, '2026-12-01T08:00:00.000Z'),"
                       " ('e2e00000-0000-4000-8000-000000000002', '李四', NULL, '2026-12-01T08:00:00.000Z')")
            db.execute("INSERT INTO exams (id, endedAt, kind, licence, subject, setNo, score, passed, rightCount,"
                       " wrongCount, unansweredCount, secondsUsed, endedBy, learnerId) VALUES"
                       " ('e2e00000-0000-4000-8000-0000000000e1', '2026-12-02T08:00:00.000Z', 3, 'C1', 1, NULL, 93, 1,"
                       " 93, 7, 0, 1500, 'hand-in', 'e2e00000-0000-4000-8000-000000000002')")
            db.commit()
        return True
    except sqlite3.Error:
        return False


def type_into(display, window, text):
    rw.focus(display, window)
    rw.xdotool(display, "type", "--delay", "30", text)


def main():
    trainer_path, fixture_maker = sys.argv[1:3]
    with rw.scratch_screen("drivetest-teacher-") as (display, root):
        app_dir = rw.trainer_folder(root, trainer_path, fixture_maker)
        trainer = rw.start_trainer(display, app_dir, root)
        menu = rw.wait_for_window(display, rw.MAIN_TITLE)
        rw.wait_until(lambda: add_learners(app_dir), "the learner store could not be written")

        # First use: the password typed twice.
        rw.press(display, menu, "F9")
        gate = rw.wait_for_window(display, "教师密码")
        type_into(display, gate, PASSWORD)
        rw.xdotool(display, "key", "Tab")
        rw.xdotool(display, "type", "--delay", "30", PASSWORD)
        rw.xdotool(display, "key", "Return")
        told = rw.wait_for_window(display, "提示")
        rw.dismiss(display, told, "提示")
        view = rw.wait_for_window(display, "教师查看")
        rw.wait_gone(display, "教师密码")
        with learner_store(app_dir) as db:
            stored = db.execute("SELECT value FROM settings WHERE key='teacher.password'").fetchone()[0]
        assert stored.startswith("pbkdf2-sha256$600000$"), "not a slow salted hash: %r" % stored[:20]
        assert PASSWORD not in stored

        # The list has the focus, its first learner (by pinyin, 李四) chosen: Enter opens his records.
        rw.press(display, view, "Return")
        records = rw.wait_for_window(display, "学习记录 · 李四")
        rw.press(display, records, "Escape")
        rw.wait_gone(display, "学习记录 · 李四")
        rw.press(display, view, "Escape")
        rw.wait_gone(display, "教师查看")

        # A wrong password is said and opens nothing.
        rw.press(display, menu, "F9")
        gate = rw.wait_for_window(display, "教师密码")
        type_into(display, gate, "jiaolian9")
        rw.xdotool(display, "key", "Return")
        told = rw.wait_for_window(display, "提示")
        rw.dismiss(display, told, "提示")
        assert not rw.find_windows(display, "教师查看"), "a wrong password opened the teacher's view"
        rw.press(display, gate, "Escape")
        rw.wait_gone(display, "教师密码")
        assert not rw.find_windows(display, "教师查看")

        assert trainer.poll() is None, "the teacher's view must not end the program"
        trainer.terminate()
        trainer.wait(15)
        print("teacher's view passed")


if __name__ == "__main__":
    main()
