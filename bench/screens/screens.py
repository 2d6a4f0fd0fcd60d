#!/usr/bin/env python3
"""CPU share of the game on three screens, and its start-up against the bare SDL stack, in one run.

Run by hand after a build (not by CI):  bench/screens/screens.py [BUILD_DIR]

Starts a virtual X server (Xvfb), then the game in a 540 x 960 window with SDL's software renderer
and SDL's dummy sound device (SDL_mixer opens a device as on a desktop):
  - held on the main menu, on a still level and during a level-won celebration
    (bench_screen_driver), each read from /proc/PID/stat between its "begin" and "end" lines;
  - `ombrevane --frames 1` and bench_sdl_bare (window, renderer, mixer, one PNG, one TrueType line,
    one presented frame) run in turns, start to exit, with their peak resident memory;
  - the game's peak resident memory after 10 s on the main menu and at the end of a celebration.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TICKS = os.sysconf("SC_CLK_TCK")
SCREENS = [  # screen, seconds held, target share of a core
    # The menu and a still level show the slowly scrolling background: the scrolling target.
    ("menu", 10.0, 0.15),
    ("level", 10.0, 0.15),
    ("celebration", 4.0, 0.30),  # it lasts five seconds
]
STARTUP_RUNS = 20


def cpu_seconds(pid):
    """User and system time of the process, all its threads, from /proc."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_xvfb():
    if shutil.which("Xvfb") is None:
        sys.exit("screens.py: needs Xvfb (Debian package xvfb)")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        sys.exit("screens.py: Xvfb did not start")
    return server, ":" + display


def hold_screen(driver, env, screen, seconds, xvfb_pid):
    data = tempfile.mkdtemp(prefix="ombrevane-screens-")
    try:
        game = subprocess.Popen([driver, "--screen", screen, "--seconds", str(seconds), "--data-dir", data], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        marks = {}
        for line in game.stdout:
            word = line.strip()
            if word in ("begin", "end"):
                marks[word] = (time.monotonic(), cpu_seconds(game.pid), cpu_seconds(xvfb_pid))
            elif word:
                print(f"  {screen}: {word}")
            if word == "end":
                break
        game.wait()
        if "begin" not in marks or "end" not in marks:
            return None
        (t0, c0, x0), (t1, c1, x1) = marks["begin"], marks["end"]
        return (c1 - c0) / (t1 - t0), (x1 - x0) / (t1 - t0)
    finally:
        shutil.rmtree(data, ignore_errors=True)


def run_to_exit(argv, env):
    """Seconds from start to exit, and peak resident memory in MB."""
    start = time.monotonic()
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"screens.py: {argv[0]} failed")
    return elapsed, usage.ru_maxrss / 1024.0


# screen, seconds held, target peak in MB (None: printed only)
PEAK_SCREENS = [
    ("menu", 10.0, None),
    ("celebration", 5.0, 60.0),  # held for the five seconds it lasts: its end
]


def peak_memory_on_screen(driver, env, screen, seconds):
    """Peak resident memory in MB of the game driven to a screen and held there, or None."""
    data = tempfile.mkdtemp(prefix="ombrevane-peak-")
    try:
        game = subprocess.Popen([driver, "--screen", screen, "--seconds", str(seconds), "--data-dir", data], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        reached = False
        for line in game.stdout:
            reached = reached or line.strip() == "end"
        _, status, usage = os.wait4(game.pid, 0)
        if not reached or os.waitstatus_to_exitcode(status) != 0:
            return None
        return usage.ru_maxrss / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def print_peak_memory(driver, env):
    for screen, seconds, target in PEAK_SCREENS:
        peak = peak_memory_on_screen(driver, env, screen, seconds)
        if peak is None:
            print(f"peak memory after {seconds:.0f} s on the {screen}: failed")
        elif target is None:
            print(f"peak memory after {seconds:.0f} s on the {screen}: {peak:.1f} MB")
        else:
            print(f"peak memory after {seconds:.0f} s on the {screen}: {peak:.1f} MB (target under {target:.0f} MB): "
                  f"{verdict(peak, target)}")


def verdict(value, target):
    return "within target" if value <= target else "over target"


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    driver = os.path.join(build, "bench/screens/bench_screen_driver")
    game = os.path.join(build, "app/ombrevane")
    bare = os.path.join(build, "bench/sdl/bench_sdl_bare")
    for program in (driver, game, bare):
        if not os.access(program, os.X_OK):
            sys.exit(f"screens.py: {program} is missing: build first")
    server, display = start_xvfb()
    # Both programs hand their software-drawn frames to X directly (SDL would go through GL otherwise).
    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
               SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        print(f"Xvfb {display}, 540 x 960 window, software renderer, dummy sound device")
        print(f"{'screen':<13}{'game':>8}{'X server':>10}  target")
        for screen, seconds, target in SCREENS:
            shares = hold_screen(driver, env, screen, seconds, server.pid)
            if shares is None:
                print(f"{screen:<13}{'failed':>8}")
                continue
            game_share, server_share = shares
            print(f"{screen:<13}{game_share:>7.1%}{server_share:>10.1%}  under {target:.0%} of a core: "
                  f"{verdict(game_share, target)}")

        data = tempfile.mkdtemp(prefix="ombrevane-startup-")
        try:
            game_argv = [game, "--frames", "1", "--data-dir", data, "--cache-dir", data]
            run_to_exit(game_argv, env)  # the first run makes the save file; the files are in the cache
            run_to_exit([bare], env)
            game_runs, bare_runs = [], []
            for _ in range(STARTUP_RUNS):
                game_runs.append(run_to_exit(game_argv, env))
                bare_runs.append(run_to_exit([bare], env))
        finally:
            shutil.rmtree(data, ignore_errors=True)
        game_time = statistics.median(t for t, _ in game_runs)
        bare_time = statistics.median(t for t, _ in bare_runs)
        game_memory = statistics.median(m for _, m in game_runs)
        bare_memory = statistics.median(m for _, m in bare_runs)
        print(f"one-frame run, start to exit (median of {STARTUP_RUNS}): game {game_time * 1000:.0f} ms, "
              f"bare {bare_time * 1000:.0f} ms, ratio {game_time / bare_time:.2f} (target 1.2): "
              f"{verdict(game_time / bare_time, 1.2)}")
        print(f"peak memory: game {game_memory:.1f} MB, bare {bare_memory:.1f} MB, ratio "
              f"{game_memory / bare_memory:.2f} (target 1.7): {verdict(game_memory / bare_memory, 1.7)}")
        print_peak_memory(driver, env)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
