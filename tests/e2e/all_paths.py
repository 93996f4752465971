#!/usr/bin/env python3
"""Walks every path of the main menu to its end in the real trainer, in a real X server, with real
clicks and keys: a fixed set and a Subject 4 random exam to their results, a practice run to its review,
browsing with a type filter, the error-prone list with a question starred, my bookmarks, a weak-spot
run, my wrong questions with clearing, and the learner's records. Saves a screenshot of every window on the way.

usage: all_paths.py TRAINER MAKE_FIXTURE_BANK WINDOW_LAYOUT SCREENSHOT_DIR [BANK_DIR]
                    [--screen WIDTHxHEIGHT --scale FACTOR]

Without BANK_DIR the trainer runs on a small fixture bank; with it, on a copy of that folder's Exam.db,
upload/ and flash/ (the bundled bank, for the README's screenshots). With --screen and --scale the X
screen has that size and the trainer that desktop scale, and every window must lie wholly on the screen.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

import real_window as rw


class Trainer:
    def __init__(self, display, app_dir, layout_tool, shot_dir):
        self.display = display
        self.app_dir = app_dir
        self.layout_tool = layout_tool
        self.shot_dir = shot_dir
        self.layouts = {}
        self.process = rw.start_trainer(display, app_dir, tempfile.gettempdir())
        self.menu = rw.wait_for_window(display, rw.MAIN_TITLE)

    def layout(self, kind):
        """objectName -> (x, y, w, h) of a window class, as laid out on this bank."""
        if kind not in self.layouts:
            out = subprocess.run([self.layout_tool, self.app_dir, kind], capture_output=True, text=True,
                                 check=True).stdout
            self.layouts[kind] = {p[0]: tuple(map(int, p[1:])) for p in (l.split() for l in out.splitlines())}
        return self.layouts[kind]

    def click_named(self, window, kind, name, near_left=False):
        """Clicks the middle of a named control; near_left for a radio button wider than its words, which
        answers only a click on its circle or its words."""
        x, y, w, h = self.layout(kind)[name]
        rw.click_in(self.display, window, x + (min(w // 2, 30) if near_left else w // 2), y + h // 2)

    def shot(self, window, name):
        rw.settled(self.display, window)
        left, top = rw.geometry(self.display, window)
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.display.env(),
                             capture_output=True, text=True).stdout
        size = dict(l.split("=", 1) for l in out.splitlines() if "=" in l)
        crop = "%sx%s+%d+%d" % (size["WIDTH"], size["HEIGHT"], left, top)
        subprocess.run(["import", "-window", "root", "-crop", crop, os.path.join(self.shot_dir, name + ".png")],
                       env=self.display.env(), check=False)

    def wrong_letter(self, sql):
        """A wrong answer for the question the statement selects: (subType, answer)."""
        with sqlite3.connect(os.path.join(self.app_dir, "Exam.db")) as db:
            sub_type, answer = db.execute(sql).fetchone()
        if int(sub_type) == 1:
            return "B" if answer == "A" else "A"
        return next(letter for letter in "ABCD" if letter != answer)

    def answer_box(self, expected_title="提示", key="Return"):
        box = rw.wait_for_window(self.display, expected_title)
        rw.dismiss(self.display, box, expected_title, key)


def fixed_set(t):
    d = t.display
    rw.click_main_button(d, t.menu, "理论学习")
    chooser = rw.wait_for_window(d, "选择车型")
    t.shot(chooser, "chooser")
    rw.press(d, chooser, "Return")                            # Enter: Subject 1
    sets = rw.wait_for_window(d, "科目一理论")
    t.shot(sets, "fixed-sets")
    rw.click_in(d, sets, 650 + 73, 100 + 28)                  # 第一套
    exam = rw.wait_for_window(d, "理论模拟考试")
    rw.click_in(d, exam, 729 + 130, 552 + 28)                 # 交 卷
    confirm = rw.wait_for_window(d, "交卷确认")
    t.shot(confirm, "hand-in")
    rw.dismiss(d, confirm, "交卷确认", "KP_0")
    result = rw.wait_for_window(d, "理论模拟考试系统-测试成绩")
    t.shot(result, "result-study")
    rw.dismiss(d, result, "理论模拟考试系统-测试成绩")


def random_exam(t):
    d = t.display
    rw.click_main_button(d, t.menu, "模拟考试")
    chooser = rw.wait_for_window(d, "选择车型")
    rw.click_in(d, chooser, 176 + 65, 158 + 21)               # 科目四理论
    start = rw.wait_for_window(d, "科目四理论")
    t.shot(start, "exam-start")
    rw.click_in(d, start, 640 + 70, 420 + 26)                  # 确定
    exam = rw.wait_for_window(d, "理论模拟考试")
    rw.settled(d, exam)
    wrong = t.wrong_letter("SELECT subtype, answer FROM notes WHERE noteId=1")
    rw.click_in(d, exam, 480 + 58 * "ABCD".index(wrong) + 26, 292 + 18)   # a wrong answer to question 1
    rw.click_in(d, exam, 865 + 62, 496 + 21)                   # 下一题
    prompt = rw.wait_for_window(d, "答错题提示")
    t.shot(prompt, "wrong-answer-prompt")
    # "继续考试" opens from the fifth second: clicked until it does.
    rw.until_closed(d, prompt, "答错题提示", lambda: rw.click_in(d, prompt, 572 + 75, 500 + 24), "继续考试",
                    tries=30, wait=0.4)
    answer_a_few_right(t, exam)
    t.shot(exam, "exam")                                       # the sheet with answers, one of them wrong
    enlarge_a_picture(t, exam)
    rw.click_in(d, exam, 729 + 130, 552 + 28)                 # 交 卷
    confirm = rw.wait_for_window(d, "交卷确认")
    rw.dismiss(d, confirm, "交卷确认", "KP_0")
    result = rw.wait_for_window(d, "理论模拟考试系统-测试成绩")
    t.shot(result, "result")
    rw.click_in(d, result, 140 + 95, 512 + 23)                 # 查看本次错题
    review = rw.wait_for_window(d, "模拟考试--查看本次错题")
    t.shot(review, "result-review")
    rw.dismiss(d, review, "模拟考试--查看本次错题", "Escape")
    rw.click_in(d, result, 369 + 95, 512 + 23)                 # 查看答题卡
    sheet = rw.wait_for_window(d, "模拟考试--查看答题卡")
    t.shot(sheet, "result-sheet")
    rw.dismiss(d, sheet, "模拟考试--查看答题卡")
    rw.dismiss(d, result, "理论模拟考试系统-测试成绩")


def sheet_cell(n):
    """Centre of question n's cell on the 50-question sheet, in design coordinates."""
    return 730 + 1 + (n - 1) % 7 * 36 + 18, 20 + 1 + (n - 1) // 7 * 43 + 21


