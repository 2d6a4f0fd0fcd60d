#!/usr/bin/env python3
"""CPU share of the game on its screens against the least drawing program, and its start-up against
the bare SDL stack, in one run.

Run by hand after a build (not by CI):  bench/screens/screens.py [BUILD_DIR] [--window WxH]

Starts a virtual X server (Xvfb), then the game in a window (540 x 960 unless --window says) with
SDL's software renderer and SDL's dummy sound device (SDL_mixer opens a device as on a desktop):
  - held on the main menu (with the song store working, and with every song download failing), on a
    still level, during a level-won celebration and while the level list scrolls
    (bench_screen_driver), each read from /proc/PID/stat between its "begin" and "end" lines, with
    the frames it drew a second; bench_sdl_least_draw (one blended picture of the window's size,
    copied without scaling, and 200 small sprites at 60 frames a second) is measured the same way,
    and each screen's share is printed as a ratio to it;
  - `ombrevane --frames 1` and bench_sdl_bare (window, renderer, mixer, one PNG, one TrueType line,
    one presented frame) run in turns at the window's size, start to exit, with their peak resident
    memory; every game run is a first start, with data and cache folders of its own, made empty;
  - the game's peak resident memory after 10 s on the main menu and at the end of a celebration.
The machine may be shared: compare the ratios of one run, and repeat.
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
SCREENS = [  # screen, seconds held
    ("menu", 10.0),
    ("menu-failing-downloads", 10.0),
    ("level", 10.0),  # nothing moves but the slowly scrolling background
    ("celebration", 4.0),  # it lasts five seconds
    ("levels", 6.0),  # the level list while it scrolls
]
LEAST_DRAW_SECONDS = 6.0
STARTUP_RUNS = 20


def cpu_seconds(pid):
    """User and system time of the process, all its threads, from /proc."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_xvfb(window):
    if shutil.which("Xvfb") is None:
        sys.exit("screens.py: needs Xvfb (Debian package xvfb)")
    read, write = os.pipe()
    width, height = (int(part) for part in window.split("x"))
    screen = f"{max(1280, width)}x{max(1024, height)}x24"  # the whole window on the screen
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        sys.exit("screens.py: Xvfb did not start")
    return server, ":" + display


def measure_between_marks(argv, env, name, xvfb_pid):
    """The program's and the X server's share of a core between its "begin" and "end" lines, and the
    frames it drew a second ("drawn N" before "end"; None when it does not say)."""
    program = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    marks = {}
    drawn = None
    for line in program.stdout:
        word = line.strip()
        if word in ("begin", "end"):
            marks[word] = (time.monotonic(), cpu_seconds(program.pid), cpu_seconds(xvfb_pid))
        elif word.startswith("drawn "):
            drawn = int(word.split()[1])
        elif word:
            print(f"  {name}: {word}")
        if word == "end":
            break
    program.wait()
    if "begin" not in marks or "end" not in marks:
        return None
    (t0, c0, x0), (t1, c1, x1) = marks["begin"], marks["end"]
    fps = drawn / (t1 - t0) if drawn is not None else None
    return (c1 - c0) / (t1 - t0), (x1 - x0) / (t1 - t0), fps


def hold_screen(driver, env, screen, seconds, xvfb_pid, window):
    data = tempfile.mkdtemp(prefix="ombrevane-screens-")
    try:
        return measure_between_marks([driver, "--screen", screen, "--seconds", str(seconds), "--data-dir", data,
                                      "--window", window], env, screen, xvfb_pid)
    finally:
        shutil.rmtree(data, ignore_errors=True)


def least_drawing(least, env, xvfb_pid, window):
    """The yardstick: bench_sdl_least_draw held as long as a screen."""
    return measure_between_marks([least, "--window", window, "--seconds", str(LEAST_DRAW_SECONDS)], env,
                                 "least drawing", xvfb_pid)


def targets(window):
    """What each screen should keep to: (ratio to the least drawing program, or None), (share of a core,
    or None), (frames a second at least, or None), (ratio to the menu, or None)."""
    large = window == "1080x1920"
    return {
        "celebration": (1.5 if large else 2.0, None, 55.0 if large else None, None),
        "levels": (2.0, None, None, None),
        "level": (None, 0.05, None, None),
        "menu-failing-downloads": (None, None, None, 1.5),
    }


def drawing_screens(driver, least, env, xvfb_pid, window):
    """Each screen's share against the least drawing program, in one run."""
    print(f"{'screen':<24}{'game':>8}{'X server':>10}{'frames/s':>10}{'ratio':>8}  target")
    base = least_drawing(least, env, xvfb_pid, window)
    if base is None:
        print(f"{'least drawing':<24}{'failed':>8}")
        return
    print(f"{'least drawing':<24}{base[0]:>7.1%}{base[1]:>10.1%}{base[2]:>10.1f}{1.0:>8.2f}")
    wanted = targets(window)
    shares = {}
    for screen, seconds in SCREENS:
        measured = hold_screen(driver, env, screen, seconds, xvfb_pid, window)
        if measured is None:
            print(f"{screen:<24}{'failed':>8}")
            continue
        game_share, server_share, fps = measured
        shares[screen] = game_share
        ratio = game_share / base[0] if base[0] > 0 else float("inf")
        notes = []
        most_ratio, most_share, least_fps, most_to_menu = wanted.get(screen, (None, None, None, None))
        if most_ratio is not None:
            notes.append(f"ratio at most {most_ratio}: {verdict(ratio, most_ratio)}")
        if most_share is not None:
            notes.append(f"under {most_share:.0%} of a core: {verdict(game_share, most_share)}")
        if least_fps is not None and fps is not None:
            notes.append(f"at least {least_fps:.0f} frames/s: {verdict(least_fps, fps)}")
        if most_to_menu is not None and shares.get("menu"):
            to_menu = game_share / shares["menu"]
            notes.append(f"{to_menu:.2f} x the menu, at most {most_to_menu}: {verdict(to_menu, most_to_menu)}")
        fps_text = f"{fps:>10.1f}" if fps is not None else f"{'-':>10}"
        print(f"{screen:<24}{game_share:>7.1%}{server_share:>10.1%}{fps_text}{ratio:>8.2f}  {'; '.join(notes)}")


