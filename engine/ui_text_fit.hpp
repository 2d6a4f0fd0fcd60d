#pragma once
// Fitting a text to its box by its font size, for texts whose words are chosen at run time.
namespace engine {

class Text;

// True when every line of the text, as laid out in its box, lies inside the box.
bool text_fits_box(const Text& text);

// Sets the largest whole font size from `largest` down to `smallest` at which the text fits its
// box, or `smallest` when none does, and returns it. A smaller size never needs more lines, so the
// sizes are searched by halving.
float fit_text_size(Text& text, float largest, float smallest);

}  // namespace engine
