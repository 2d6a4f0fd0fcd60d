"""True equations in the game's integer arithmetic, as rows of tiles.

An equation is drawn as ((a, op, b), (c, op, d)) sides; a side with no operator is (n,). Numbers
become tiles either whole ("12") or split into one tile per digit ("1", "2"), which the game reads
back as one number because neighbouring digits join.
"""

from rules import MULTIPLY, row_is_true


class Style:
    """What an equation may hold: operators, forms, number sizes, splitting."""

    def __init__(self, operators, forms, largest, largest_product=None, split=0.0, must_use=None):
        self.operators = operators          # operators to draw from
        self.forms = forms                  # "same" (a = a), "left" (a o b = c), "right" (c = a o b),
                                            # "both" (a o b = c o d)
        self.largest = largest              # largest number of a sum or difference
        self.largest_product = largest_product or largest  # largest product or dividend
        self.split = split                  # chance that a number of two or more digits is split
        self.must_use = must_use            # an operator every level of this style shows


def _pair_for(generator, operator, style):
    """(a, b, result) with a op b = result, operands at least 1, no trivial x 1 or / 1."""
    if operator == "+":
        result = generator.range(2, style.largest + 1)
        a = generator.range(1, result)
        return a, result - a, result
    if operator == "-":
        a = generator.range(2, style.largest + 1)
        b = generator.range(1, a)
        return a, b, a - b
    top = style.largest_product
    for _ in range(50):
        b = generator.range(2, 10)
        c = generator.range(2, max(3, top // b + 1))
        if b * c <= top:
            break
    else:
        b, c = 2, 2
    if operator == MULTIPLY:
        return (b, c, b * c) if generator.chance(0.5) else (c, b, b * c)
    return b * c, b, c  # an exact division reads more naturally than a truncated one


def draw_equation(generator, style, operator=None):
    form = generator.choice(style.forms)
    if form == "same":
        n = generator.range(1, style.largest + 1)
        return (n,), (n,)
    operator = operator or generator.choice(style.operators)
    a, b, result = _pair_for(generator, operator, style)
    if form == "left":
        return (a, operator, b), (result,)
    if form == "right":
        return (result,), (a, operator, b)
    # Both sides hold an operator: find a second way to the same value.
    for _ in range(40):
        other = generator.choice(style.operators)
        c, d, value = _pair_for(generator, other, style)
        if value == result and (c, other, d) != (a, operator, b):
            return (a, operator, b), (c, other, d)
        if other == "+" and result >= 2:
            c = generator.range(1, result)
            if (c, "+", result - c) != (a, operator, b):
                return (a, operator, b), (c, "+", result - c)
    return (a, operator, b), (result,)


def number_tiles(number, split):
    text = str(number)
    return list(text) if split and len(text) > 1 else [text]


def equation_tiles(generator, equation, style):
    """The equation as tiles, and how many numbers were split."""
    tiles, splits = [], 0
    for i, side in enumerate(equation):
        if i == 1:
            tiles.append("=")
        for item in side:
            if isinstance(item, int):
                split = len(str(item)) > 1 and generator.chance(style.split)
                splits += split
                tiles.extend(number_tiles(item, split))
            else:
                tiles.append(item)
    assert row_is_true(tiles), tiles
    return tiles, splits


def equation_operators(equation):
    return [item for side in equation for item in side if isinstance(item, str)]
