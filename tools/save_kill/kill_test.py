#!/usr/bin/env python3
"""Kills the game at random moments while it writes its save file, hundreds of times over, then
checks that the save file decoded after every kill and that nothing is left behind.

Run by hand after a build (it is not part of CI; a few minutes for the default rounds):

    tools/save_kill/kill_test.py [--rounds 300] [--build build] [--seed 1] [--keep]

The game runs off-screen (SDL's dummy video and audio drivers) on a data folder of its own and
plays scripted clicks: a pack, restart, the menu, another pack, ...; each of these writes the save
file. Every round starts the game on the folder the last round left and kills it with SIGKILL:
every other round at a random moment of such a run, the others within 2 ms after a write has begun
(its temporary file appeared), so that many kills land inside a write. After each kill the save file must decode (build/tools/save_kill/
save_check, the game's own decoder), and no start may have found it unreadable (the game would
have kept such a file aside as "<save>.unreadable-..."). At the end one run goes to its end and
nothing may be left behind: no half-written "<save>.writing", no kept-aside file.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SAVE = "b50ab2be3875eee6"
# Window points of the 540 x 960 window: the pack buttons, the in-game menu and restart buttons.
CLICKS = ["3:270,264", "12:468,175", "22:72,175", "32:270,332", "42:468,175", "52:72,175",
          "62:270,400", "72:468,175", "82:72,175", "92:270,468"]
FRAMES = 100


def game_command(game, data):
    command = [str(game), "--data-dir", str(data), "--frames", str(FRAMES)]
    for click in CLICKS:
        command += ["--click", click]
    return command


def environment():
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env.pop("OMBREVANE_ASSETS_DIR", None)
    return env


def save_state(path):
    """What tells one write of the save file from another: its inode and change time."""
    try:
        status = path.stat()
    except FileNotFoundError:
        return None
    return status.st_ino, status.st_mtime_ns, status.st_size


def decodes(checker, path):
    result = subprocess.run([str(checker), str(path)], capture_output=True, text=True)
    return result.returncode == 0, result.stdout.strip()


def wait_for_a_write(temporary, limit):
    """Returns once a write has begun (its temporary file is there), or after limit seconds."""
    end = time.monotonic() + limit
    while not temporary.exists() and time.monotonic() < end:
        pass


def left_behind(data):
    return sorted(p.name for p in data.iterdir()
                  if p.name.startswith(SAVE) and p.name != SAVE)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--build", type=Path, default=ROOT / "build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep the data folder and print where it is")
    arguments = parser.parse_args()
    game = arguments.build / "app" / "ombrevane"
    checker = arguments.build / "tools" / "save_kill" / "save_check"
    for needed in (game, checker):
        if not needed.exists():
            sys.exit(f"kill_test: {needed} is missing; build first (cmake --build {arguments.build})")
    generator = random.Random(arguments.seed)
    env = environment()
    data = Path(tempfile.mkdtemp(prefix="ombrevane-kill-"))
    save = data / SAVE

    # One whole run first: a save to protect from the start, and the length of a run to kill in.
    started = time.monotonic()
    subprocess.run(game_command(game, data), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    span = time.monotonic() - started

    counts = {"mid_write": 0, "after_write": 0, "before_write": 0}
    bad = []
    kept_aside = set()
    for round_number in range(arguments.rounds):
        before = save_state(save)
        process = subprocess.Popen(game_command(game, data), env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if round_number % 2 == 0:
            time.sleep(generator.uniform(0.0, span))
        else:
            wait_for_a_write(data / (SAVE + ".writing"), span)
            time.sleep(generator.uniform(0.0, 0.002))
        process.send_signal(signal.SIGKILL)
        process.wait()
        if (data / (SAVE + ".writing")).exists():
            counts["mid_write"] += 1
        elif save_state(save) != before:
            counts["after_write"] += 1
        else:
            counts["before_write"] += 1
        ok, said = decodes(checker, save)
        if not ok:
            kept = data / f"bad-{round_number}"
            shutil.copyfile(save, kept) if save.exists() else None
            bad.append(f"round {round_number}: {said}")
        kept_aside.update(name for name in left_behind(data) if ".unreadable-" in name)

    # A run to its end writes again: no half-written file or kept-aside file may remain.
    subprocess.run(game_command(game, data), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    ok, said = decodes(checker, save)
    if not ok:
        bad.append(f"after the last run: {said}")
    remaining = left_behind(data)

    print(f"kill_test: {arguments.rounds} kills of the game, during {span:.2f} s runs that write the save file")
    print(f"  killed in the middle of a write: {counts['mid_write']}")
    print(f"  killed after a completed write:  {counts['after_write']}")
    print(f"  killed before any write:         {counts['before_write']}")
    print(f"  saves that did not decode:       {len(bad)}")
    print(f"  unreadable saves kept aside:     {len(kept_aside)}")
    print(f"  left behind at the end:          {len(remaining)}{': ' + ', '.join(remaining) if remaining else ''}")
    for line in bad:
        print(f"  {line}")
    if arguments.keep or bad or remaining:
        print(f"  data folder: {data}")
    else:
        shutil.rmtree(data)
    sys.exit(1 if bad or kept_aside or remaining else 0)


if __name__ == "__main__":
    main()
