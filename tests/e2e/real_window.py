#!/usr/bin/env python3
"""Starts the real trainer in a real X server (Xvfb) and works it with real input events, as a learner would.

usage: real_window.py TRAINER MAKE_FIXTURE_BANK SCREENSHOT_DIR
"""
import contextlib
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

MAIN_TITLE = "机动车驾驶人理论考试模拟系统"
BUTTON_X = 12 + 125          # centre of the left button column
BUTTON_Y0 = 100 + 33         # centre of the first button
BUTTON_STEP = 66
BUTTONS = ["理论学习", "模拟考试", "浏览题库", "顺序练习", "我的错题", "易错试题", "驾考理论训练", "退出系统"]


# The width each window is designed at, by title: a window scaled to fit a small screen is clicked at its
# design positions times its scale.
DESIGN_WIDTHS = {
    MAIN_TITLE: 1000, "选择车型": 457, "科目一理论": 1000, "科目四理论": 1000, "理论模拟考试": 1000,
    "交卷确认": 701, "理论模拟考试系统-测试成绩": 699, "答错题提示": 746, "试题图片或动画放大窗口": 796,
    "顺序练习": 1000, "驾校理论考试系统--顺序练习": 1000, "顺序练习总结": 404, "顺序练习--查看错题": 793,
    "驾校理论考试系统--试题浏览": 1000, "驾校理论考试系统--易错试题": 1000, "驾校理论考试系统--我的错题": 1000,
    "驾校理论考试系统--重做错题": 1000, "驾校理论考试系统--搜索试题": 1000, "驾校理论考试系统--我的收藏": 1000,
    "驾校理论考试系统--专项练习": 1000,
}


class Display:
    """A private X server with one screen of size (width, height); scale is the desktop scale the programs
    started on it get (QT_SCALE_FACTOR). The server does not reset when its last client goes: a trainer
    started just after one ended would otherwise find no server to connect to."""

    def __init__(self, size=(1280, 1024), scale=None):
        self.size = size
        self.scale = scale
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % size, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        return env

    def close(self):
        self.server.terminate()
        self.server.wait(10)


@contextlib.contextmanager
def scratch_screen(prefix, size=(1280, 1024), scale=None):
    """A private X server and a scratch folder, as (display, root); both go when the block ends."""
    display = Display(size, scale)
    root = tempfile.mkdtemp(prefix=prefix)
    try:
        yield display, root
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)


def trainer_folder(root, trainer_path, fixture_maker=None, *fixture_args, name="app"):
    """A new folder root/name with the trainer and its plugins in it and, when fixture_maker is given, the
    fixture bank it makes (with fixture_args) beside the trainer."""
    app_dir = os.path.join(root, name)
    os.makedirs(app_dir)
    install_trainer(trainer_path, app_dir)
    if fixture_maker:
        subprocess.run([fixture_maker, app_dir, *fixture_args], check=True)
    return app_dir


def xdotool(display, *args, check=True):
    result = subprocess.run(["xdotool", *args], env=display.env(), capture_output=True, text=True)
    if check and result.returncode != 0:
        raise RuntimeError("xdotool %s failed: %s" % (" ".join(args), result.stderr))
    return result.stdout.strip()


def find_windows(display, title):
    out = xdotool(display, "search", "--onlyvisible", "--name", "^%s$" % title, check=False)
    return [w for w in out.split() if w]


def wait_until(condition, what, timeout=20):
    """Polls condition until it holds and returns its value; raises AssertionError(what) after timeout."""
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError(what)
        time.sleep(0.05)


def wait_for_window(display, title, timeout=20, other_than=None):
    """The newest visible window named title (and not the window other_than, which may share its title)."""
    def found():
        windows = [w for w in find_windows(display, title) if w != other_than]
        return windows[-1] if windows else None
    try:
        return wait_until(found, "", timeout)
    except AssertionError:
        shown = [xdotool(display, "getwindowname", w, check=False)
                 for w in xdotool(display, "search", "--onlyvisible", "--name", ".", check=False).split()]
        raise AssertionError("no window named %r appeared; showing: %s" % (title, shown)) from None


def wait_gone(display, title, timeout=10):
    wait_until(lambda: not find_windows(display, title), "window %r did not close" % title, timeout)


def grab(display, window):
    """The pixels of a window as the screen shows them."""
    x, y, w, h = frame(display, window)
    return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                           "rgb:-"], env=display.env(), capture_output=True).stdout