def answer_a_few_right(t, exam):
    """Answers a few true/false and single-choice questions after the first rightly, each picked on the sheet."""
    d = t.display
    with sqlite3.connect(os.path.join(t.app_dir, "Exam.db")) as db:
        rows = db.execute("SELECT noteId, answer FROM notes WHERE noteId BETWEEN 2 AND 20 AND subtype IN (1, 2)"
                          " ORDER BY noteId LIMIT 6").fetchall()
    for n, answer in rows:
        rw.click_in(d, exam, *sheet_cell(n))
        rw.click_in(d, exam, 480 + 58 * "ABCD".index(answer) + 26, 292 + 18)
    if rows:
        rw.click_in(d, exam, *sheet_cell(rows[-1][0] + 1))      # leaving the last one writes its answer
        rw.settled(d, exam)


def enlarge_a_picture(t, exam):
    """Shows a question of the paper that has a picture and opens its enlarge window (when the paper has one)."""
    d = t.display
    with sqlite3.connect(os.path.join(t.app_dir, "Exam.db")) as db:
        row = db.execute("SELECT min(noteId) FROM notes WHERE subpic IS NOT NULL AND trim(subpic) NOT IN ('', 'NULL')"
                         " AND noteId > 2").fetchone()
    if not row or row[0] is None:
        return
    rw.click_in(d, exam, *sheet_cell(row[0]))
    rw.settled(d, exam)
    rw.click_in(d, exam, 220 + 20 + 230, 346 + 28 + 125)      # the picture
    window = rw.wait_for_window(d, "试题图片或动画放大窗口")
    t.shot(window, "enlarge")
    rw.click_in(d, window, 646 + 65, 456 + 20)                 # 关闭本窗口
    rw.wait_gone(d, "试题图片或动画放大窗口")


