// The picture beside a drop-down list follows its selection, also when the value is set from code,
// and an option without a picture clears it.
#include <gtest/gtest.h>

#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "ui/dropdown_control.hpp"

namespace {

// Sets the selection in two ways, through the control's init() and directly on the list, and
// compares the picture after each.
TEST(DropdownControlTest, ThePictureFollowsTheSelection) {
    engine::Scene scene;
    engine::HeadlessBackend backend(scene);
    engine::SceneObject& canvas = scene.create_object("Canvas");
    canvas.add_component<engine::Canvas>();
    engine::Dropdown& dropdown = scene.create_object("Dropdown", &canvas).add_component<engine::Dropdown>();
    engine::Image& image = scene.create_object("Image", &canvas).add_component<engine::Image>();
    // Two separate sprites, compared by pointer, tell which option's picture is shown even though
    // both are empty.
    const auto first = std::make_shared<engine::Sprite>(), second = std::make_shared<engine::Sprite>();
    dropdown.set_options({{"One", first}, {"Two", second}, {"Plain", nullptr}});
    DropdownControl& control = scene.create_object("Control", &canvas).add_component<DropdownControl>();
    // The links are set before the scene starts, so the control has both by its first frame.
    control._dropdown = &dropdown;
    control._image = &image;
    scene.start();

    control.init(1);
    EXPECT_EQ(image.sprite(), nullptr) << "nothing before the control's first frame";
    backend.step_frame();
    EXPECT_EQ(image.sprite(), second) << "the first frame shows the current choice";
    // No frame is stepped from here on, so the picture has to change within the call itself.
    control.init(0);
    EXPECT_EQ(image.sprite(), first) << "a value set from code moves the picture";
    // This goes past the control, which must hear of the change from the list.
    dropdown.set_value(2);
    EXPECT_EQ(image.sprite(), nullptr) << "an option without a picture clears it";
}

}  // namespace
