#!/usr/bin/env python3
"""The learner's records in the real trainer: the progress window on a new history says what to do first;
after a real exam and the review of its wrong questions the window lists that exam. Windows are found by title through xdotool, their contents read through the accessibility bus.

usage: progress_window.py TRAINER MAKE_FIXTURE_BANK
"""
import datetime
import os
import re
import subprocess
import sys

import real_window as rw

PROGRESS_TITLE = "学习记录"
REVIEW_TITLE = "模拟考试--查看本次错题"


def ask(address, destination, path, method, *arguments):
    """The first value a D-Bus method answers on the bus at address, as text; None while nobody answers."""
    reply = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--reply-timeout=1000",
                            "--dest=" + destination, path, method, *arguments], capture_output=True, text=True)
    values = re.findall(r'^\s+(?:string|boolean) "?(.*?)"?$', reply.stdout, re.MULTILINE)
    return values[0] if reply.returncode == 0 and values else None


def has_owner(address, name):
    return ask(address, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
               "string:" + name) == "true"


class AccessibilityBus:
    """A private session bus with the accessibility bus on it, so that the trainer's controls can be read."""

    def __init__(self, display):
        self.processes = []
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, text=True, env=display.env())
        self.processes.append(daemon)
        self.address = daemon.stdout.readline().strip()
        env = self.env(display)
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"], env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # Asked whether a name is owned, the bus answers itself: asking the launcher directly before it
        # owns its name would make the bus start another one.
        rw.wait_until(lambda: has_owner(self.address, "org.a11y.Bus"), "the accessibility bus did not start")
        a11y_address = rw.wait_until(
            lambda: ask(self.address, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
            "the accessibility bus has no address")
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"], env=env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        rw.wait_until(lambda: has_owner(a11y_address, "org.a11y.atspi.Registry"),
                      "the accessibility registry did not start")

    def env(self, display):
        env = display.env()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        env.pop("AT_SPI_BUS_ADDRESS", None)   # Qt never registers when it is set
        return env

    def close(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def showing(pyatspi, app, role):
    """The showing objects of a role anywhere in the application."""
    found = []

    def walk(node, depth=0):
        if node is None or depth > 40:
            return
        try:
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                return
            if node.getRoleName() == role:
                found.append(node)
            for i in range(node.childCount):
                walk(node.getChildAtIndex(i), depth + 1)
        except Exception:
            return

    for i in range(app.childCount):
        walk(app.getChildAtIndex(i))
    return found


def showing_names(pyatspi, app, role):
    """Names of the showing objects of a role anywhere in the application."""
    return [node.name for node in showing(pyatspi, app, role)]


def find_objects(pyatspi, app, role, name):
    return [node for node in showing(pyatspi, app, role) if node.name == name]


def find_app(pyatspi, pid):
    def joined():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return [app]  # in a list: an application without children counts as false
            except Exception:
                pass
        return None
    return rw.wait_until(joined, "the trainer never joined the accessibility bus")[0]


def open_progress(display, menu):
    rw.press(display, menu, "F2")
    return rw.wait_for_window(display, PROGRESS_TITLE)


def review_wrong_questions(pyatspi, app, display):
    """Opens the paper's wrong and unanswered questions from the result and returns to the result."""
    button = rw.wait_until(lambda: find_objects(pyatspi, app, "push button", "查看本次错题"),
                      "the result offers no 查看本次错题")
    button[0].queryAction().doAction(0)
    review = rw.wait_for_window(display, REVIEW_TITLE)
    rw.wait_until(lambda: [n for n in showing_names(pyatspi, app, "label") if "答案" in n],
             "the review shows no answers")
    back = rw.wait_until(lambda: find_objects(pyatspi, app, "push button", "返回成绩"), "the review has no 返回成绩")
    back[0].queryAction().doAction(0)
    rw.wait_gone(display, REVIEW_TITLE)
    return review


def main():
    trainer_path, fixture_maker = sys.argv[1:3]
    with rw.scratch_screen("drivetest-progress-") as (display, root):
        bus = AccessibilityBus(display)
        os.environ["DISPLAY"] = display.name
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi  # binds to the bus named by the environment, so only now

        trainer = None
        try:
            app_dir = rw.trainer_folder(root, trainer_path, fixture_maker)
            env = bus.env(display)
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            trainer = subprocess.Popen([os.path.join(app_dir, "drivetest")], cwd=root, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            menu = rw.wait_for_window(display, rw.MAIN_TITLE)
            app = find_app(pyatspi, trainer.pid)

            # A new learner: the window says what to do first and lists nothing.
            window = open_progress(display, menu)
            labels = rw.wait_until(
                lambda: [n for n in showing_names(pyatspi, app, "label") if "还没有学习记录" in n],
                "the empty progress window does not say what to do first")
            assert "顺序练习" in labels[0] and "模拟考试" in labels[0], labels[0]
            rw.dismiss(display, window, PROGRESS_TITLE, "Escape")

            # A real exam, handed in with its first question answered.
            rw.click_main_button(display, menu, "模拟考试")
            chooser = rw.wait_for_window(display, "选择车型")
            rw.click_in(display, chooser, 176 + 65, 170 + 21)           # 科目四理论
            start = rw.wait_for_window(display, "科目四理论")
            rw.click_in(display, start, 640 + 70, 420 + 26)              # 确定
            box = rw.wait_for_window(display, "提示")                     # the small bank makes a short paper
            rw.dismiss(display, box, "提示")
            exam = rw.wait_for_window(display, "理论模拟考试")
            rw.click_in(display, exam, 480 + 26, 292 + 18)               # the first question's first button
            rw.click_in(display, exam, 729 + 130, 552 + 28)              # 交 卷
            confirm = rw.wait_for_window(display, "交卷确认")
            rw.dismiss(display, confirm, "交卷确认", "KP_0")
            result = rw.wait_for_window(display, "理论模拟考试系统-测试成绩")
            rw.wait_gone(display, "理论模拟考试")
            review_wrong_questions(pyatspi, app, display)
            rw.dismiss(display, result, "理论模拟考试系统-测试成绩")

            # The exam is the new row of the Subject 4 records.
            window = open_progress(display, menu)
            radio = rw.wait_until(lambda: find_objects(pyatspi, app, "radio button", "科目四"),
                                  "no subject choice in the progress window")
            radio[0].queryAction().doAction(0)
            today = datetime.date.today().isoformat()
            cells = rw.wait_until(
                lambda: [n for n in showing_names(pyatspi, app, "table cell") if n.startswith(today)],
                "the exam just sat is not listed")
            assert len(cells) == 1, cells
            names = showing_names(pyatspi, app, "table cell")
            assert "随机试卷" in names, names
            readiness = [n for n in showing_names(pyatspi, app, "label") if n.startswith("最近 1 次模拟考试")]
            assert readiness and "再考 4 次" in readiness[0], showing_names(pyatspi, app, "label")
            rw.dismiss(display, window, PROGRESS_TITLE, "Escape")
            rw.exit_through_menu(display, trainer, menu)
            trainer = None
            print("progress window run passed")
        finally:
            if trainer is not None:
                trainer.kill()
            bus.close()


if __name__ == "__main__":
    main()