def practice(t):
    d = t.display
    rw.click_main_button(d, t.menu, "顺序练习")
    chooser = rw.wait_for_window(d, "顺序练习")
    # The category with the longest name, so that the summary shows how a long name wraps.
    with sqlite3.connect(os.path.join(t.app_dir, "Exam.db")) as db:
        rows = db.execute("SELECT r.examType, s.sortID, s.sortName FROM sort s JOIN ratio r ON s.sortID=r.sortID"
                          " WHERE r.licId='C1' AND r.examType IN (1, 3) AND r.pdt+r.xzt+r.dxt>0"
                          " ORDER BY r.examType, s.sortID").fetchall()
    exam_type, sort_id, _ = max(rows, key=lambda row: len(row[2]))
    listed = [row[1] for row in rows if row[0] == exam_type]
    if exam_type == 3:
        t.click_named(chooser, "Tsxlx", "rdbKm3")
        rw.settled(d, chooser)
    item = "rgpItem%d" % listed.index(sort_id)
    if item in t.layout("Tsxlx"):
        t.click_named(chooser, "Tsxlx", item, near_left=True)
    else:
        sort_id = listed[0]
    t.shot(chooser, "practice-chooser")
    t.click_named(chooser, "Tsxlx", "btnBrow")
    window = rw.wait_for_window(d, "驾校理论考试系统--顺序练习")
    wrong = t.wrong_letter("SELECT subType, answer FROM subject WHERE sortid=%d ORDER BY rowid LIMIT 1" % sort_id)
    t.click_named(window, "Tsxlxst", "btnOpt" + wrong)         # a wrong answer to the first question
    t.shot(window, "practice")
    t.click_named(window, "Tsxlxst", "chkFeedback")            # 答题后显示正误: the answer is judged
    t.shot(window, "practice-feedback")
    t.click_named(window, "Tsxlxst", "chkFeedback")
    t.click_named(window, "Tsxlxst", "BitBtn1")                # 结束练习
    t.answer_box()                                            # 你要结束练习吗? Yes
    summary = rw.wait_for_window(d, "顺序练习总结")
    t.shot(summary, "practice-summary")
    t.click_named(summary, "TLxzj", "btnCkct")                 # 查看错题
    review = rw.wait_for_window(d, "顺序练习--查看错题")
    t.shot(review, "practice-review")
    t.click_named(review, "TSxlxCkct", "btnReturn")
    rw.wait_gone(d, "顺序练习--查看错题")


def browse(t):
    d = t.display
    rw.click_main_button(d, t.menu, "浏览题库")
    chooser = rw.wait_for_window(d, "驾校理论考试系统--试题浏览")
    t.shot(chooser, "browse-chooser")
    t.click_named(chooser, "Tlltk", "btnBrow")
    window = rw.wait_for_window(d, "驾校理论考试系统--试题浏览", other_than=chooser)
    t.click_named(window, "Tlltkst", "rbnXzt")                 # single-choice questions only
    t.click_named(window, "Tlltkst", "btnNext")
    t.shot(window, "browse")
    t.click_named(window, "Tlltkst", "BitBtn6")                # 主页面
    rw.wait_gone(d, "驾校理论考试系统--试题浏览")


def resume_and_search(t):
    """Browsing a category again offers to go on where it was left; the browse chooser searches the bank."""
    d = t.display
    rw.click_main_button(d, t.menu, "浏览题库")
    chooser = rw.wait_for_window(d, "驾校理论考试系统--试题浏览")
    t.click_named(chooser, "Tlltk", "btnBrow")
    window = rw.wait_for_window(d, "驾校理论考试系统--试题浏览", other_than=chooser)
    t.click_named(window, "Tlltkst", "btnNext")
    t.click_named(window, "Tlltkst", "btnNext")
    t.click_named(window, "Tlltkst", "btnMain")                # 其他分类
    chooser = rw.wait_for_window(d, "驾校理论考试系统--试题浏览", other_than=window)
    t.click_named(chooser, "Tlltk", "btnBrow")                 # the same category: 从第 3 题继续
    window = rw.wait_for_window(d, "驾校理论考试系统--试题浏览", other_than=chooser)
    t.shot(window, "browse-resume")
    t.click_named(window, "Tlltkst", "BitBtn6")                # 主页面
    rw.wait_gone(d, "驾校理论考试系统--试题浏览")

    rw.click_main_button(d, t.menu, "浏览题库")
    chooser = rw.wait_for_window(d, "驾校理论考试系统--试题浏览")
    t.click_named(chooser, "Tlltk", "txtSearch")
    rw.xdotool(d, "type", "50")
    t.click_named(chooser, "Tlltk", "btnSearch")
    search = rw.wait_for_window(d, "驾校理论考试系统--搜索试题")
    t.shot(search, "search")
    t.click_named(search, "Tcxst", "btnMain")
    rw.wait_gone(d, "驾校理论考试系统--搜索试题")


def redo_wrong(t):
    """重做错题 from my wrong questions: one answer judged at once, its count shown."""
    d = t.display
    rw.click_main_button(d, t.menu, "我的错题")
    window = rw.wait_for_window(d, "驾校理论考试系统--我的错题")
    t.click_named(window, "Todct", "btnRedo")
    redo = rw.wait_for_window(d, "驾校理论考试系统--重做错题")
    t.click_named(redo, "Tczct", "btnOptA")
    t.shot(redo, "redo-wrong")
    t.click_named(redo, "Tczct", "btnMain")
    rw.wait_gone(d, "驾校理论考试系统--重做错题")


