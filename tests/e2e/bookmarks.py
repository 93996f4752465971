#!/usr/bin/env python3
"""Stars questions while browsing in the real trainer and finds them in 我的收藏: one by a click on the
star, one by Ctrl+D; 我的收藏 (F4 in the main menu) lists the newest first, and 取消收藏 takes them off
one after the other.

usage: bookmarks.py TRAINER MAKE_FIXTURE_BANK WINDOW_LAYOUT SCREENSHOT_DIR
"""
import contextlib
import os
import sqlite3
import sys

import all_paths as ap
import real_window as rw

BROWSE = "驾校理论考试系统--试题浏览"
BOOKMARKS = "驾校理论考试系统--我的收藏"


def bookmarked(app_dir):
    path = os.path.join(app_dir, "Learner.db")
    if not os.path.exists(path):
        return []
    with contextlib.closing(sqlite3.connect(path)) as db:
        return [row[0] for row in db.execute("SELECT subId FROM bookmarks ORDER BY at")]


def main():
    trainer_path, fixture_maker, layout_tool, shot_dir = sys.argv[1:5]
    os.makedirs(shot_dir, exist_ok=True)
    with rw.scratch_screen("drivetest-bookmarks-") as (display, root):
        app_dir = rw.trainer_folder(root, trainer_path, fixture_maker)
        t = ap.Trainer(display, app_dir, layout_tool, shot_dir)
        d = t.display

        rw.click_main_button(d, t.menu, "浏览题库")
        chooser = rw.wait_for_window(d, BROWSE)                  # the chooser has the browse window's title
        t.click_named(chooser, "Tlltk", "btnBrow")
        browse = rw.wait_for_window(d, BROWSE, other_than=chooser)
        with sqlite3.connect(os.path.join(app_dir, "Exam.db")) as db:
            first, second = [row[0] for row in db.execute(
                "SELECT subId FROM subject WHERE sortid=(SELECT min(sortid) FROM subject) ORDER BY rowid"
                " LIMIT 2 OFFSET 1")]
        t.click_named(browse, "Tlltkst", "btnNext")              # question 2
        rw.settled(d, browse)
        t.click_named(browse, "Tlltkst", "btnStar")
        rw.wait_until(lambda: bookmarked(app_dir) == [first], "a click on the star did not bookmark question 2")
        t.shot(browse, "browse-bookmarked")
        t.click_named(browse, "Tlltkst", "btnNext")              # question 3
        rw.settled(d, browse)
        rw.press(d, browse, "ctrl+d")
        rw.wait_until(lambda: bookmarked(app_dir) == [first, second], "Ctrl+D did not bookmark question 3")
        t.click_named(browse, "Tlltkst", "BitBtn6")              # 主页面
        rw.wait_gone(d, BROWSE)

        rw.press(d, t.menu, "F4")
        window = rw.wait_for_window(d, BOOKMARKS)
        t.shot(window, "my-bookmarks")
        # The newest bookmark is shown first: 取消收藏 takes question 3 off, then question 2.
        t.click_named(window, "Twdsc", "btnRemove")
        rw.wait_until(lambda: bookmarked(app_dir) == [first], "取消收藏 did not remove the newest bookmark")
        t.click_named(window, "Twdsc", "btnRemove")
        rw.wait_until(lambda: bookmarked(app_dir) == [], "取消收藏 did not remove the last bookmark")
        t.click_named(window, "Twdsc", "btnMain")
        rw.wait_gone(d, BOOKMARKS)
        assert t.process.poll() is None
        rw.exit_through_menu(display, t.process, t.menu)
        print("starred two questions while browsing and found them in 我的收藏")


if __name__ == "__main__":
    main()
