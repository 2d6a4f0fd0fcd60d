#pragma once
// The picture choice's content: the in-game picture under the board (one of four, seeded per level
// for the levels the seed table covers), with the fade and plain block that extend it down in its
// ground colour; the commercial break's two backgrounds and two characters. The help, win and
// failure slots have no options: their choices change nothing.
namespace engine {
class Scene;
class Image;
}  // namespace engine
class Shuffler;

struct PictureOptionsParts {
    engine::Image* commercial_background = nullptr;  // from the commercial break's window
    engine::Image* commercial_character = nullptr;
};

void build_picture_options(engine::Scene& scene, Shuffler& shuffler, const PictureOptionsParts& parts);
