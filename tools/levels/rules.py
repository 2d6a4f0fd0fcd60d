"""The game's rules as the level tools need them: cell strings, the equation-by-rows test, the
engine's random generator and the board shuffle with its anti-solved loop.

These mirror the C++ model (model/tile_state, model/solution_verifier_equation_by_lines,
engine/random, model/board_shuffle) so that a board the tools accept behaves the same in the game.
"""

import math
import struct

BLANK = "blank"
VACANT = ""
BORDER = "border"
IMMOVABLE = "immovable_"
MULTIPLY = "\u00d7"
OPERATORS = ("+", "-", MULTIPLY, "/")
COMPARISONS = ("=", "<", ">")
INT32_MAX = 2**31 - 1
MASK32 = 0xFFFFFFFF


def strip_immovable(cell):
    """(is_immovable, the rest as the grammar reads it)."""
    if cell.startswith(IMMOVABLE):
        return True, cell[len(IMMOVABLE):] if len(cell) > len(IMMOVABLE) else cell
    return False, cell


def tile_kind(cell):
    immovable, rest = strip_immovable(cell)
    if rest in (BLANK, BORDER, "impossible", "invisible"):
        return immovable, rest
    if rest == "":
        return immovable, "vacant"
    if rest.isascii() and rest.isdigit():
        return immovable, "number"
    if len(rest) == 2:
        return immovable, "line"
    if rest in OPERATORS or rest == "=":
        return immovable, "operator"
    if len(rest) == 1 and "a" <= rest <= "z":
        return immovable, "letter"
    return immovable, "impossible"


def value_text(cell):
    """The face text: digits, operator, letter or line code; "" for everything else."""
    _, kind = tile_kind(cell)
    if kind in ("number", "operator", "letter", "line"):
        return strip_immovable(cell)[1]
    return ""


def can_be_moved(cell):
    immovable, kind = tile_kind(cell)
    if immovable:
        return False
    return kind in ("operator", "number", BLANK, "letter", "line")


def _wrap32(value):
    return ((value + 2**31) & MASK32) - 2**31


def _operand(text):
    if not text or not (text.isascii() and text.isdigit()):
        return None
    value = int(text)
    return value if value <= INT32_MAX else None


def evaluate_side(values):
    """A side's value, or None when the side is not a number or two numbers with one operator."""
    text, left, operator = "", None, None
    for value in values:
        if value in COMPARISONS:
            return None
        if value in OPERATORS:
            if operator is not None or text == "":
                return None
            left, operator, text = text, value, ""
        else:
            text += value
    if operator is None:
        return _operand(text)
    a, b = _operand(left), _operand(text)
    if a is None or b is None:
        return None
    if operator == "+":
        return _wrap32(a + b)
    if operator == "-":
        return _wrap32(a - b)
    if operator == MULTIPLY:
        return _wrap32(a * b)
    if b == 0:
        return None
    return a // b  # both operands are non-negative, so this truncates


def row_is_true(cells):
    values = [v for v in (value_text(c) for c in cells) if v]
    if not values:
        return True
    sign = next((i for i, v in enumerate(values) if v in COMPARISONS), -1)
    if sign < 0:
        return False
    left, right = evaluate_side(values[:sign]), evaluate_side(values[sign + 1:])
    if left is None or right is None:
        return False
    return {"=": left == right, "<": left < right, ">": left > right}[values[sign]]


def board_is_solved(cells, width):
    return all(row_is_true(cells[y:y + width]) for y in range(0, len(cells), width))


class Xorshift128:
    """The engine's global generator, draw for draw."""

    def __init__(self, seed):
        self.init_state(seed)

    def init_state(self, seed):
        state = [seed & MASK32]
        for _ in range(3):
            state.append((state[-1] * 1812433253 + 1) & MASK32)
        self._s = state

    def next_u32(self):
        t = self._s[0]
        t ^= (t << 11) & MASK32
        t ^= t >> 8
        s3 = self._s[3]
        new = s3 ^ (s3 >> 19) ^ t
        self._s = [self._s[1], self._s[2], s3, new]
        return new

    def range(self, low, high):
        """[low, high) for high > low, as the engine draws it."""
        r = self.next_u32()
        if high > low:
            return low + r % (high - low)
        if high < low:
            return low - r % (low - high)
        return low

    def choice(self, items):
        return items[self.range(0, len(items))]

    def chance(self, probability):
        return self.next_u32() < probability * 2**32

    def shuffle(self, items):
        for k in range(len(items) - 1, 0, -1):
            j = self.range(0, k + 1)
            items[j], items[k] = items[k], items[j]


_OFFSETS = ((-1, 0), (1, 0), (0, -1), (0, 1))  # left, right, up, down


def shuffle_with_slides(cells, width, steps, seed, generator):
    """The board's seeded shuffle by single slides, on a list of cell strings in place."""
    height = len(cells) // width
    vacant = [i for i, c in enumerate(cells) if tile_kind(c) == (False, "vacant")]
    generator.init_state(seed)
    if not vacant:
        return
    order = [0, 1, 2, 3]
    step = 0
    while step < steps and vacant:
        step += 1
        index = vacant.pop(generator.range(0, len(vacant)))
        generator.shuffle(order)
        x, y = index % width, index // width
        for m in order:
            nx, ny = x + _OFFSETS[m][0], y + _OFFSETS[m][1]
            if 0 <= nx < width and 0 <= ny < height and can_be_moved(cells[nx + ny * width]):
                n = nx + ny * width
                cells[index], cells[n] = cells[n], cells[index]
                vacant.append(n)
                break


def _to_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def shuffle_steps(difficulty):
    """Random slides for a difficulty: round(e^(10.7524 d) * 0.6419230103492737 - 3.739449977874756)."""
    x = _to_float32(_to_float32(difficulty) * _to_float32(10.7524))
    v = _to_float32(math.exp(x) * 0.6419230103492737 - 3.739449977874756)
    return round(v)  # halves to even, as the game rounds


def shuffle_for_play(cells, width, difficulty, seed):
    """The shuffled board a level starts from: the difficulty's slides, then single slides with
    seeds seed, seed + 1, ... while the board still reads solved (at most 100)."""
    board = list(cells)
    generator = Xorshift128(0)
    shuffle_with_slides(board, width, shuffle_steps(difficulty), seed, generator)
    for i in range(100):
        if not board_is_solved(board, width):
            break
        shuffle_with_slides(board, width, 1, _wrap32(seed + i), generator)
    return board
