"""One level's board: equations laid out in rows inside a frame of border cells, blank tiles and
vacant cells around them, and in later packs some tiles that never move."""

from equations import draw_equation, equation_operators, equation_tiles
from rules import (BLANK, BORDER, IMMOVABLE, MULTIPLY, VACANT, board_is_solved, can_be_moved,
                   shuffle_for_play, value_text)

# Difficulties and seeds every board is shuffled with before it is accepted: the default and a
# harder slider position, plus no random slide at all (the anti-solved loop alone).
CHECK_DIFFICULTIES = (0.0, 0.263, 0.5)
CHECK_SEEDS = (1, 7, 42, 1000, 65537, 2026122718, -123456789, -1, 314159265, 271828182)


class Stage:
    """A run of levels that share a size and what their equations may hold."""

    def __init__(self, count, columns, rows, equations, style, vacant=1, immovable=(0, 0),
                 immovable_kinds=()):
        self.count = count                    # levels in the run
        self.columns, self.rows = columns, rows  # inside the frame
        self.equations = equations            # (fewest, most) equation rows
        self.style = style
        self.vacant = vacant
        self.immovable = immovable            # (fewest, most) tiles that never move
        self.immovable_kinds = immovable_kinds  # "sign", "number", "pillar"


class Board:
    def __init__(self, columns, rows):
        self.width, self.height = columns + 2, rows + 2
        self.cells = [BORDER] * (self.width * self.height)
        for y in range(1, self.height - 1):
            for x in range(1, self.width - 1):
                self.cells[self.at(x, y)] = BLANK
        self.equation_rows = []   # (row, first column, tiles)
        self.splits = 0
        self.operators = []

    def at(self, x, y):
        return x + y * self.width

    def inner(self):
        return [(x, y) for y in range(1, self.height - 1) for x in range(1, self.width - 1)]

    def neighbours(self, x, y):
        return [(x + dx, y + dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))]


def _equation_rows(generator, inner_rows, count):
    """Rows for the equations, chosen so that as few rows of blanks as possible lie two or more
    rows away from an equation: a vacant cell wandering among blanks far from every value tile
    could keep a board solved through all of the game's anti-solved slides."""
    best, best_far = None, None
    for _ in range(40):
        rows = list(range(1, inner_rows + 1))
        generator.shuffle(rows)
        rows = sorted(rows[:count])
        far = sum(1 for r in range(1, inner_rows + 1)
                  if r not in rows and r - 1 not in rows and r + 1 not in rows)
        if best is None or far < best_far:
            best, best_far = rows, far
        if far == 0:
            break
    return best


def _lay_equations(generator, board, stage):
    inner_columns, inner_rows = board.width - 2, board.height - 2
    count = generator.range(stage.equations[0], stage.equations[1] + 1)
    rows = _equation_rows(generator, inner_rows, count)
    seen = set()
    must = stage.style.must_use
    for i, row in enumerate(rows):
        for _ in range(60):
            operator = must if (must and i == 0) else None
            equation = draw_equation(generator, stage.style, operator)
            tiles, splits = equation_tiles(generator, equation, stage.style)
            if len(tiles) <= inner_columns and tuple(tiles) not in seen:
                break
        else:
            return False
        seen.add(tuple(tiles))
        first = 1 + generator.range(0, inner_columns - len(tiles) + 1)
        for k, tile in enumerate(tiles):
            board.cells[board.at(first + k, row)] = tile
        board.equation_rows.append((row, first, tiles))
        board.splits += splits
        board.operators += equation_operators(equation)
    return True


