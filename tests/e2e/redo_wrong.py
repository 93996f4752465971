#!/usr/bin/env python3
"""Redoes two wrong questions in the real trainer until one of them leaves the wrong-question book: from
我的错题 to 重做错题, a right and a wrong answer in the first round, two right answers in the second, and
我的错题 lists only the question that is still marked.

usage: redo_wrong.py TRAINER MAKE_FIXTURE_BANK WINDOW_LAYOUT SCREENSHOT_DIR
"""
import os
import sqlite3
import sys

import all_paths as ap
import real_window as rw

MY_WRONG = "驾校理论考试系统--我的错题"
REDO = "驾校理论考试系统--重做错题"


def marks(app_dir):
    with sqlite3.connect(os.path.join(app_dir, "Exam.db")) as db:
        return [row[0] for row in db.execute("SELECT subId FROM subject WHERE errorSign>0 ORDER BY subId")]


def main():
    trainer_path, fixture_maker, layout_tool, shot_dir = sys.argv[1:5]
    os.makedirs(shot_dir, exist_ok=True)
    with rw.scratch_screen("drivetest-redo-") as (display, root):
        app_dir = rw.trainer_folder(root, trainer_path, fixture_maker)
        # Two true/false questions of Subject 1 (answer "√") answered wrongly in an earlier exam.
        with sqlite3.connect(os.path.join(app_dir, "Exam.db")) as db:
            first, second = [row[0] for row in db.execute(
                "SELECT subId FROM subject WHERE examType=1 AND subType=1 AND answer='A' ORDER BY rowid LIMIT 2")]
            db.execute("UPDATE subject SET errorSign=1 WHERE subId IN (?, ?)", (first, second))
        t = ap.Trainer(display, app_dir, layout_tool, shot_dir)
        d = t.display

        rw.click_main_button(d, t.menu, "我的错题")
        my_wrong = rw.wait_for_window(d, MY_WRONG)
        t.click_named(my_wrong, "Todct", "btnRedo")
        redo = rw.wait_for_window(d, REDO)
        rw.wait_gone(d, MY_WRONG)

        # Round one: the first right, the second wrong.
        t.click_named(redo, "Tczct", "btnOptA")                  # √
        rw.settled(d, redo)
        t.click_named(redo, "Tczct", "btnNext")
        rw.settled(d, redo)
        t.click_named(redo, "Tczct", "btnOptB")                  # X
        rw.settled(d, redo)
        assert marks(app_dir) == [first, second], "one right answer takes nothing out of the book"
        t.shot(redo, "redo-wrong")

        # Round two: both right; the first has now been right twice in a row and leaves the book.
        t.click_named(redo, "Tczct", "btnAgain")
        rw.settled(d, redo)
        t.click_named(redo, "Tczct", "btnOptA")
        rw.wait_until(lambda: marks(app_dir) == [second], "the question right twice in a row did not leave the book")
        t.click_named(redo, "Tczct", "btnNext")
        rw.settled(d, redo)
        t.click_named(redo, "Tczct", "btnOptA")
        rw.settled(d, redo)
        assert marks(app_dir) == [second], "the question answered wrong once must stay until right twice"
        with sqlite3.connect(os.path.join(app_dir, "Learner.db")) as db:
            counts = db.execute("SELECT subId, rightStreak FROM wrong_book").fetchall()
            redone = db.execute("SELECT count(*) FROM answers WHERE source='redo'").fetchone()[0]
        assert counts == [(second, 1)], counts
        assert redone == 4, redone

        t.click_named(redo, "Tczct", "btnMain")
        rw.wait_gone(d, REDO)
        # 我的错题 opens again on the one question left.
        rw.click_main_button(d, t.menu, "我的错题")
        rw.wait_for_window(d, MY_WRONG)
        assert t.process.poll() is None
        t.process.terminate()
        t.process.wait(10)
        print("redone until one question left the book")


if __name__ == "__main__":
    main()
