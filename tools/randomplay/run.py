#!/usr/bin/env python3
"""Runs random play (generate.py) against every scene of a sanitizer build.

A short run, as the tests run it:
    run.py --program build-asan/playroom --events 3000 --runs 1
A soak for a given time, all scenes in turn, with memory watched:
    run.py --program build-asan/playroom --seconds 3600 --events 20000 --jobs 6

Each run is one scene and one seed: the generated script is played headless
under AddressSanitizer and UBSan, set to stop at the first report, on a
preference folder made the device the script was written for (one seed in
four a fresh install, the others a device whose first-run questions were
answered). A run fails when the program exits non-zero, is killed by a signal
or hangs. A hang is measured in the CPU time the program used, not in the
time it took: a run on a busy machine is slow but uses no more CPU, one
caught in a loop spins past its CPU limit. A run that ends neither way (a
deadlock uses no CPU) is stopped by a long wall-clock limit, many times the
CPU limit. Every failing script is kept under OUT/failures/ with
the program's error output, named by scene and seed, and the summary names
them. Faults already known (known_faults.txt beside this file) are counted
apart; --strict fails on them too.

Memory: each run's peak RSS is recorded (the trend over a soak shows growth
from one run to the next); with --soak-rss, long runs of the plain build play
alongside, each one's RSS sampled every second (flat is the goal). Two play
at a time, one on a fresh install and one on an answered device, each on a
preference folder of its own, and the summary says how far each one got.

Kept scripts: --replay plays them (the scene from their first comment line),
--shrink cuts one down to the lines that still fail the same way.
"""

import argparse
import concurrent.futures as cf
import json
import math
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
sys.dont_write_bytecode = True  # no cache folder in the source tree
import generate  # noqa: E402

# Leaks inside system libraries, which the game cannot free (tools/sanitizers/).
LSAN_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "sanitizers", "lsan.supp")
SANITIZERS = {
    "ASAN_OPTIONS": "halt_on_error=1:abort_on_error=0:detect_leaks=1:exitcode=23",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=24",
    "LSAN_OPTIONS": "exitcode=23:suppressions=" + LSAN_SUPPRESSIONS,
}
# The wall-clock limit of a run, as a multiple of its CPU limit: only for a
# process that is stuck without using CPU.
WALL_FACTOR = 10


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
    if timed_out == "cpu":
        return "hang: past its CPU limit"
    if timed_out:
        return "hang: stuck, no end within the wall-clock limit"
    m = re.search(r"ERROR: (AddressSanitizer|LeakSanitizer): ([\w-]+)", log)
    if m:
        kind = "leak" if m.group(1) == "LeakSanitizer" else m.group(2)
        return "%s in %s" % (kind, first_own_frame(frames(log)))
    m = re.search(r"^(\S+?):(\d+):\d+: runtime error: (.*)$", log, re.M)
    if m:
        what = re.sub(r"-?\d+(\.\d+)?(e[-+]?\d+)?", "N", m.group(3))[:80]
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


