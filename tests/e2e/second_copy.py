#!/usr/bin/env python3
"""Two real trainers on one bank, the bank tool under a running trainer, a trainer and a build killed halfway:
nothing a learner did is lost and nothing is left behind.

usage: second_copy.py TRAINER MAKE_FIXTURE_BANK BANK_TOOL BANK_SOURCES
"""
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window  # noqa: E402
from real_window import (MAIN_TITLE, dismiss, exit_through_menu, find_windows,  # noqa: E402
                         sit_short_exam, start_trainer, wait_for_window)


def bank_state(app_dir):
    """Every file of the bank (Exam.db, upload/, flash/) with a digest of its content."""
    state = {}
    for name in ["Exam.db", "upload", "flash"]:
        path = os.path.join(app_dir, name)
        paths = [path] if os.path.isfile(path) else [
            os.path.join(folder, f) for folder, _, files in os.walk(path) for f in files]
        for file in paths:
            with open(file, "rb") as f:
                state[os.path.relpath(file, app_dir)] = hashlib.sha256(f.read()).hexdigest()
    return state


def hidden_entries(app_dir):
    return sorted(e for e in os.listdir(app_dir) if e.startswith("."))


def staged_files(app_dir):
    """The files a build has written so far into its hidden staging folder."""
    return [os.path.join(folder, f) for entry in hidden_entries(app_dir) if entry.startswith(".drivetest-bank-")
            for folder, _, files in os.walk(os.path.join(app_dir, entry)) for f in files]


def tool_env():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def main():
    trainer_path, fixture_maker, bank_tool, bank_sources = sys.argv[1:5]
    with real_window.scratch_screen("drivetest-e2e-copies-") as (display, root):
        work_dir = os.path.join(root, "elsewhere")
        os.makedirs(work_dir)
        app_dir = real_window.trainer_folder(root, trainer_path, fixture_maker)
        lock = os.path.join(app_dir, "Exam.db.lock")
        real_window.SHOT_DIR = os.path.join(root, "shots")  # the exam walk takes screenshots on its way
        os.makedirs(real_window.SHOT_DIR)

        first = start_trainer(display, app_dir, work_dir)
        menu = wait_for_window(display, MAIN_TITLE)
        before = bank_state(app_dir)

        # A second copy on the same bank says so, opens no main menu of its own and ends touching nothing.
        second = start_trainer(display, app_dir, work_dir)
        box = wait_for_window(display, "提示")
        assert len(find_windows(display, MAIN_TITLE)) == 1, "the second copy showed a main menu"
        dismiss(display, box, "提示")
        assert second.wait(15) == 0, "the second copy did not end cleanly"
        assert bank_state(app_dir) == before, "the second copy changed the bank"
        assert first.poll() is None, "the first copy ended"

        # The bank tool refuses to rebuild under the running trainer and changes nothing.
        run = subprocess.run([bank_tool, "build", bank_sources, app_dir], capture_output=True, text=True,
                             env=tool_env(), timeout=120)
        assert run.returncode == 1, "the tool rebuilt under a running trainer: %s" % run.stdout
        assert "a running trainer (process %d) is using this bank" % first.pid in run.stderr, run.stderr
        assert bank_state(app_dir) == before, "the refused build changed the bank"

        # The first copy still has its bank: it sits an exam, which writes, and ends; the lock goes with it.
        sit_short_exam(display, menu)
        exit_through_menu(display, first, menu)
        assert not os.path.exists(lock), "the lock outlived its trainer"

        # A trainer that is killed leaves its lock behind, but that lock keeps nobody out.
        crashed = start_trainer(display, app_dir, work_dir)
        wait_for_window(display, MAIN_TITLE)
        crashed.kill()
        crashed.wait(15)
        assert os.path.exists(lock)
        again = start_trainer(display, app_dir, work_dir)
        menu = wait_for_window(display, MAIN_TITLE)
        # A copy is turned away before it makes its main menu: the menu showing is the sign it was let in.
        assert not find_windows(display, "提示"), "the lock of a dead trainer turned the next one away"
        exit_through_menu(display, again, menu)

        # A build killed while it writes leaves the old bank as it was; the next build clears what it left.
        before = bank_state(app_dir)
        build = subprocess.Popen([bank_tool, "build", bank_sources, app_dir], env=tool_env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        real_window.wait_until(lambda: staged_files(app_dir) or build.poll() is not None,
                               "the build never staged its files", 120)
        assert build.poll() is None, "the build ended before it could be killed: %s" % build.poll()
        build.kill()
        build.wait(15)
        assert bank_state(app_dir) == before, "a killed build changed the bank"
        run = subprocess.run([bank_tool, "build", bank_sources, app_dir], capture_output=True, text=True,
                             env=tool_env(), timeout=300)
        assert run.returncode == 0, run.stderr
        assert hidden_entries(app_dir) == [], "left behind: %s" % hidden_entries(app_dir)
        assert bank_state(app_dir) != before
        print("second-copy run passed")


if __name__ == "__main__":
    main()
