#!/usr/bin/env python3
"""Runs random play (generate.py) against every scene of a sanitizer build.

A short run, as the tests run it:
    run.py --program build-asan/playroom --events 3000 --runs 1
A soak for a given time, all scenes in turn, with memory watched:
    run.py --program build-asan/playroom --seconds 3600 --events 20000 --jobs 6

Each run is one scene and one seed: the generated script is played headless
under AddressSanitizer and UBSan, set to stop at the first report. A run fails
when the program exits non-zero, is killed by a signal or does not end within
the time limit (a hang). Every failing script is kept under OUT/failures/ with
the program's error output, named by scene and seed, and the summary names
them. Faults already known (known_faults.txt beside this file) are counted
apart; --strict fails on them too.

Memory: each run's peak RSS is recorded (the trend over a soak shows growth
from one run to the next); with --soak-rss, one long run of the plain build
plays alongside and its RSS is sampled every second (flat is the goal).
"""

import argparse
import concurrent.futures as cf
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402

SANITIZERS = {
    "ASAN_OPTIONS": "halt_on_error=1:abort_on_error=0:detect_leaks=1:exitcode=23",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=24",
    "LSAN_OPTIONS": "exitcode=23",
}


# ------------------------------------------------------------ signatures ---

FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.+?) (/\S+?)(?::(\d+))?(?::\d+)?$")


def frames(log):
    out = []
    for line in log.splitlines():
        m = FRAME.match(line)
        if m:
            out.append((short_function(m.group(1)), m.group(2), m.group(3)))
    return out


def short_function(f):
    """pr::PointerRouter::move(pr::...) -> pr::PointerRouter::move"""
    depth, out = 0, []
    for ch in f:
        if ch in "(<":
            if depth == 0 and ch == "(":
                break
            depth += 1
        elif ch in ")>":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out).strip()


def first_own_frame(fr):
    for func, path, line in fr:
        if "/src/" in path and "/sanitizer" not in path:
            return "%s (%s:%s)" % (func, os.path.basename(path), line)
    for func, path, line in fr:
        if "sanitizer" not in path and "libasan" not in path and "libubsan" not in path:
            return "%s (%s)" % (func, os.path.basename(path))
    return "?"


def signature(code, log, script_name, timed_out):
    """A short stable name for what went wrong, e.g.
    'heap-use-after-free in pr::GameObject::activeInHierarchy (GameObject.cpp:40)'."""
    if timed_out:
        return "hang"
    m = re.search(r"ERROR: (AddressSanitizer|LeakSanitizer): ([\w-]+)", log)
    if m:
        kind = "leak" if m.group(1) == "LeakSanitizer" else m.group(2)
        return "%s in %s" % (kind, first_own_frame(frames(log)))
    m = re.search(r"^(\S+?):(\d+):\d+: runtime error: (.*)$", log, re.M)
    if m:
        what = re.sub(r"[-\d.e+]{4,}", "N", m.group(3))[:80]
        return "UB at %s:%s: %s" % (os.path.basename(m.group(1)), m.group(2), what)
    if script_name and script_name in log:
        m = re.search(re.escape(script_name) + r":\d+: (.*)", log)
        what = re.sub(r"\"[^\"]*\"", "\"…\"", m.group(1)) if m else "?"
        return "script stopped: %s" % what
    m = re.search(r"terminate called after throwing an instance of '([^']+)'", log)
    if m:
        return "abort: uncaught %s" % m.group(1)
    if code < 0:
        return "killed by %s" % signal.Signals(-code).name
    m = re.search(r"^ERROR: (.*)$", log, re.M)
    return "exit %d: %s" % (code, m.group(1)[:80] if m else "")


def load_known(path):
    """Lines of 'LABEL: REGEX' naming faults someone is fixing."""
    known = []
    if path and os.path.exists(path):
        for line in open(path):
            line = line.strip()
            if line and not line.startswith("#"):
                label, _, rx = line.partition(":")
                known.append((label.strip(), re.compile(rx.strip())))
    return known


