#!/usr/bin/env python3
"""Tests of the random play runner (tools/randomplay/run.py) and generator.

    randomplay_test.py Limits                 # the hang limits, no game needed
    randomplay_test.py LongRuns PROGRAM ASSETS  # the soak's long runs, with the plain build

Limits: a run's limit is the CPU time it uses, so a program that waits (as
one does on a busy machine, getting no CPU) is no hang, while one that spins
is; one that neither ends nor uses CPU (a deadlock) is stopped by the
wall-clock backstop.

LongRuns: a long run of the soak plays a script written for the preference
folder it is given, fresh or answered, to the end of it from every scene,
and one stopped early says which line it had got to.
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools", "randomplay"))
sys.dont_write_bytecode = True  # no cache folder in the source tree
import generate  # noqa: E402
import run  # noqa: E402

PROGRAM = ASSETS = None


def child(code):
    """A Python child in a session of its own, as the runner starts the game."""
    return subprocess.Popen([sys.executable, "-c", code], start_new_session=True)


SLEEPER = "import time; time.sleep(%s)"
SPINNER = "while True: pass"


class Limits(unittest.TestCase):
    def test_a_child_that_waits_past_the_cpu_limit_is_no_hang(self):
        # 3 s asleep uses next to no CPU: a run starved by a busy machine.
        t0 = time.monotonic()
        status, usage, hang = run.wait_limited(child(SLEEPER % 3), cpu_limit=1, wall_limit=60)
        self.assertIsNone(hang)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertGreaterEqual(time.monotonic() - t0, 3)
        self.assertLess(usage.ru_utime + usage.ru_stime, 1)

    def test_a_child_held_back_longer_than_its_limit_that_then_ends_is_no_hang(self):
        # A machine too busy to run the child at all for 3 s, stood in for by
        # stopping it: it then uses its half second of CPU and ends.
        p = child("import time\nwhile time.process_time() < 0.5: pass")
        os.kill(p.pid, signal.SIGSTOP)
        resume = threading.Timer(3.0, os.kill, (p.pid, signal.SIGCONT))
        resume.start()
        t0 = time.monotonic()
        try:
            status, usage, hang = run.wait_limited(p, cpu_limit=1, wall_limit=60)
        finally:
            resume.cancel()
        self.assertIsNone(hang)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        self.assertGreaterEqual(time.monotonic() - t0, 3)
        self.assertGreaterEqual(usage.ru_utime + usage.ru_stime, 0.5)

    def test_a_child_that_spins_past_the_cpu_limit_is_a_hang(self):
        status, usage, hang = run.wait_limited(child(SPINNER), cpu_limit=1, wall_limit=60)
        self.assertEqual(hang, "cpu")
        self.assertLess(os.waitstatus_to_exitcode(status), 0)  # killed
        self.assertGreaterEqual(usage.ru_utime + usage.ru_stime, 1)

    def test_a_child_stuck_without_using_cpu_is_stopped_by_the_wall_limit(self):
        status, _, hang = run.wait_limited(child(SLEEPER % 30), cpu_limit=1, wall_limit=2)
        self.assertEqual(hang, "wall")
        self.assertLess(os.waitstatus_to_exitcode(status), 0)

    def test_the_cpu_time_read_is_the_childs(self):
        # The child spins until it has used a second of CPU by its own count,
        # says so and sleeps: the runner reads that second, however busy the machine.
        code = ("import time, sys\nwhile time.process_time() < 1: pass\n"
                "print('spun', flush=True)\ntime.sleep(60)")
        p = subprocess.Popen([sys.executable, "-c", code], stdout=subprocess.PIPE, text=True,
                             start_new_session=True)
        try:
            self.assertEqual(p.stdout.readline().strip(), "spun")
            used = run.cpu_seconds(p.pid)
            self.assertGreaterEqual(used, 0.98)
            self.assertLess(used, 1.5)
        finally:
            p.kill()
            p.wait()
            p.stdout.close()

    def test_a_slow_run_of_the_runner_is_no_failure_and_a_spinning_one_is_a_hang(self):
        # The runner's own path: a stand-in program that takes 3 s without
        # using CPU passes a 1 s limit; one that spins does not.
        with tempfile.TemporaryDirectory() as work:
            results = {}
            for what, code in (("slow", SLEEPER % 3), ("spin", SPINNER)):
                program = os.path.join(work, what)
                with open(program, "w") as f:
                    f.write("#!%s\n%s\n" % (sys.executable, code))
                os.chmod(program, 0o755)
                script = os.path.join(work, "play.txt")
                with open(script, "w") as f:
                    f.write("# scene 0\nframes 1\n")
                a = types.SimpleNamespace(program=program, assets=None, timeout=1, wall_factor=60, known=[],
                                          in_step=True, out=work)
                base = os.path.join(work, what + "_run")
                os.makedirs(base)
                results[what] = run.play(a, 0, 1, script, 1, base, keep_failure=False)
            self.assertIsNone(results["slow"].signature)
            self.assertFalse(results["slow"].timed_out)
            self.assertEqual(results["spin"].timed_out, "cpu")
            self.assertTrue(results["spin"].signature.startswith("hang"))


class LongRuns(unittest.TestCase):
    layout = None

    @classmethod
    def setUpClass(cls):
        if not PROGRAM or not os.path.exists(PROGRAM):
            raise unittest.SkipTest("no program built")
        cls.layout = generate.make_layout(PROGRAM, ASSETS, jobs=2)

    def args(self, work, events):
        return types.SimpleNamespace(soak_rss=PROGRAM, assets=ASSETS, rss_events=events, avoid=[], out=work)

    def long_run(self, scene, seed, device, events, stop_after_samples=None):
        """A long run; with stop_after_samples, the soak ends once it has that many RSS samples."""
        with tempfile.TemporaryDirectory() as work:
            result = {}
            stop = threading.Event()
            watch = None
            if stop_after_samples:
                def watcher():
                    while len(result.get("samples", ())) < stop_after_samples and not stop.is_set():
                        time.sleep(0.1)
                    stop.set()
                watch = threading.Thread(target=watcher)
                watch.start()
            try:
                run.long_run(self.args(work, events), self.layout, scene, seed, device, work, stop, result)
            finally:
                stop.set()
                if watch:
                    watch.join()
            return result

    def test_every_scene_plays_to_the_end_of_its_script_on_both_devices(self):
        for scene in range(len(self.layout["scenes"])):
            for device in generate.DEVICES:
                with self.subTest(scene=scene, device=device):
                    r = self.long_run(scene, 10 ** 6 + scene, device, 1500)
                    self.assertEqual(r["ended"], "played to the end of its script")
                    self.assertEqual(r["line"], r["lines"])
                    self.assertEqual(r["device"], device)

    def test_a_run_stopped_early_says_how_far_it_got(self):
        r = self.long_run(1, 10 ** 6 + 1, "fresh", 10 ** 5, stop_after_samples=3)
        self.assertTrue(r["ended"].startswith("stopped at the soak's end at line"), r["ended"])
        # How far it got is the machine's pace (an emulator plays a few lines
        # in the time a native run plays hundreds): somewhere inside the script.
        self.assertGreater(r["line"], 0)
        self.assertLess(r["line"], r["lines"])
        self.assertIn("at line %d of %d" % (r["line"], r["lines"]), r["ended"])

    def test_the_frames_a_script_plays_are_counted_as_the_game_counts_them(self):
        with tempfile.TemporaryDirectory() as work:
            generate.prepare_device(work, "answered")
            text, _ = generate.script(self.layout, 3, 2, 800, device="answered")
            script = os.path.join(work, "play.txt")
            with open(script, "w") as f:
                f.write(text)
            dump = os.path.join(work, "end.json")
            cmd = [PROGRAM, "--headless", "--scene", "3", "--script", script, "--prefs", work, "--dump", dump]
            if ASSETS:
                cmd += ["--assets", ASSETS]
            subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, cwd=work)
            with open(dump) as f:
                frame = json.load(f)["frame"]
            self.assertEqual(frame, sum(run.command_frames(l) for l in text.splitlines()))


def main():
    global PROGRAM, ASSETS
    ap = argparse.ArgumentParser()
    ap.add_argument("suite", choices=["Limits", "LongRuns"])
    ap.add_argument("program", nargs="?")
    ap.add_argument("assets", nargs="?")
    a, rest = ap.parse_known_args()
    PROGRAM = a.program and os.path.abspath(a.program)
    ASSETS = a.assets and os.path.abspath(a.assets)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[a.suite])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and result.skipped and len(result.skipped) >= result.testsRun:
        return 77  # skipped whole
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