def _make_immovable(generator, board, stage):
    wanted = generator.range(stage.immovable[0], stage.immovable[1] + 1)
    candidates = []
    for row, first, tiles in board.equation_rows:
        for k, tile in enumerate(tiles):
            kind = "sign" if tile == "=" else ("number" if tile.isdigit() else None)
            if kind in stage.immovable_kinds:
                candidates.append((kind, board.at(first + k, row)))
    if "pillar" in stage.immovable_kinds:
        candidates += [("pillar", board.at(x, y)) for x, y in board.inner()
                       if board.cells[board.at(x, y)] == BLANK]
    generator.shuffle(candidates)
    fixed_rows = set()
    made = 0
    for kind, index in candidates:
        if made == wanted:
            break
        row = index // board.width
        if kind != "pillar" and row in fixed_rows:
            continue  # one fixed tile per equation keeps every equation partly movable
        board.cells[index] = IMMOVABLE + board.cells[index]
        if kind != "pillar":
            fixed_rows.add(row)
        made += 1
    return made == wanted


def _place_vacant(generator, board, stage):
    """Vacant cells in blank cells with a movable value tile above or below, so that the first
    slides can already break an equation."""
    places = []
    for x, y in board.inner():
        if board.cells[board.at(x, y)] != BLANK:
            continue
        vertical = [board.cells[board.at(x, y + d)] for d in (-1, 1)]
        if any(value_text(c) and can_be_moved(c) for c in vertical):
            places.append(board.at(x, y))
    generator.shuffle(places)
    if len(places) < stage.vacant:
        return False
    for index in places[:stage.vacant]:
        board.cells[index] = VACANT
    return True


def _movable_cells_connected(board):
    """All cells that hold a movable tile or are vacant form one connected region."""
    open_cells = {(x, y) for x, y in board.inner()
                  if can_be_moved(board.cells[board.at(x, y)]) or board.cells[board.at(x, y)] == VACANT}
    if not open_cells:
        return False
    start = next(iter(open_cells))
    reached, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for n in board.neighbours(x, y):
            if n in open_cells and n not in reached:
                reached.add(n)
                todo.append(n)
    return reached == open_cells


def board_problems(cells, width):
    """What keeps a board out of a pack; an empty list when it is fit to play."""
    problems = []
    height = len(cells) // width
    rows = [cells[y * width:(y + 1) * width] for y in range(height)]
    if any(c != BORDER for c in rows[0] + rows[-1]) or any(r[0] != BORDER or r[-1] != BORDER for r in rows):
        problems.append("the frame is not all border cells")
    if not board_is_solved(cells, width):
        problems.append("the solved board does not read as true equations")
    vacant = [i for i, c in enumerate(cells) if c == VACANT]
    if not vacant:
        problems.append("no vacant cell")

    def movable_next_to(i):
        x, y = i % width, i // width
        near = [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
        return any(0 <= a < width and 0 <= b < height and can_be_moved(cells[a + b * width]) for a, b in near)

    if not any(movable_next_to(i) for i in vacant):
        problems.append("no movable tile next to a vacant cell")
    for difficulty in CHECK_DIFFICULTIES:
        for seed in CHECK_SEEDS:
            if board_is_solved(shuffle_for_play(cells, width, difficulty, seed), width):
                problems.append(f"still solved after shuffling at {difficulty} from seed {seed}")
    return problems


OPERATOR_WEIGHT = {"+": 1.0, "-": 1.5, MULTIPLY: 2.0, "/": 2.5}


def difficulty_score(board):
    """A rough measure for ordering levels: size, tiles to place, operators, splits, fixed tiles."""
    inner = (board.width - 2) * (board.height - 2)
    tiles = sum(len(t) for _, _, t in board.equation_rows)
    immovable = sum(c.startswith(IMMOVABLE) for c in board.cells)
    vacant = sum(c == VACANT for c in board.cells)
    return (0.4 * inner + 1.0 * tiles + 3.0 * len(board.equation_rows)
            + sum(OPERATOR_WEIGHT[o] for o in board.operators) + 2.5 * board.splits
            + 3.0 * immovable - 2.0 * (vacant - 1))


def make_board(generator, stage):
    """A board for the stage, or None when this draw did not fit."""
    board = Board(stage.columns, stage.rows)
    if not _lay_equations(generator, board, stage):
        return None
    if stage.immovable[1] and not _make_immovable(generator, board, stage):
        return None
    if not _place_vacant(generator, board, stage) or not _movable_cells_connected(board):
        return None
    if board_problems(board.cells, board.width):
        return None
    return board