def first_start(game, env, window):
    """A one-frame run of the game as a player's first: no save file, nothing downloaded yet."""
    folder = tempfile.mkdtemp(prefix="ombrevane-startup-")
    try:
        return run_to_exit([game, "--frames", "1", "--window", window, "--data-dir", os.path.join(folder, "data"),
                            "--cache-dir", os.path.join(folder, "cache")], env)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def startup(game, bare, env, window):
    """The one-frame run against the bare SDL stack, both at the window's size: time and peak memory."""
    bare_argv = [bare, "--window", window]
    first_start(game, env, window)  # the programs and libraries are read from disc once, not timed
    run_to_exit(bare_argv, env)
    game_runs, bare_runs = [], []
    for _ in range(STARTUP_RUNS):
        game_runs.append(first_start(game, env, window))
        bare_runs.append(run_to_exit(bare_argv, env))
    game_time = statistics.median(t for t, _ in game_runs)
    bare_time = statistics.median(t for t, _ in bare_runs)
    game_memory = statistics.median(m for _, m in game_runs)
    bare_memory = statistics.median(m for _, m in bare_runs)
    print(f"one-frame first start at {window.replace('x', ' x ')}, start to exit (median of {STARTUP_RUNS}): "
          f"game {game_time * 1000:.0f} ms, "
          f"bare {bare_time * 1000:.0f} ms, ratio {game_time / bare_time:.2f} (target 1.2): "
          f"{verdict(game_time / bare_time, 1.2)}")
    print(f"peak memory: game {game_memory:.1f} MB, bare {bare_memory:.1f} MB, ratio "
          f"{game_memory / bare_memory:.2f} (target 1.7): {verdict(game_memory / bare_memory, 1.7)}")


def parse_arguments(argv):
    build, window = os.path.join(ROOT, "build"), "540x960"
    rest = list(argv)
    while rest:
        word = rest.pop(0)
        if word == "--window" and rest:
            window = rest.pop(0)
            size = window.split("x")
            if len(size) != 2 or not all(part.isdigit() and int(part) > 0 for part in size):
                sys.exit(f"screens.py: --window takes WxH, not {window}")
        else:
            build = word
    return os.path.abspath(build), window


def run_to_exit(argv, env):
    """Seconds from start to exit, and peak resident memory in MB."""
    start = time.monotonic()
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"screens.py: {argv[0]} failed")
    return elapsed, usage.ru_maxrss / 1024.0


# screen, seconds held, target peak in MB at 540 x 960, the size it was set for (None: printed only)
PEAK_SCREENS = [
    ("menu", 10.0, None),
    ("celebration", 5.0, 60.0),  # held for the five seconds it lasts: its end
]


def peak_memory_on_screen(driver, env, screen, seconds, window):
    """Peak resident memory in MB of the game driven to a screen and held there, or None."""
    data = tempfile.mkdtemp(prefix="ombrevane-peak-")
    try:
        game = subprocess.Popen([driver, "--screen", screen, "--seconds", str(seconds), "--data-dir", data,
                                 "--window", window], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True)
        reached = False
        for line in game.stdout:
            reached = reached or line.strip() == "end"
        _, status, usage = os.wait4(game.pid, 0)
        if not reached or os.waitstatus_to_exitcode(status) != 0:
            return None
        return usage.ru_maxrss / 1024.0
    finally:
        shutil.rmtree(data, ignore_errors=True)


def print_peak_memory(driver, env, window):
    for screen, seconds, target in PEAK_SCREENS:
        target = target if window == "540x960" else None
        peak = peak_memory_on_screen(driver, env, screen, seconds, window)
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
    build, window = parse_arguments(sys.argv[1:])
    driver = os.path.join(build, "bench/screens/bench_screen_driver")
    game = os.path.join(build, "app/ombrevane")
    bare = os.path.join(build, "bench/sdl/bench_sdl_bare")
    least = os.path.join(build, "bench/sdl/bench_sdl_least_draw")
    for program in (driver, game, bare, least):
        if not os.access(program, os.X_OK):
            sys.exit(f"screens.py: {program} is missing: build first")
    server, display = start_xvfb(window)
    # The programs hand their software-drawn frames to X directly (SDL would go through GL otherwise).
    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
               SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        print(f"Xvfb {display}, {window.replace('x', ' x ')} window, software renderer, dummy sound device")
        drawing_screens(driver, least, env, server.pid, window)
        startup(game, bare, env, window)
        print_peak_memory(driver, env, window)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