def settled(display, window, timeout=5):
    """Waits until the window shows what it was last asked to: two grabs in a row are the same."""
    previous = [None]

    def same_twice():
        current = grab(display, window)
        same = current == previous[0]
        previous[0] = current
        return same
    try:
        wait_until(same_twice, "", timeout)
    except AssertionError:
        pass  # a window that never stops moving (a clock, an animation) is as settled as it gets


def frame(display, window):
    """X, Y, WIDTH, HEIGHT of a window on the screen."""
    out = xdotool(display, "getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def geometry(display, window):
    return frame(display, window)[:2]


def scale_of(display, window):
    """Screen pixels per design pixel of a window."""
    title = xdotool(display, "getwindowname", window)
    return frame(display, window)[2] / DESIGN_WIDTHS[title]


def click_main_button(display, window, words):
    index = BUTTONS.index(words)
    click_in(display, window, BUTTON_X, BUTTON_Y0 + index * BUTTON_STEP)


def focus(display, window):
    xdotool(display, "windowfocus", "--sync", window, check=False)
    try:
        wait_until(lambda: xdotool(display, "getwindowfocus", check=False) == window, "", 2)
    except AssertionError:
        pass  # the key goes to whichever window has the focus; dismiss() tries again


def press(display, window, key):
    focus(display, window)
    xdotool(display, "key", key)


def until_closed(display, window, title, act, what, tries=3, wait=4):
    """Does act until that window (named title) has gone; a key or click can be lost while the focus moves.
    Only this window counts: another box of the same title may open right after it."""
    for _ in range(tries):
        if window not in find_windows(display, title):
            return
        act()
        try:
            return wait_until(lambda: window not in find_windows(display, title), "", wait)
        except AssertionError:
            continue
    raise AssertionError("window %r did not close on %s" % (title, what))


def dismiss(display, window, title, key="Return", tries=3):
    until_closed(display, window, title, lambda: press(display, window, key), key, tries)


def install_trainer(trainer_path, app_dir):
    """The trainer and the plugins it loads from its own folder."""
    shutil.copy(trainer_path, app_dir)
    folder = os.path.dirname(trainer_path)
    for name in os.listdir(folder):
        if name.startswith("libdrivetest_") and name.endswith(".so"):
            shutil.copy(os.path.join(folder, name), app_dir)


def start_trainer(display, app_dir, work_dir):
    # Started from another working directory: the trainer must still find the bank beside itself.
    return subprocess.Popen([os.path.join(app_dir, "drivetest")], cwd=work_dir, env=display.env(),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


def exit_through_menu(display, trainer, window):
    click_main_button(display, window, "退出系统")
    box = wait_for_window(display, "提示")
    dismiss(display, box, "提示", "y")       # No is the default answer: Y says yes
    code = trainer.wait(15)
    assert code == 0, "trainer ended with %d" % code


def click_in(display, window, x, y):
    """Clicks at (x, y) of the window's design, wherever and however large the window is shown."""
    left, top = geometry(display, window)
    scale = scale_of(display, window)
    xdotool(display, "mousemove", str(left + round(x * scale)), str(top + round(y * scale)), "click", "1")


SHOT_DIR = None


def screenshot(display, window, width, height, name):
    settled(display, window)
    x, y = geometry(display, window)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                    os.path.join(SHOT_DIR, name)], env=display.env(), check=False)


def recorded(app_dir, sql):
    with contextlib.closing(sqlite3.connect(os.path.join(app_dir, "Learner.db"))) as history:
        return history.execute(sql).fetchone()[0]


def sit_short_exam(display, menu):
    """A Subject 4 random paper on the small bank: told it is short, answer, hand in by keypad, read the result."""
    click_main_button(display, menu, "模拟考试")
    chooser = wait_for_window(display, "选择车型")
    click_in(display, chooser, 176 + 65, 158 + 21)          # 科目四理论
    start = wait_for_window(display, "科目四理论")
    click_in(display, start, 640 + 70, 420 + 26)             # 确定
    box = wait_for_window(display, "提示")                    # the paper is shorter than 50 questions
    dismiss(display, box, "提示")
    exam = wait_for_window(display, "理论模拟考试")
    click_in(display, exam, 480 + 26, 292 + 18)              # answer the first question with its first button
    click_in(display, exam, 865 + 62, 496 + 21)              # 下一题
    click_in(display, exam, 729 + 130, 552 + 28)             # 交 卷
    confirm = wait_for_window(display, "交卷确认")
    dismiss(display, confirm, "交卷确认", "KP_0")             # keypad 0 hands in
    result = wait_for_window(display, "理论模拟考试系统-测试成绩")
    wait_gone(display, "理论模拟考试")
    click_in(display, result, 140 + 95, 512 + 23)            # 查看本次错题
    review = wait_for_window(display, "模拟考试--查看本次错题")
    screenshot(display, review, 793, 561, "exam-review.png")
    dismiss(display, review, "模拟考试--查看本次错题", "Escape")
    click_in(display, result, 369 + 95, 512 + 23)            # 查看答题卡
    sheet = wait_for_window(display, "模拟考试--查看答题卡")
    screenshot(display, sheet, 699, 580, "exam-sheet.png")
    dismiss(display, sheet, "模拟考试--查看答题卡")
    screenshot(display, result, 699, 580, "exam-result.png")
    dismiss(display, result, "理论模拟考试系统-测试成绩")     # Enter closes the result