# ---------------------------------------------------------------- limits ---

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """The CPU time, user and system, that a process (all its threads, and the
    children it waited for) has used so far, or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return None
    # After the command name in parentheses (which may hold anything): field
    # 3, the state, on; utime, stime, cutime and cstime are fields 14 to 17.
    fields = stat[stat.rindex(")") + 2:].split()
    return sum(int(v) for v in fields[11:15]) / CLOCK_TICKS


def wait_limited(p, cpu_limit, wall_limit, poll=0.02):
    """Waits for the child `p` (started in a session of its own) within its
    limits: more than `cpu_limit` seconds of CPU is a hang (a loop), and so is
    no end after `wall_limit` seconds (stuck without using CPU: a deadlock).
    A hung child's process group is killed. Returns (status, usage, hang),
    hang None, "cpu" or "wall"; the CPU time is in usage."""
    deadline = time.monotonic() + wall_limit
    while True:
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            return status, usage, None
        used = cpu_seconds(p.pid)
        hang = "cpu" if used is not None and used > cpu_limit else "wall" if time.monotonic() > deadline else None
        if hang:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            pid, status, usage = os.wait4(p.pid, 0)
            return status, usage, hang
        time.sleep(poll)


# ------------------------------------------------------------------ runs ---

class Run:
    def __init__(self, scene, seed):
        self.scene, self.seed = scene, seed
        self.events = 0
        self.code = 0
        self.timed_out = None  # "cpu" or "wall" for a hang
        self.rss_kb = 0
        self.seconds = 0.0
        self.cpu = 0.0
        self.log = ""
        self.signature = None
        self.known = None
        self.script = ""
        self.started = 0.0


def run_one(a, layout, scene, seed, work):
    base = os.path.join(work, "s%d_%d" % (scene, seed))
    os.makedirs(base, exist_ok=True)
    # Three runs in four play a device whose first-run questions were answered,
    # the fourth a fresh install, with the consent question and privacy text up.
    device = generate.device_of(seed)
    generate.prepare_device(base, device)
    text, events = generate.script(layout, scene, seed, a.events, captures=True, avoid=a.avoid, device=device)
    script = os.path.join(base, "play.txt")
    with open(script, "w") as f:
        f.write(text)
    return play(a, scene, seed, script, events, base)


SCENE_LINE = re.compile(r"^#.*\bscene (\d+)")


def replay_one(a, script, work):
    """A kept script; its first comment names the scene ('# ... scene N ...')
    and may name the device ('... answered device'; a fresh install if not)."""
    scene, events, device = 0, 0, None
    with open(script) as f:
        for line in f:
            m = SCENE_LINE.match(line)
            if m and events == 0:
                scene = int(m.group(1))
                device = generate.device_named(line)
            events += bool(line.strip()) and not line.lstrip().startswith("#")
    base = os.path.join(work, "r_" + slug(os.path.basename(script)))
    generate.prepare_device(base, device or "fresh")
    return play(a, scene, None, os.path.abspath(script), events, base)


# Scene entries ask for interstitials, whose card takes every press until it is
# closed; the scripts do not model it, so no ad fills in random play.
NO_AD_CARDS = ["--ads", "fill=0"]


def play(a, scene, seed, script, events, base, keep_failure=True):
    r = Run(scene, seed)
    r.started = time.time()
    r.events, r.script = events, script
    cmd = [a.program, "--headless", "--scene", str(scene), "--seed", str(seed or 0), "--script", script,
           "--prefs", base] + NO_AD_CARDS
    if a.assets:
        cmd += ["--assets", a.assets]
    env = dict(os.environ, **SANITIZERS)
    errpath = os.path.join(base, "stderr.txt")
    with open(errpath, "w") as err:
        # In its own folder: the scripts' screenshots and dumps land there.
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, env=env, cwd=base,
                             start_new_session=True)
        status, usage, r.timed_out = wait_limited(p, a.timeout, a.timeout * a.wall_factor)
    r.code, r.rss_kb, r.seconds = os.waitstatus_to_exitcode(status), usage.ru_maxrss, time.time() - r.started
    r.cpu = usage.ru_utime + usage.ru_stime
    with open(errpath, errors="replace") as f:
        r.log = f.read()
    if r.code != 0 or r.timed_out:
        r.signature = signature(r.code, r.log, script, r.timed_out)
        r.known = known_label(a.known, r.signature, r.log)
        if (r.known is None and r.signature.startswith("script stopped: no object") and seed is not None
                and not a.in_step):
            # The generator lost track of the running scene (a picture left
            # over the Home button, say): the run ends early, but no fault
            # of the game's (--in-step makes it one of the generator's).
            r.known = "generator out of step"
        if keep_failure:
            keep(a, r)
    shutil.rmtree(base, ignore_errors=True)
    return r


def slug(s):
    return re.sub(r"[^A-Za-z0-9]+", "_", s).strip("_")[:80]


def keep(a, r):
    """The failing script and the program's error output, under OUT/failures/."""
    folder = os.path.join(a.out, "failures", slug(("known " + r.known) if r.known else r.signature))
    os.makedirs(folder, exist_ok=True)
    if r.seed is None:
        name = os.path.splitext(os.path.basename(r.script))[0]
    else:
        name = "scene%d_seed%d" % (r.scene, r.seed)
        shutil.copy(r.script, os.path.join(folder, name + ".txt"))
        r.script = os.path.join(folder, name + ".txt")
    with open(os.path.join(folder, name + ".log"), "w") as f:
        f.write("# %s\n# %s --headless --scene %d --seed %d --script %s\n" %
                (r.signature, a.program, r.scene, r.seed or 0, r.script))
        f.write(r.log[-20000:])


# ------------------------------------------------------------- shrinking ---

