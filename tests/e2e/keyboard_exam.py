#!/usr/bin/env python3
"""Sits a whole Subject 1 random paper in the real trainer with the keyboard alone: from the main menu
through the licence chooser and the start screen, 100 questions answered and moved through by keys,
hand-in by F12 and the keypad, and the result closed with Enter. The exam must be kept in the learner's
history with every answer right.

usage: keyboard_exam.py TRAINER MAKE_FIXTURE_BANK
"""
import os
import sqlite3
import sys

import real_window as rw

# The answer keys the exam window shows: true/false 1 (√) or 2 (X), choices by their letter.
JUDGE_KEYS = {"A": "1", "B": "2"}


def keys_for_paper(bank):
    with sqlite3.connect(bank) as db:
        rows = db.execute("SELECT subType, answer FROM notes WHERE subid<>5000 ORDER BY noteId").fetchall()
    keys = []
    for number, (sub_type, answer) in enumerate(rows, start=1):
        keys.append(JUDGE_KEYS[answer] if sub_type == 1 else answer.lower())
        if number < len(rows):
            keys.append("Next")  # Page Down
    return keys, len(rows)


def main():
    trainer_path, fixture_maker = sys.argv[1:3]
    with rw.scratch_screen("drivetest-keys-") as (display, root):
        app_dir = rw.trainer_folder(root, trainer_path, fixture_maker, "--full")
        trainer = rw.start_trainer(display, app_dir, root)
        menu = rw.wait_for_window(display, rw.MAIN_TITLE)

        # The focus starts on the first picture button; the second is 模拟考试.
        rw.press(display, menu, "Tab")
        rw.press(display, menu, "Return")
        chooser = rw.wait_for_window(display, "选择车型")
        rw.press(display, chooser, "1")  # 科目一理论
        start = rw.wait_for_window(display, "科目一理论")
        rw.press(display, start, "Return")  # 确定
        exam = rw.wait_for_window(display, "理论模拟考试")

        keys, count = keys_for_paper(os.path.join(app_dir, "Exam.db"))
        assert count == 100, "a Subject 1 paper has 100 questions, not %d" % count
        rw.focus(display, exam)
        rw.xdotool(display, "key", "--delay", "40", *keys)
        with sqlite3.connect(os.path.join(app_dir, "Exam.db")) as db:
            rw.wait_until(lambda: db.execute("SELECT count(*) FROM notes WHERE da<>'' AND da=answer").fetchone()[0]
                       == 100, "not every answer given by key was stored")

        rw.press(display, exam, "F12")
        confirm = rw.wait_for_window(display, "交卷确认")
        rw.dismiss(display, confirm, "交卷确认", "KP_0")
        result = rw.wait_for_window(display, "理论模拟考试系统-测试成绩")
        rw.wait_gone(display, "理论模拟考试")
        with sqlite3.connect(os.path.join(app_dir, "Learner.db")) as history:
            rw.wait_until(lambda: history.execute("SELECT count(*) FROM exams WHERE score=100 AND passed=1")
                       .fetchone()[0] == 1, "the exam sat by keys is not in the history with 100 points")
        rw.dismiss(display, result, "理论模拟考试系统-测试成绩")  # Enter closes the result
        assert trainer.poll() is None, "the exam must not end the program"
        trainer.terminate()
        trainer.wait(15)
        print("keyboard-only exam passed")


if __name__ == "__main__":
    main()