def main():
    global SHOT_DIR
    trainer_path, fixture_maker, shot_dir = sys.argv[1:4]
    os.makedirs(shot_dir, exist_ok=True)
    SHOT_DIR = shot_dir
    with scratch_screen("drivetest-e2e-") as (display, root):
        work_dir = os.path.join(root, "elsewhere")
        os.makedirs(work_dir)

        # A bank without marks: the gate says so, the chooser closes on the keypad, exit asks first.
        app_dir = trainer_folder(root, trainer_path, fixture_maker)
        trainer = start_trainer(display, app_dir, work_dir)
        window = wait_for_window(display, MAIN_TITLE)
        settled(display, window)
        subprocess.run(["import", "-window", "root", "-crop", "1000x680+140+172",
                        os.path.join(shot_dir, "main-menu.png")], env=display.env(), check=False)

        click_main_button(display, window, "我的错题")
        box = wait_for_window(display, "提示")
        dismiss(display, box, "提示")

        # A double click on a picture button opens one chooser, not two.
        index = BUTTONS.index("模拟考试")
        click_in(display, window, BUTTON_X, BUTTON_Y0 + index * BUTTON_STEP)
        wait_for_window(display, "选择车型")
        for chooser in find_windows(display, "选择车型"):
            dismiss(display, chooser, "选择车型", "Escape")
        left, top = geometry(display, window)
        xdotool(display, "mousemove", str(left + BUTTON_X), str(top + BUTTON_Y0 + index * BUTTON_STEP),
                "click", "--repeat", "2", "--delay", "80", "1")
        double_clicked = time.time()
        chooser = wait_for_window(display, "选择车型")
        settled(display, chooser)
        subprocess.run(["import", "-window", "root", "-crop", "1000x680+140+172",
                        os.path.join(shot_dir, "chooser.png")], env=display.env(), check=False)
        # The trainer reads the key that closes this chooser after both clicks: a second chooser would be
        # showing by the time this one has gone.
        dismiss(display, chooser, "选择车型", "KP_Decimal")
        assert not find_windows(display, "选择车型"), "a double click opened two choosers"
        # Within the double-click time (400 ms) the next press on that button would count as a third click.
        time.sleep(max(0.0, double_clicked + 0.5 - time.time()))
        assert trainer.poll() is None, "closing the chooser must not end the program"

        sit_short_exam(display, window)
        assert trainer.poll() is None, "the exam must not end the program"

        exit_through_menu(display, trainer, window)
        assert not os.path.exists(os.path.join(work_dir, "Exam.db"))
        # The learner's history beside the bank kept the exam once, with the one answer given.
        assert recorded(app_dir, "SELECT count(*) FROM exams WHERE endedBy = 'hand-in'") == 1
        assert recorded(app_dir, "SELECT count(*) FROM answers WHERE examId IS NOT NULL") == 1

        # No bank beside the trainer: one message with the path, no file left behind, the menu still works.
        bare_dir = trainer_folder(root, trainer_path, name="bare")
        trainer = start_trainer(display, bare_dir, work_dir)
        box = wait_for_window(display, "错误")
        dismiss(display, box, "错误")
        window = wait_for_window(display, MAIN_TITLE)
        assert not os.path.exists(os.path.join(bare_dir, "Exam.db")), "an empty Exam.db was created"
        exit_through_menu(display, trainer, window)
        assert not os.path.exists(os.path.join(bare_dir, "Exam.db")), "an empty Exam.db was created"
        print("real-window run passed")


if __name__ == "__main__":
    main()