def shrink(a, script, work):
    """The smallest script found that still fails the same way: chunks of
    lines are taken out while the signature stays (delta debugging)."""
    with open(script) as f:
        lines = f.read().splitlines()
    head = [l for l in lines[:1] if l.startswith("#")]
    body = [l for l in lines[len(head):] if l.strip() and not l.lstrip().startswith("#")]
    scene = 0
    if head and SCENE_LINE.match(head[0]):
        scene = int(SCENE_LINE.match(head[0]).group(1))
    trial = os.path.join(work, "trial.txt")

    def fails(candidate):
        with open(trial, "w") as f:
            f.write("\n".join(head + candidate) + "\n")
        base = os.path.join(work, "shrink")
        os.makedirs(base, exist_ok=True)
        r = play(a, scene, None, trial, len(candidate), base, keep_failure=False)
        return r.signature

    wanted = fails(body)
    if not wanted:
        print("%s does not fail" % script)
        return None
    print("shrinking %d lines failing with: %s" % (len(body), wanted))
    n = 2
    while len(body) >= 2:
        size = max(1, len(body) // n)
        for start in range(0, len(body), size):
            candidate = body[:start] + body[start + size:]
            if fails(candidate) == wanted:
                body = candidate
                n = max(n - 1, 2)
                break
        else:
            if size == 1:
                break
            n = min(n * 2, len(body))
    out = os.path.splitext(script)[0] + ".min.txt"
    with open(out, "w") as f:
        f.write("\n".join(head + body) + "\n")
    print("%d lines: %s" % (len(body), out))
    return out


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


# How many frames each command of a script plays headless (see the README's
# "Input scripts"): one a pointer event, two a tap, ten a drag (its press,
# eight moves and the release), N for "frames N", a wait as many frames of
# 1/60 s as its seconds fill; the rest none.
def command_frames(line):
    words = line.split()
    if not words or words[0].startswith("#"):
        return 0
    verb = words[0]
    if verb in ("down", "move", "up"):
        return 1
    if verb == "tap":
        return 2
    if verb == "drag":
        return 10
    if verb == "frames":
        return int(float(words[1]))
    if verb == "wait":
        return max(0, math.ceil(float(words[1]) * 60 - 1e-6))
    return 0


def line_at_frame(lines, frame):
    """The line (from 1) of the script that a run stopped after `frame` frames
    was playing, or None when it had played all of it."""
    done = 0
    for i, line in enumerate(lines, 1):
        done += command_frames(line)
        if done > frame:
            return i
    return None


SCRIPT_ERROR = re.compile(r"long\.txt:(\d+): (.*)")


def long_run(a, layout, scene, seed, device, work, stop, result):
    """One long run of the plain build on a preference folder of its own,
    made the device its script is written for; its RSS sampled every second
    into result["samples"] until it ends or `stop` is set. Then result says
    how it ended and how far into its script it got ("line", "lines")."""
    folder = tempfile.mkdtemp(prefix="long_", dir=work)
    generate.prepare_device(folder, device)
    text, events = generate.script(layout, scene, seed, a.rss_events, avoid=a.avoid, device=device)
    lines = text.splitlines()
    script = os.path.join(folder, "long.txt")
    with open(script, "w") as f:
        f.write(text)
    if stop.is_set():  # the soak ended while the script was written
        shutil.rmtree(folder, ignore_errors=True)
        return
    result.update({"scene": scene, "seed": seed, "device": device, "events": events, "lines": len(lines),
                   "samples": []})
    # The dump is written at the end of the script and when the program is
    # stopped: its frame count tells how far the script got.
    cmd = [a.soak_rss, "--headless", "--scene", str(scene), "--seed", str(seed), "--script", script,
           "--prefs", folder, "--dump", "end.json"] + NO_AD_CARDS
    if a.assets:
        cmd += ["--assets", a.assets]
    with open(os.path.join(folder, "stderr.txt"), "w") as err:
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, cwd=folder, start_new_session=True)
    t0 = time.time()
    status = usage = None
    while not stop.is_set():
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        v = rss_kb(p.pid)
        if v:
            result["samples"].append((round(time.time() - t0, 1), v))
        stop.wait(1.0)
    else:
        pid = 0
    stopped = not pid
    if stopped:
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        # The dump is written as it ends; a program that does not end on
        # SIGTERM within a minute is killed.
        for _ in range(600):
            pid, status, usage = os.wait4(p.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.1)
        else:
            os.killpg(p.pid, signal.SIGKILL)
            pid, status, usage = os.wait4(p.pid, 0)
    p.returncode = code = os.waitstatus_to_exitcode(status)
    result["seconds"] = round(time.time() - t0, 1)
    result["cpu"] = round(usage.ru_utime + usage.ru_stime, 1)
    with open(os.path.join(folder, "stderr.txt"), errors="replace") as f:
        log = f.read()
    frame = None
    try:
        with open(os.path.join(folder, "end.json")) as f:
            frame = json.load(f).get("frame")
    except (OSError, ValueError):
        pass
    error = SCRIPT_ERROR.search(log)
    if error:
        result["line"] = int(error.group(1))
        result["ended"] = "script stopped at line %s: %s" % (error.group(1), error.group(2)[:100])
        keep_long(a, result, script, log)
    elif frame is None:
        result["line"] = None
        result["ended"] = ("stopped at the soak's end, " if stopped else "") + "exit %d, no dump" % code
        keep_long(a, result, script, log)
    else:
        at = line_at_frame(lines, frame)
        result["line"] = at or len(lines)
        if stopped:
            result["ended"] = "stopped at the soak's end at line %d of %d" % (at or len(lines), len(lines))
        elif at is None and code == 0:
            result["ended"] = "played to the end of its script"
        else:
            result["ended"] = "exit %d at line %s of %d" % (code, at or len(lines), len(lines))
            keep_long(a, result, script, log)
    shutil.rmtree(folder, ignore_errors=True)