def known_label(known, sig, log):
    for label, rx in known:
        if rx.search(sig) or rx.search(log):
            return label
    return None


# ------------------------------------------------------------------ runs ---

class Run:
    def __init__(self, scene, seed):
        self.scene, self.seed = scene, seed
        self.events = 0
        self.code = 0
        self.timed_out = False
        self.rss_kb = 0
        self.seconds = 0.0
        self.log = ""
        self.signature = None
        self.known = None
        self.script = ""
        self.started = 0.0


def run_one(a, layout, scene, seed, work):
    r = Run(scene, seed)
    r.started = time.time()
    base = os.path.join(work, "s%d_%d" % (scene, seed))
    os.makedirs(base, exist_ok=True)
    text, r.events = generate.script(layout, scene, seed, a.events, captures=True, avoid=a.avoid)
    r.script = os.path.join(base, "play.txt")
    with open(r.script, "w") as f:
        f.write(text)
    cmd = [a.program, "--headless", "--scene", str(scene), "--seed", str(seed), "--script", r.script,
           "--prefs", base]
    if a.assets:
        cmd += ["--assets", a.assets]
    env = dict(os.environ, **SANITIZERS)
    errpath = os.path.join(base, "stderr.txt")
    with open(errpath, "w") as err:
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, env=env, cwd=base,
                             start_new_session=True)
        deadline = time.time() + a.timeout
        while True:
            pid, status, usage = os.wait4(p.pid, os.WNOHANG)
            if pid:
                break
            if time.time() > deadline:
                r.timed_out = True
                os.killpg(p.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(p.pid, 0)
                break
            time.sleep(0.02)
    p.returncode = os.waitstatus_to_exitcode(status)
    r.code, r.rss_kb, r.seconds = p.returncode, usage.ru_maxrss, time.time() - r.started
    with open(errpath, errors="replace") as f:
        r.log = f.read()
    if r.code != 0 or r.timed_out:
        r.signature = signature(r.code, r.log, r.script, r.timed_out)
        r.known = known_label(a.known, r.signature, r.log)
        if r.known is None and r.signature.startswith("script stopped: no object"):
            # The generator lost track of the running scene (a picture left
            # over the Home button, say): the run ends early, but no fault.
            r.known = "generator out of step"

        keep(a, r)
    shutil.rmtree(base, ignore_errors=True)
    return r


def slug(s):
    return re.sub(r"[^A-Za-z0-9]+", "_", s).strip("_")[:80]


def keep(a, r):
    folder = os.path.join(a.out, "failures", slug(("known " + r.known) if r.known else r.signature))
    os.makedirs(folder, exist_ok=True)
    name = "scene%d_seed%d" % (r.scene, r.seed)
    shutil.copy(r.script, os.path.join(folder, name + ".txt"))
    with open(os.path.join(folder, name + ".log"), "w") as f:
        f.write("# %s\n# %s --headless --scene %d --seed %d --script %s.txt\n" %
                (r.signature, a.program, r.scene, r.seed, name))
        f.write(r.log[-20000:])
    r.script = os.path.join(folder, name + ".txt")


# ------------------------------------------------------- in-process soak ---

def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def soak_rss(a, layout, stop, samples, result):
    """One long run of the plain build; its RSS sampled every second."""
    work = tempfile.mkdtemp(prefix="randomplay_rss_", dir=a.out)
    seed, scene, events = 10 ** 6, 1, 5 * 10 ** 6
    gen = generate.Generator(layout, scene, seed)
    script = os.path.join(work, "long.txt")
    with open(script, "w") as f:
        f.write("\n".join(gen.run(events)) + "\n")
    result["events"] = gen.events
    cmd = [a.soak_rss, "--headless", "--scene", str(scene), "--script", script, "--prefs", work]
    if a.assets:
        cmd += ["--assets", a.assets]
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
    t0 = time.time()
    while p.poll() is None and not stop.is_set():
        v = rss_kb(p.pid)
        if v:
            samples.append((time.time() - t0, v))
        stop.wait(1.0)
    if p.poll() is None:
        os.killpg(p.pid, signal.SIGTERM)
        result["ended"] = "stopped at the soak's end"
    else:
        result["ended"] = "exit %d" % p.returncode
    p.wait()
    shutil.rmtree(work, ignore_errors=True)


def rss_trend(samples):
    if len(samples) < 4:
        return "too few samples"
    n = len(samples)
    head = samples[: max(1, n // 10)]
    tail = samples[-max(1, n // 10):]
    # skip the first tenth: start-up and the first scene loads fill caches
    settled = samples[n // 10:]
    lo = min(v for _, v in settled)
    hi = max(v for _, v in settled)
    return ("%d samples over %.0f s; first %d KB, settled min %d KB, max %d KB, last %d KB (%+.1f%% from settled min)"
            % (n, samples[-1][0], head[0][1], lo, hi, tail[-1][1], 100.0 * (tail[-1][1] - lo) / lo))


# --------------------------------------------------------------- summary ---

def summarise(a, runs, elapsed, rss_samples, rss_result):
    lines = []
    events = sum(r.events for r in runs)
    failed = [r for r in runs if r.signature]
    lines.append("random play: %d runs, %d events, %.0f s, %d failed" % (len(runs), events, elapsed, len(failed)))
    per_scene = {}
    for r in runs:
        per_scene.setdefault(r.scene, [0, 0])
        per_scene[r.scene][0] += r.events
        per_scene[r.scene][1] += 1
    lines.append("  events by scene: " + ", ".join("%d: %d in %d runs" % (s, e, n)
                                                 for s, (e, n) in sorted(per_scene.items())))
    groups = {}
    for r in failed:
        groups.setdefault((r.known, r.signature), []).append(r)
    sanitizer = sum(1 for r in failed if r.code in (23, 24) or "Sanitizer" in r.log or "runtime error" in r.log)
    hangs = sum(1 for r in failed if r.timed_out)
    lines.append("  sanitizer reports: %d, hangs: %d, other failures: %d" % (sanitizer, hangs,
                                                                            len(failed) - sanitizer - hangs))
    for (known, sig), rs in sorted(groups.items(), key=lambda kv: (kv[0][0] is not None, -len(kv[1]))):
        tag = "KNOWN %s" % known if known else "NEW"
        lines.append("  %s x%d: %s" % (tag, len(rs), sig))
        for r in rs[:5]:
            lines.append("      scene %d seed %d: %s" % (r.scene, r.seed, os.path.relpath(r.script)))
        if len(rs) > 5:
            lines.append("      ... and %d more under %s" % (len(rs) - 5, os.path.relpath(os.path.dirname(rs[0].script))))
    ok = [r for r in runs if not r.signature]
    if ok:
        lines.append("  peak RSS a run: median %d KB, max %d KB; seconds a run: median %.1f, max %.1f" % (
            statistics.median(r.rss_kb for r in ok), max(r.rss_kb for r in ok),
            statistics.median(r.seconds for r in ok), max(r.seconds for r in ok)))
        if len(ok) >= 20:
            ordered = sorted(ok, key=lambda r: r.started)
            k = len(ordered) // 5
            first = statistics.median(r.rss_kb for r in ordered[:k])
            last = statistics.median(r.rss_kb for r in ordered[-k:])
            lines.append("  peak RSS trend (median of the first fifth of runs -> last fifth): %d KB -> %d KB" % (first, last))
    if rss_result:
        lines.append("  one long run (%s, %d events scripted, %s): %s" % (
            os.path.basename(a.soak_rss), rss_result.get("events", 0), rss_result.get("ended", "?"),
            rss_trend(rss_samples)))
    return "\n".join(lines), [r for r in failed if not r.known], [r for r in failed if r.known]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True, help="the sanitizer build of the game")
    ap.add_argument("--assets", help="passed on as --assets")
    ap.add_argument("--scenes", help="build indexes, e.g. 0,1,3 (default: every scene)")
    ap.add_argument("--events", type=int, default=3000, help="events a run")
    ap.add_argument("--runs", type=int, default=1, help="runs a scene (ignored with --seconds)")
    ap.add_argument("--seconds", type=float, help="soak: keep starting runs for this long")
    ap.add_argument("--seed", type=int, default=1, help="first seed")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 2))
    ap.add_argument("--timeout", type=float, help="seconds before a run counts as hung "
                    "(default 60 + 0.05 s an event)")
    ap.add_argument("--out", default="randomplay", help="folder for kept failures and the summary")
    ap.add_argument("--known", default=os.path.join(HERE, "known_faults.txt"))
    ap.add_argument("--strict", action="store_true", help="known faults fail the run too")
    ap.add_argument("--avoid", action="append", default=[], choices=["press-across-switch"],
                    help="generate no input of a known fault's pattern, to play on past it")
    ap.add_argument("--soak-rss", help="with --seconds: also one long run of this (plain) build, RSS sampled")
    a = ap.parse_args()
    a.program = os.path.abspath(a.program)
    a.timeout = a.timeout or 60 + 0.05 * a.events
    a.known = load_known(a.known)
    os.makedirs(a.out, exist_ok=True)
    a.out = os.path.abspath(a.out)
    shutil.rmtree(os.path.join(a.out, "failures"), ignore_errors=True)

    layout = generate.make_layout(a.program, a.assets)
    scenes = [int(s) for s in a.scenes.split(",")] if a.scenes else list(range(len(layout["scenes"])))
    work = tempfile.mkdtemp(prefix="work_", dir=a.out)
    t0 = time.time()
    runs = []
    stop = threading.Event()
    rss_samples, rss_result = [], {}
    rss_thread = None
    if a.seconds and a.soak_rss:
        rss_thread = threading.Thread(target=soak_rss, args=(a, layout, stop, rss_samples, rss_result))
        rss_thread.start()
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        def jobs():
            i = 0
            while True:
                scene, n = scenes[i % len(scenes)], i // len(scenes)
                if a.seconds is None and n >= a.runs:
                    return
                if a.seconds is not None and time.time() - t0 > a.seconds:
                    return
                yield scene, a.seed + n
                i += 1
        pending = set()
        source = jobs()
        for scene, seed in source:
            pending.add(pool.submit(run_one, a, layout, scene, seed, work))
            if len(pending) >= a.jobs * 2:
                done, pending = cf.wait(pending, return_when=cf.FIRST_COMPLETED)
                runs.extend(f.result() for f in done)
                report_progress(a, runs, t0)
        runs.extend(f.result() for f in cf.as_completed(pending))
    stop.set()
    if rss_thread:
        rss_thread.join()
    shutil.rmtree(work, ignore_errors=True)
    text, new, known = summarise(a, runs, time.time() - t0, rss_samples, rss_result if rss_thread else None)
    print(text)
    with open(os.path.join(a.out, "summary.txt"), "w") as f:
        f.write(text + "\n")
    with open(os.path.join(a.out, "runs.json"), "w") as f:
        json.dump([{"scene": r.scene, "seed": r.seed, "events": r.events, "code": r.code, "hang": r.timed_out,
                    "rssKB": r.rss_kb, "seconds": round(r.seconds, 2), "started": round(r.started - t0, 2),
                    "signature": r.signature, "known": r.known} for r in runs], f)
        if rss_thread:
            f.write("\n")
    if rss_thread:
        with open(os.path.join(a.out, "rss.json"), "w") as f:
            json.dump(rss_samples, f)
    return 1 if new or (a.strict and known) else 0


_last_progress = [0.0]


def report_progress(a, runs, t0):
    if not a.seconds or time.time() - _last_progress[0] < 60:
        return
    _last_progress[0] = time.time()
    failed = sum(1 for r in runs if r.signature)
    print("  %.0f s: %d runs, %d events, %d failed" % (time.time() - t0, len(runs), sum(r.events for r in runs),
                                                     failed), flush=True)


if __name__ == "__main__":
    sys.exit(main())
