"""The five level packs: runs of levels, each run a little harder than the one before.

Sizes are inside the frame (a board of 3 x 4 inner cells is 5 x 6 with its border). Pack one
teaches the rule with a = a rows, then sums and differences; pack two brings products; pack three
exact divisions and numbers split over several digit tiles; pack four tiles that never move;
pack five the largest boards with all of it.
"""

from boards import Stage
from equations import Style
from rules import MULTIPLY

PLUS_MINUS = ("+", "-")
FOUR = ("+", "-", MULTIPLY, "/")

PACKS = [
    ("OmbrevaneOne", "ombrevane_one.json", [
        Stage(3, 3, 4, (1, 1), Style((), ("same",), 9)),
        Stage(3, 3, 4, (2, 2), Style((), ("same",), 20)),
        Stage(6, 5, 4, (1, 1), Style(("+",), ("left",), 9)),
        Stage(6, 5, 4, (2, 2), Style(("+",), ("left", "right"), 12)),
        Stage(8, 5, 5, (2, 2), Style(PLUS_MINUS, ("left", "right"), 12, must_use="-")),
        Stage(12, 5, 5, (2, 3), Style(PLUS_MINUS, ("left", "right"), 20)),
        Stage(12, 6, 6, (3, 3), Style(PLUS_MINUS, ("left", "right"), 20)),
    ]),
    ("OmbrevaneTwo", "ombrevane_two.json", [
        Stage(8, 5, 5, (2, 2), Style((MULTIPLY,), ("left",), 20, 30)),
        Stage(14, 6, 6, (2, 3), Style(PLUS_MINUS + (MULTIPLY,), ("left", "right"), 30, 40,
                                      must_use=MULTIPLY)),
        Stage(14, 6, 7, (3, 4), Style(PLUS_MINUS + (MULTIPLY,), ("left", "right"), 40, 50,
                                      must_use=MULTIPLY)),
        Stage(14, 7, 7, (4, 4), Style(PLUS_MINUS + (MULTIPLY,), ("left", "right", "both"), 50, 60,
                                      must_use=MULTIPLY)),
    ]),
    ("OmbrevaneThree", "ombrevane_three.json", [
        Stage(10, 6, 6, (3, 3), Style(("/",) + PLUS_MINUS, ("left", "right"), 30, 40, must_use="/")),
        Stage(14, 7, 6, (3, 3), Style(FOUR, ("left", "right"), 50, 60, split=0.4, must_use="/")),
        Stage(14, 7, 7, (4, 4), Style(FOUR, ("left", "right"), 60, 72, split=0.6, must_use="/")),
        Stage(12, 7, 8, (4, 5), Style(FOUR, ("left", "right", "both"), 80, 81, split=0.6)),
    ]),
    ("OmbrevaneFour", "ombrevane_four.json", [
        Stage(10, 7, 7, (4, 4), Style(FOUR, ("left", "right"), 60, 72, split=0.5),
              immovable=(1, 1), immovable_kinds=("sign",)),
        Stage(14, 7, 8, (4, 5), Style(FOUR, ("left", "right", "both"), 80, 81, split=0.6),
              immovable=(1, 2), immovable_kinds=("sign", "number")),
        Stage(14, 7, 8, (5, 5), Style(FOUR, ("left", "right", "both"), 90, 99, split=0.7),
              immovable=(2, 3), immovable_kinds=("sign", "number", "pillar")),
        Stage(12, 7, 9, (5, 6), Style(FOUR, ("left", "right", "both"), 99, 144, split=0.7),
              immovable=(3, 3), immovable_kinds=("sign", "number", "pillar")),
    ]),
    ("OmbrevaneFive", "ombrevane_five.json", [
        Stage(14, 7, 9, (5, 6), Style(FOUR, ("left", "right", "both"), 99, 144, split=0.8),
              immovable=(2, 3), immovable_kinds=("sign", "number", "pillar")),
        Stage(18, 7, 9, (6, 6), Style(FOUR, ("left", "right", "both"), 99, 169, split=0.85),
              immovable=(3, 4), immovable_kinds=("sign", "number", "pillar")),
        Stage(18, 7, 9, (6, 7), Style(FOUR, ("left", "right", "both"), 99, 196, split=0.9),
              immovable=(4, 5), immovable_kinds=("sign", "number", "pillar")),
    ]),
]