def keep_long(a, result, script, log):
    folder = os.path.join(a.out, "failures", "long_runs")
    os.makedirs(folder, exist_ok=True)
    name = "scene%d_seed%d_%s" % (result["scene"], result["seed"], result["device"])
    shutil.copy(script, os.path.join(folder, name + ".txt"))
    with open(os.path.join(folder, name + ".log"), "w") as f:
        f.write("# %s\n" % result["ended"])
        f.write(log[-20000:])


def soak_rss(a, layout, stop, results):
    """Long runs of the plain build until the soak ends, --rss-jobs at a time:
    the first starts on a fresh install, the second on an answered device,
    and each goes on with the other kind, so a soak covers both."""
    work = tempfile.mkdtemp(prefix="rss_", dir=a.out)

    def chain(k):
        n = 0
        while not stop.is_set():
            i = n * a.rss_jobs + k + 1
            scene, seed = i % len(layout["scenes"]), 10 ** 6 + i
            device = generate.DEVICES[(k + n) % 2]
            result = {}
            results.append(result)
            long_run(a, layout, scene, seed, device, work, stop, result)
            n += 1

    threads = [threading.Thread(target=chain, args=(k,)) for k in range(a.rss_jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    shutil.rmtree(work, ignore_errors=True)


def rss_trend(samples):
    if len(samples) < 4:
        return "too few samples"
    n = len(samples)
    # Without the first tenth (start-up and the first scene loads fill caches)
    # and the last sample (the program may be freeing everything at exit).
    settled = samples[n // 10:-1]
    lo = min(v for _, v in settled)
    hi = max(v for _, v in settled)
    end = settled[-1][1]
    return ("%d samples over %.0f s; after start-up min %d KB, max %d KB, at the end %d KB (%+.1f%% over the min)"
            % (n, samples[-1][0], lo, hi, end, 100.0 * (end - lo) / lo))


# --------------------------------------------------------------- summary ---

def summarise(a, runs, elapsed, rss_results):
    lines = []
    events = sum(r.events for r in runs)
    failed = [r for r in runs if r.signature]
    whole = sum(r.events for r in runs if not r.signature)
    lines.append("random play: %d runs, %d events scripted, %d of them in runs played to the end, %.0f s, "
                 "%d failed" % (len(runs), events, whole, elapsed, len(failed)))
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
            what = "replay" if r.seed is None else "seed %d" % r.seed
            lines.append("      scene %d %s: %s" % (r.scene, what, os.path.relpath(r.script)))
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
    for res in rss_results:
        if "events" not in res:
            continue  # the soak ended while its script was written
        lines.append("  long run of %s (scene %d, seed %d, %s device, %d events in %d lines, %s): %s" % (
            os.path.basename(a.soak_rss), res["scene"], res["seed"], res["device"], res["events"], res["lines"],
            res.get("ended", "?"), rss_trend(res["samples"])))
        lines.append("      %.0f s, %.0f CPU seconds" % (res.get("seconds", 0), res.get("cpu", 0)))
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
    ap.add_argument("--timeout", type=float, help="CPU seconds a run may use before it counts as hung "
                    "(default 30 s + 10 ms an event)")
    ap.add_argument("--wall-factor", type=float, default=WALL_FACTOR,
                    help="a run that has not ended after this many times its CPU limit in wall-clock "
                    "time is stuck (a hang too); default %(default)s")
    ap.add_argument("--out", default="randomplay", help="folder for kept failures and the summary")
    ap.add_argument("--known", default=os.path.join(HERE, "known_faults.txt"))
    ap.add_argument("--strict", action="store_true", help="known faults fail the run too")
    ap.add_argument("--avoid", action="append", default=[], choices=["press-across-switch"],
                    help="generate no input of a known fault's pattern, to play on past it")
    ap.add_argument("--in-step", action="store_true",
                    help="a generated run that names an object the game does not show fails "
                    "(the generator lost track of the scene or its panels)")
    ap.add_argument("--soak-rss", help="with --seconds: long runs of this (plain) build beside, RSS sampled")
    ap.add_argument("--rss-events", type=int, default=2 * 10 ** 6, help="events of each long run")
    ap.add_argument("--rss-jobs", type=int, default=2, help="long runs at a time (fresh and answered devices)")
    ap.add_argument("--replay", nargs="+", metavar="SCRIPT", help="play these kept scripts instead")
    ap.add_argument("--shrink", metavar="SCRIPT", help="cut a failing script down to what still fails "
                    "the same way; writes SCRIPT.min.txt")
    a = ap.parse_args()
    if not os.path.exists(a.program):
        print("skipped: %s is not built (make test builds it)" % a.program)
        return 77
    # Runs start in folders of their own: every path given must hold from there.
    a.program = os.path.abspath(a.program)
    a.assets = a.assets and os.path.abspath(a.assets)
    a.soak_rss = a.soak_rss and os.path.abspath(a.soak_rss)
    a.replay = a.replay and [os.path.abspath(f) for f in a.replay]
    a.timeout = a.timeout or 30 + 0.01 * a.events
    a.known = load_known(a.known)
    os.makedirs(a.out, exist_ok=True)
    a.out = os.path.abspath(a.out)
    shutil.rmtree(os.path.join(a.out, "failures"), ignore_errors=True)
    work = tempfile.mkdtemp(prefix="work_", dir=a.out)
    if a.shrink:
        try:
            return 0 if shrink(a, os.path.abspath(a.shrink), work) else 1
        finally:
            shutil.rmtree(work, ignore_errors=True)
    t0 = time.time()
    stop = threading.Event()
    rss_results = []
    rss_thread = None
    try:
        if a.replay:
            with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
                runs = list(pool.map(lambda f: replay_one(a, f, work), a.replay))
        else:
            layout = generate.make_layout(a.program, a.assets, jobs=a.jobs)
            if a.seconds and a.soak_rss:
                rss_thread = threading.Thread(target=soak_rss, args=(a, layout, stop, rss_results))
                rss_thread.start()
            runs = play_all(a, layout, t0, work)
    finally:
        stop.set()
        if rss_thread:
            rss_thread.join()
        shutil.rmtree(work, ignore_errors=True)
    text, new, known = summarise(a, runs, time.time() - t0, rss_results)
    print(text)
    with open(os.path.join(a.out, "summary.txt"), "w") as f:
        f.write(text + "\n")
    with open(os.path.join(a.out, "runs.json"), "w") as f:
        json.dump({"runs": [{"scene": r.scene, "seed": r.seed, "events": r.events, "code": r.code,
                             "hang": r.timed_out, "rssKB": r.rss_kb, "seconds": round(r.seconds, 2),
                             "cpuSeconds": round(r.cpu, 2),
                             "started": round(r.started - t0, 2), "signature": r.signature, "known": r.known}
                            for r in runs],
                   "longRuns": rss_results}, f)
    return 1 if new or (a.strict and known) else 0


def play_all(a, layout, t0, work):
    """Every scene in turn, seed after seed, --jobs at a time."""
    scenes = [int(s) for s in a.scenes.split(",")] if a.scenes else list(range(len(layout["scenes"])))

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

    runs = []
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        pending = set()
        for scene, seed in jobs():
            pending.add(pool.submit(run_one, a, layout, scene, seed, work))
            if len(pending) >= a.jobs * 2:
                done, pending = cf.wait(pending, return_when=cf.FIRST_COMPLETED)
                runs.extend(f.result() for f in done)
                report_progress(a, runs, t0)
        runs.extend(f.result() for f in cf.as_completed(pending))
    return runs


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
