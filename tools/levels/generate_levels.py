#!/usr/bin/env python3
"""Writes the five level packs under assets/levels/ (one JSON file per pack, and levels.json,
the catalogue: pack order and the flavour seed of the per-row looks).

    tools/levels/generate_levels.py            # rewrites the packs; same seed, same bytes
    tools/levels/generate_levels.py --check    # the committed files equal a fresh run and pass
                                               # every board check
    tools/levels/generate_levels.py --summary  # one line per level, for reviewing a run

Standard library only.
"""

import argparse
import json
import pathlib
import signal
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from boards import board_problems, difficulty_score, make_board  # noqa: E402
from packs import PACKS  # noqa: E402
from rules import IMMOVABLE, Xorshift128, value_text  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS_FOLDER = ROOT / "assets" / "levels"
CATALOGUE = "levels.json"
FORMAT = 1
GENERATOR_SEED = 20261227
# The per-row look seed of every level is mixed with this value (see the catalogue). Any value
# works; a large odd one spreads the seeds of neighbouring levels apart.
UNIQUE_SEED_FOR_FLAVOR = 7919


def _largest_number(board):
    return max(int(t) for _, _, tiles in board.equation_rows for t in tiles if t.isdigit())


def generate(seed):
    """[(game mode, file name, [(board, stage number, score)])] for every pack."""
    seen = set()
    packs = []
    for pack_index, (game_mode, file_name, stages) in enumerate(PACKS):
        generator = Xorshift128(seed + pack_index * 1000003)
        levels = []
        for stage_number, stage in enumerate(stages):
            run = []
            while len(run) < stage.count:
                board = make_board(generator, stage)
                if board is None or tuple(board.cells) in seen:
                    continue
                seen.add(tuple(board.cells))
                run.append((board, stage_number, difficulty_score(board)))
            # Easier first within a run; of equal scores, the one with smaller numbers first.
            run.sort(key=lambda level: (level[2], _largest_number(level[0])))
            levels += run
        packs.append((game_mode, file_name, levels))
    return packs


def _quoted(cell):
    return json.dumps(cell, ensure_ascii=False)


def pack_text(game_mode, levels):
    lines = ["{", f'  "format": {FORMAT},', f'  "game_mode": "{game_mode}",', '  "levels": [']
    for n, (board, _, _) in enumerate(levels):
        width = max(len(_quoted(c)) for c in board.cells) + 1
        lines += ["    {", f'      "columns": {board.width},', f'      "rows": {board.height},',
                  '      "cells": [']
        for y in range(board.height):
            row = board.cells[y * board.width:(y + 1) * board.width]
            last = y == board.height - 1
            entries = [(_quoted(c) + ("" if last and x == len(row) - 1 else ",")).ljust(width)
                       for x, c in enumerate(row)]
            lines.append("        " + " ".join(entries).rstrip())
        lines += ["      ],", '      "scenarios": []', "    }" + ("," if n < len(levels) - 1 else "")]
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def catalogue_text(packs, seed):
    catalogue = {
        "format": FORMAT,
        "generated_by": f"tools/levels/generate_levels.py (seed {seed})",
        "unique_seed_for_flavor": UNIQUE_SEED_FOR_FLAVOR,
        "packs": [{"game_mode": game_mode, "file": file_name} for game_mode, file_name, _ in packs],
    }
    return json.dumps(catalogue, ensure_ascii=False, indent=2) + "\n"


def texts(packs, seed):
    files = {CATALOGUE: catalogue_text(packs, seed)}
    for game_mode, file_name, levels in packs:
        files[file_name] = pack_text(game_mode, levels)
    return files


def row_reading(board, y):
    values = [value_text(c) for c in board.cells[y * board.width:(y + 1) * board.width]]
    return " ".join(v for v in values if v)


def summary(packs):
    for game_mode, _, levels in packs:
        scores = [score for _, _, score in levels]
        print(f"{game_mode}: {len(levels)} levels, scores {min(scores):.1f} .. {max(scores):.1f}, "
              f"mean {sum(scores) / len(scores):.1f}")
        for n, (board, stage, score) in enumerate(levels):
            readings = [row_reading(board, y) for y in range(board.height)]
            fixed = sum(c.startswith(IMMOVABLE) for c in board.cells)
            print(f"  {n + 1:2d} stage {stage} {board.width}x{board.height} score {score:5.1f} "
                  f"fixed {fixed} | " + " | ".join(r for r in readings if r))


def check_committed(packs, seed):
    """Problems of the committed files: differences from a fresh run, boards that fail a check."""
    problems = []
    for name, text in texts(packs, seed).items():
        path = LEVELS_FOLDER / name
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            problems.append(f"{path.relative_to(ROOT)} differs from a fresh run of the generator")
    for _, file_name, _ in packs:
        path = LEVELS_FOLDER / file_name
        if not path.exists():
            continue
        seen = set()
        for n, level in enumerate(json.loads(path.read_text(encoding="utf-8"))["levels"]):
            cells = level["cells"]
            for problem in board_problems(cells, level["columns"]):
                problems.append(f"{file_name} level {n}: {problem}")
            if tuple(cells) in seen:
                problems.append(f"{file_name} level {n}: the same board as an earlier level")
            seen.add(tuple(cells))
    previous_mean = None
    for game_mode, _, levels in packs:
        mean = sum(score for _, _, score in levels) / len(levels)
        if len(levels) < 50:
            problems.append(f"{game_mode} has {len(levels)} levels, fewer than 50")
        if previous_mean is not None and mean <= previous_mean:
            problems.append(f"{game_mode} is not harder on average than the pack before it")
        previous_mean = mean
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=GENERATOR_SEED)
    parser.add_argument("--check", action="store_true", help="compare with and check the committed files")
    parser.add_argument("--summary", action="store_true", help="print one line per level")
    arguments = parser.parse_args()
    packs = generate(arguments.seed)
    if arguments.summary:
        summary(packs)
    if arguments.check:
        problems = check_committed(packs, arguments.seed)
        for problem in problems:
            print(problem, file=sys.stderr)
        print(f"levels: {'ok' if not problems else f'{len(problems)} problems'}")
        return 1 if problems else 0
    if not arguments.summary:
        LEVELS_FOLDER.mkdir(parents=True, exist_ok=True)
        for name, text in texts(packs, arguments.seed).items():
            (LEVELS_FOLDER / name).write_text(text, encoding="utf-8")
        print(f"levels: wrote {len(packs)} packs to {LEVELS_FOLDER.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    # A reader that stops early (`--summary | head`) ends the run quietly, as it would any Unix tool.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