def error_prone(t):
    """The ranking by mark, a question starred there, and the learner's own misses of Subject 4."""
    d = t.display
    rw.click_main_button(d, t.menu, "易错试题")
    window = rw.wait_for_window(d, "驾校理论考试系统--易错试题")
    t.shot(window, "error-prone")
    t.click_named(window, "Tycst", "btnStar")                  # 收藏 the first question
    t.click_named(window, "Tycst", "rdbKm3")
    t.click_named(window, "Tycst", "chkMine")                  # 只看我做错过的: the exam's and the practice's misses
    t.shot(window, "error-prone-mine")
    t.click_named(window, "Tycst", "btnMain")
    rw.wait_gone(d, "驾校理论考试系统--易错试题")


def my_wrong(t):
    d = t.display
    rw.click_main_button(d, t.menu, "我的错题")
    window = rw.wait_for_window(d, "驾校理论考试系统--我的错题")
    t.shot(window, "my-wrong")
    t.click_named(window, "Todct", "BitBtn1")                  # 清除错题标志
    t.answer_box(key="y")                                     # 你确定要清除所有错题标志吗? Yes (No is the default)
    t.answer_box()                                            # 己经没有做错的试题…
    rw.wait_gone(d, "驾校理论考试系统--我的错题")
    rw.click_main_button(d, t.menu, "我的错题")
    t.answer_box()                                            # 您还没有模拟考试的错题！
    assert not rw.find_windows(d, "驾校理论考试系统--我的错题"), "no marks are left, so the window must not open"


def bookmarks_and_weak_spots(t):
    """我的收藏 (F4) with the question starred above, and a weak-spot run (F5) with one answer judged."""
    d = t.display
    rw.press(d, t.menu, "F4")
    window = rw.wait_for_window(d, "驾校理论考试系统--我的收藏")
    t.shot(window, "my-bookmarks")
    t.click_named(window, "Twdsc", "btnMain")
    rw.wait_gone(d, "驾校理论考试系统--我的收藏")
    rw.press(d, t.menu, "F5")
    window = rw.wait_for_window(d, "驾校理论考试系统--专项练习")
    t.click_named(window, "Tzxlx", "btnOptA")
    t.shot(window, "weak-spots")
    t.click_named(window, "Tzxlx", "btnMain")
    rw.wait_gone(d, "驾校理论考试系统--专项练习")


def progress(t):
    d = t.display
    rw.press(d, t.menu, "F2")                                 # 学习记录, after the exams and the practice above
    window = rw.wait_for_window(d, "学习记录")
    t.shot(window, "progress")
    rw.dismiss(d, window, "学习记录", "Escape")


def check_every_window_on_screen(display):
    """From now on every window the walk waits for must lie wholly on the screen."""
    wait = rw.wait_for_window

    def wait_and_check(display_, title, timeout=20, other_than=None):
        window = wait(display_, title, timeout, other_than)
        # Where the window manager put it, once it stays there.
        placed = [None]

        def still():
            now = rw.frame(display_, window)
            same = now == placed[0]
            placed[0] = now
            return same
        rw.wait_until(still, "%s kept moving" % title, 5)
        x, y, w, h = placed[0]
        sw, sh = display_.size
        assert x >= 0 and y >= 0 and x + w <= sw and y + h <= sh, \
            "%s at %d,%d %dx%d is not inside the %dx%d screen" % (title, x, y, w, h, sw, sh)
        return window

    rw.wait_for_window = wait_and_check


def main():
    args = sys.argv[1:]
    screen, scale = (1280, 1024), None
    if "--screen" in args:
        i = args.index("--screen")
        screen = tuple(int(v) for v in args[i + 1].split("x"))
        del args[i:i + 2]
    if "--scale" in args:
        i = args.index("--scale")
        scale = float(args[i + 1])
        del args[i:i + 2]
    trainer_path, fixture_maker, layout_tool, shot_dir = args[0:4]
    bank_dir = args[4] if len(args) > 4 else None
    os.makedirs(shot_dir, exist_ok=True)
    with rw.scratch_screen("drivetest-paths-", screen, scale) as (display, root):
        check_every_window_on_screen(display)
        app_dir = rw.trainer_folder(root, trainer_path)
        if bank_dir:
            shutil.copy(os.path.join(bank_dir, "Exam.db"), app_dir)
            for media in ("upload", "flash"):
                shutil.copytree(os.path.join(bank_dir, media), os.path.join(app_dir, media))
        else:
            subprocess.run([fixture_maker, app_dir, "--full"], check=True)
        t = Trainer(display, app_dir, layout_tool, shot_dir)
        t.shot(t.menu, "main-menu")
        for path in (fixed_set, random_exam, practice, browse, resume_and_search, error_prone,
                     bookmarks_and_weak_spots, redo_wrong, my_wrong, progress):
            path(t)
            assert t.process.poll() is None, "%s ended the program" % path.__name__
        rw.exit_through_menu(display, t.process, t.menu)
        print("every main-menu path walked to its end")


if __name__ == "__main__":
    main()
