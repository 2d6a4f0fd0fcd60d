/*
 * Builds small interfaces in code, feeds them pointer and key input through a headless backend,
 * and checks which listeners ran and what the widgets show. Tests place widgets with UiFixture,
 * attach listeners, then call start(), which creates the backend; ui.backend is null before that.
 * ui.click presses, releases and steps one frame, so its effects can be read straight after it.
 * Fades run on stepped time, so tests on colours step past the fade or set its duration to zero.
 * Positions are canvas coordinates with y up, and an element's position is its centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/pointer.hpp"
#include "engine/ui_event_system.hpp"
#include "ui_fixture.hpp"

using namespace engine;

TEST(Pointer, ClickReachesTheTopmostInteractableButtonOnly) {
    UiFixture ui;
    std::vector<std::string> clicks;
    auto& below = ui.widget<Button>("below", {500, 500}, {400, 200});
    auto& above = ui.widget<Button>("above", {600, 500}, {200, 200});  // later sibling: drawn on top
    auto& label = ui.scene.create_object("label", &above.object()).add_component<Text>();
    label.set_raycast_target(true);  // a label on the button still lets the button take the click
    rect_of(label.object()).stretch();
    below.on_click.add_listener([&] { clicks.push_back("below"); });
    above.on_click.add_listener([&] { clicks.push_back("above"); });
    auto& glass = ui.element("glass", nullptr, {350, 500}, {100, 100}).add_component<Image>();
    glass.set_raycast_target(false);  // not a target: the pointer passes through
    ui.start();

    // x 650 lies in both buttons (below spans 300..700, above 500..700) and goes to the one on
    // top. x 350 lies only in below, underneath the glass image, which spans 300..400.
    ui.click({650, 500});
    ui.click({350, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));

    above.set_interactable(false);  // still on top: it swallows the click, the one below gets nothing
    ui.click({650, 500});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(above.current_state(), SelectionState::disabled);

    // Moving off the button before release is no click; a release elsewhere never clicks.
    ui.backend->press({350, 500});
    // The press landed on below, whose top edge is at y 600, so the pointer is outside it when the
    // button is let go.
    ui.backend->move({360, 700});
    ui.backend->release({360, 700});
    ui.backend->step_frame();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST(Pointer, BlockerSwallowsAndOverInterfaceTest) {
    UiFixture ui;
    int clicks = 0;
    auto& button = ui.widget<Button>("button", {540, 960}, {200, 100});
    button.on_click.add_listener([&] { ++clicks; });
    SceneObject& blocker = ui.scene.create_object("blocker", &ui.root);
    blocker.add_component<RaycastBlocker>();
    rect_of(blocker).stretch();
    // The blocker starts inactive so that the first checks see only the button. It is switched
    // while the scene runs, which shows that hit testing follows the active state without a
    // restart.
    blocker.set_active(false);
    ui.start();

    // This query takes any point and needs no pointer event. The one on scene.pointer() further
    // down is about the pointer itself, so the pointer is moved and a frame stepped before it is
    // read.
    EXPECT_TRUE(UiEventSystem::of(ui.scene).is_over_interface({540, 960}));
    EXPECT_FALSE(UiEventSystem::of(ui.scene).is_over_interface({100, 100}));
    ui.backend->move({100, 100});
    ui.backend->step_frame();
    EXPECT_FALSE(ui.scene.pointer().is_over_interface());

    blocker.set_active(true);
    ui.click({540, 960});
    EXPECT_EQ(clicks, 0);
    ui.backend->move({100, 100});
    ui.backend->step_frame();
    // Nothing is drawn at (100, 100), but the stretched blocker covers the whole canvas, so the
    // same point that was free before now counts as interface.
    EXPECT_TRUE(ui.scene.pointer().is_over_interface());
    blocker.set_active(false);
    ui.click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(Button, BoundIntegerListenersAndColourBlockLooks) {
    UiFixture ui;
    std::vector<int> packs;
    auto& tab = ui.widget<Button>("tab", {540, 960}, {200, 100});
    // Each pass adds another listener with its own number, so a single click runs both, in the
    // order they were added: 3, then 4.
    for (int pack : {3, 4}) tab.on_click.add_listener_bound(pack, [&](int p) { packs.push_back(p); });
    ColorBlock block;
    block.normal_color = {1, 0, 0, 1};
    block.selected_color = {0, 1, 0, 1};
    block.disabled_color = {0, 0, 1, 0.5f};
    block.fade_duration = 0.2f;
    tab.set_colors(block);
    ui.start();

    ui.click({540, 960});
    EXPECT_EQ(packs, (std::vector<int>{3, 4}));
    // target_tint is where the fade is heading and changes at once, while current_tint and the
    // drawn colour take fade_duration to get there. Stepping 0.3 s outlasts the 0.2 s fade.
    EXPECT_EQ(tab.target_tint(), block.selected_color);  // pressing selects
    ui.backend->step_seconds(0.3);
    EXPECT_EQ(tab.image()->drawn_color(), block.selected_color);

    tab.set_interactable(false);
    ui.backend->step_frame();
    EXPECT_NE(tab.current_tint(), block.disabled_color);  // fading
    ui.backend->step_seconds(0.3);
    EXPECT_EQ(tab.current_tint(), block.disabled_color);
    // A press made from code obeys the interactable flag as well: no listener runs and packs keeps
    // its two entries.
    tab.press();
    EXPECT_EQ(packs.size(), 2u);
}

TEST(Button, SpriteSwapShowsTheStateSprite) {
    UiFixture ui;
    auto& b = ui.widget<Button>("music", {540, 960}, {200, 100});
    const SpriteRef on = test_sprite("on"), selected = test_sprite("selected"), off = test_sprite("off");
    b.image()->set_sprite(on);
    b.set_transition(Transition::sprite_swap);
    // The order is highlighted, pressed, selected, disabled. There is no entry for the normal
    // state, which shows the image's own sprite, here "on".
    b.set_sprite_state({test_sprite("hl"), test_sprite("pressed"), selected, off});
    ui.start();
    EXPECT_EQ(b.image()->drawn_sprite(), on);
    b.set_interactable(false);
    // No frame is stepped between the setter and this check: a sprite swap shows at once, unlike a
    // colour fade.
    EXPECT_EQ(b.image()->drawn_sprite(), off);
    b.set_interactable(true);
    b.select();
    EXPECT_EQ(b.image()->drawn_sprite(), selected);
    EXPECT_EQ(b.image()->drawn_color(), Color::white());  // no tint with sprite swap
}

TEST(Controls, CodeSetsNotifyOnlyOnChange) {
    UiFixture ui;
    auto& slider = ui.widget<Slider>("volume", {540, 960}, {400, 40});
    auto& fill = ui.element("fill", &slider.object(), {0, 0}, {0, 0});
    // With anchors at the corners and a zero size delta, the fill is exactly as large as the area
    // between its anchors. The slider then only has to move anchor_max.x to its value: 0.5 fills
    // half the width.
    rect_of(fill).set_anchors({0, 0}, {1, 1});
    rect_of(fill).set_size_delta({0, 0});
    slider.set_fill_rect(&rect_of(fill));
    auto& drop = ui.widget<Dropdown>("hours", {540, 1500}, {300, 80});
    auto& caption = ui.scene.create_object("caption", &drop.object()).add_component<Text>();
    drop.set_caption_text(&caption);
    drop.set_options({{"6", test_sprite("h6")}, {"7", nullptr}, {"8", test_sprite("h8")}});
    auto& toggle = ui.widget<Toggle>("monday", {540, 500}, {80, 80});
    ui.start();

    std::vector<std::string> heard;
    slider.set_value(0.25f);  // before the listener: unheard
    slider.on_value_changed().add_listener([&](float v) { heard.push_back("slider " + std::to_string(v)); });
    drop.on_value_changed().add_listener([&](int v) { heard.push_back("drop " + std::to_string(v)); });
    toggle.on_value_changed().add_listener([&](bool v) { heard.push_back(std::string("toggle ") + (v ? "on" : "off")); });

    slider.set_value(0.25f);
    slider.set_value(7.0f);  // clamped to 1
    slider.set_value(1.0f);
    slider.set_value_without_notify(0.5f);
    drop.set_value(0);
    drop.set_value(2);
    drop.set_value(9);  // clamped to 2: unchanged
    drop.set_value_without_notify(1);
    // This leaves no entry in heard because a toggle starts switched on; only the change to off
    // below is reported.
    toggle.set_is_on(true);
    toggle.set_is_on(false);
    toggle.set_is_on_without_notify(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 1.000000", "drop 2", "toggle off"}));
    // The silent setters skip the listeners but still update the looks: the caption shows option
    // 1, "7", and the fill stands at 0.5.
    EXPECT_EQ(caption.text(), "7");
    EXPECT_EQ(rect_of(fill).anchor_max().x, 0.5f);

    // Player input notifies the same way: a press at three quarters of the slider, a toggle click.
    heard.clear();
    // The slider spans x 340..740, so 300 of its 400 units give 0.75. The toggle was silently left
    // on above, so its click reports off.
    ui.click({340 + 300, 960});
    ui.click({540, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 0.750000", "toggle off"}));
}

TEST(Controls, DropdownListOpensChoosesAndCloses) {
    UiFixture ui;
    auto& drop = ui.widget<Dropdown>("faces", {540, 1000}, {300, 100});
    auto& picture = ui.scene.create_object("picture", &drop.object()).add_component<Image>();
    drop.set_caption_image(&picture);
    const SpriteRef c = test_sprite("c");
    drop.set_options({{"a", test_sprite("a")}, {"b", nullptr}, {"c", c}});
    // This button spans y 750..850, the same place where option 1 of the open list lies, so one
    // click can show which of the two takes it.
    auto& under = ui.widget<Button>("under", {540, 800}, {300, 100});
    int under_clicks = 0;
    under.on_click.add_listener([&] { ++under_clicks; });
    std::vector<int> chosen;
    drop.on_value_changed().add_listener([&](int v) { chosen.push_back(v); });
    ui.start();

    ui.click({540, 1000});
    ASSERT_TRUE(drop.is_expanded());
    // Options hang below: 0 at 900..1000... the control spans 950..1050, so option 1 is 750..850.
    ui.click({540, 800});
    EXPECT_FALSE(drop.is_expanded());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(under_clicks, 0);  // the open list took the click
    EXPECT_EQ(picture.sprite(), nullptr);  // option without an image clears the picture
    EXPECT_FALSE(picture.enabled());

    ui.click({540, 1000});
    // The click outside the list leaves the value alone, so chosen still holds only the earlier
    // choice.
    ui.click({100, 100});  // a click elsewhere only closes the list
    EXPECT_FALSE(drop.is_expanded());
    EXPECT_EQ(chosen.size(), 1u);
    drop.set_value(2);
    EXPECT_EQ(picture.sprite(), c);
}

TEST(Controls, InputFieldTakesTypedTextWhileFocused) {
    UiFixture ui;
    auto& field = ui.widget<InputField>("count", {540, 960}, {400, 80});
    auto& shown = ui.scene.create_object("text", &field.object()).add_component<Text>();
    field.set_text_component(&shown);
    std::vector<std::string> ended;
    field.on_end_edit.add_listener([&](const std::string& t) { ended.push_back(t); });
    ui.start();
    auto& events = UiEventSystem::of(ui.scene);
    events.text_input("x");  // not focused: ignored
    ui.click({540, 960});
    events.text_input("4");
    events.text_input("2é");
    // Backspace removes a whole character, not a byte: "42é" becomes "42", although é is two bytes
    // long.
    events.key_backspace();
    // Return reports the text once through on_end_edit and ends the focus, which is why the "9"
    // after it is ignored.
    events.key_return();
    events.text_input("9");
    EXPECT_EQ(field.text(), "42");
    EXPECT_EQ(shown.text(), "42");
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
}

TEST(RichTextLinks, ClickOnTheTextReportsTheLinkUnderThePointer) {
    UiFixture ui;
    auto& text = ui.element("contact", nullptr, {540, 960}, {400, 100}).add_component<Text>();
    text.set_font_size(20);  // 10 px per character, 24 px per line
    text.set_text("Rate us on <link=\"rate\">the store</link> or <link=mail>mail</link>");
    std::vector<std::string> links;
    // The point handed to clicked can go straight into link_at, which gives no value where there
    // is no link; value_or turns that into "none".
    text.clicked.add_listener([&](Vector2 p) { links.push_back(text.link_at(p).value_or("none")); });
    ui.start();
    // The box spans x 340..740 and y 910..1010; line one is y 986..1010.
    ui.click({340 + 125, 1000});  // "the store" covers characters 11..19
    // Character n covers x 340 + 10n to 350 + 10n. So 125 falls on character 12 inside "the
    // store", 5 on character 0, which has no link, and 245 on character 24, the "m" of "mail".
    ui.click({340 + 5, 1000});
    ui.click({340 + 245, 1000});  // "mail" covers 24..27
    EXPECT_EQ(links, (std::vector<std::string>{"rate", "none", "mail"}));
}

TEST(Button, TakesTheImageAddedAfterItAsItsTargetAtStart) {
    UiFixture ui;
    SceneObject& o = ui.element("late", nullptr, {540, 960}, {200, 100});
    auto& button = o.add_component<Button>();
    button.set_interactable(false);  // a look asked for before the object has an image
    auto& image = o.add_component<Image>();
    ui.start();
    EXPECT_EQ(button.target_graphic(), &image);
    // The state was set while there was no image to tint, so start() has to find the image and
    // apply the look. No frame has been stepped, so the colour must be there at once, not faded
    // in.
    EXPECT_EQ(image.drawn_color(), ColorBlock{}.disabled_color);
}

TEST(Button, ColourBlockTintForEveryState) {
    UiFixture ui;
    auto& b = ui.widget<Button>("tab", {540, 960}, {200, 100});
    ui.widget<Button>("other", {540, 500}, {200, 100});
    ColorBlock block;
    block.normal_color = {1, 0, 0, 1};
    block.highlighted_color = {0, 1, 0, 1};
    block.pressed_color = {0, 0, 1, 1};
    block.selected_color = {1, 1, 0, 1};
    block.disabled_color = {0, 1, 1, 1};
    block.color_multiplier = 0.5f;
    // With no fade, the single frame stepped after each action is enough to show the final tint.
    block.fade_duration = 0;
    b.set_colors(block);
    ui.start();
    struct Step {
        const char* what;
        std::function<void()> act;
        SelectionState state;
        Color tint;  // the state's colour times the multiplier
    };
    // The steps build on each other and must stay in this order: the release needs the press
    // before it, for example. After the release the pointer is still over the button, yet the
    // state is selected, so selection outranks hovering. The multiplier scales alpha too, so an
    // alpha of 1 becomes 0.5.
    const Step steps[] = {
        {"at rest", [] {}, SelectionState::normal, {0.5f, 0, 0, 0.5f}},
        {"hovered", [&] { ui.backend->move({540, 960}); }, SelectionState::highlighted, {0, 0.5f, 0, 0.5f}},
        {"held down", [&] { ui.backend->press({540, 960}); }, SelectionState::pressed, {0, 0, 0.5f, 0.5f}},
        {"released", [&] { ui.backend->release({540, 960}); }, SelectionState::selected, {0.5f, 0.5f, 0, 0.5f}},
        {"another chosen", [&] { ui.click({540, 500}); ui.backend->move({100, 100}); }, SelectionState::normal,
         {0.5f, 0, 0, 0.5f}},
        {"not interactable", [&] { b.set_interactable(false); }, SelectionState::disabled, {0, 0.5f, 0.5f, 0.5f}},
    };
    for (const Step& s : steps) {
        s.act();
        ui.backend->step_frame();
        EXPECT_EQ(b.current_state(), s.state) << s.what;
        EXPECT_EQ(b.image()->drawn_color(), s.tint) << s.what;
    }
}

TEST(Pointer, HigherSortOrderCanvasIsHitFirst) {
    UiFixture ui;  // its canvas has sort order 0
    SceneObject& overlay = ui.scene.create_object("Overlay");
    auto& top = overlay.add_component<Canvas>();
    top.set_sort_order(5);
    std::vector<std::string> clicks;
    ui.widget<Button>("base", {540, 960}, {200, 100}).on_click.add_listener([&] { clicks.push_back("base"); });
    ui.widget<Button>("over", {540, 960}, {200, 100}, &overlay).on_click.add_listener([&] { clicks.push_back("over"); });
    ui.start();
    ui.click({540, 960});
    // Both buttons have the same rectangle, so only the canvas order decides. Going from 5 to -1
    // puts the overlay behind the base canvas at 0, and the running scene takes that up by the
    // next click.
    top.set_sort_order(-1);
    ui.click({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "base"}));
}

TEST(Controls, DropdownNearTheBottomOpensUpwardsAndHoldsThePointer) {
    UiFixture ui;
    auto& drop = ui.widget<Dropdown>("day", {540, 100}, {300, 100});  // spans y 50..150
    drop.set_options({{"mon", nullptr}, {"tue", nullptr}, {"wed", nullptr}});
    ui.start();
    // The boxes can be read while the list is still closed. Three options of 100 below the control
    // would reach from y 50 down to -250, off the canvas, so the list goes above it, starting at
    // the control's top edge, 150.
    const auto boxes = drop.item_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], (UiRect{390, 350, 300, 100}));  // the first option on top, 150..450 in all
    EXPECT_EQ(boxes[2], (UiRect{390, 150, 300, 100}));
    auto& events = UiEventSystem::of(ui.scene);
    EXPECT_FALSE(events.is_over_interface({10, 1800}));
    ui.click({540, 100});
    ASSERT_TRUE(drop.is_expanded());
    EXPECT_TRUE(events.is_over_interface({10, 1800}));  // the open list takes every press
    // y 300 lies in the middle box, 250..350, which is option 1.
    ui.click({540, 300});
    EXPECT_FALSE(drop.is_expanded());
    EXPECT_EQ(drop.value(), 1);
}

TEST(Controls, ALongDropdownListLiesInColumnsInsideTheCanvas) {
    struct Case {
        const char* where;
        Vector2 centre;  // of a control 100 high
        float width;
        int columns;
        float column_width;
    };
    // 24 options make 6 rows in four columns (600 high) or 12 rows in two (1200 high). In the
    // middle case 1200 is more than the 910 below the control. In the last case two columns of 620
    // would need 1240, so they are narrowed to 540 each.
    for (const Case& c : {Case{"near the right edge, middle", {980, 960}, 200, 4, 200}, Case{"at the top", {540, 1850}, 200, 4, 200},
                          Case{"at the bottom", {100, 60}, 200, 4, 200},
                          Case{"in the middle, fitting neither way", {540, 960}, 200, 2, 200},
                          Case{"too wide for its columns", {700, 960}, 620, 2, 540}}) {
        SCOPED_TRACE(c.where);
        UiFixture ui;
        auto& drop = ui.widget<Dropdown>("hour", c.centre, {c.width, 100});
        std::vector<DropdownOption> hours;
        for (int h = 0; h < 24; ++h) hours.push_back({std::to_string(h), nullptr});
        drop.set_options(hours);
        drop.set_item_height(100);
        drop.set_columns(c.columns);
        ui.start();
        const auto boxes = drop.item_boxes();
        ASSERT_EQ(boxes.size(), 24u);
        for (const UiRect& b : boxes) {
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x_max(), canvas_reference_width);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.y_max(), canvas_reference_height);
            EXPECT_EQ(b.width, c.column_width);
        }
        // Row by row: the next option to the right, the fifth under the first.
        EXPECT_EQ(boxes[1].x, boxes[0].x + c.column_width);
        EXPECT_EQ(boxes[1].y, boxes[0].y);
        EXPECT_EQ(boxes[c.columns].x, boxes[0].x);
        EXPECT_EQ(boxes[c.columns].y, boxes[0].y - 100);
        ui.click(c.centre);
        ASSERT_TRUE(drop.is_expanded());
        // Option 21 is away from the first row and column: row 5, column 1 with four columns, or
        // row 10, column 1 with two. Choosing it checks that clicks use the same boxes that
        // item_boxes reports.
        ui.click(boxes[21].center());
        EXPECT_EQ(drop.value(), 21);
    }
}

TEST(Controls, SliderHandleFollowsTheValueAlongItsSlideAreaAndToggleShowsItsMark) {
    UiFixture ui;
    auto& slider = ui.widget<Slider>("music", {540, 960}, {400, 40});  // x 340..740
    SceneObject& area = ui.scene.create_object("slide area", &slider.object());
    rect_of(area).stretch(50, 50, 0, 0);  // x 390..690: the handle's track
    SceneObject& handle = ui.element("handle", &area, {}, {20, 20});
    handle.add_component<Image>();
    slider.set_handle_rect(&rect_of(handle));
    auto& toggle = ui.widget<Toggle>("monday", {540, 500}, {80, 80});
    auto& mark = ui.element("mark", &toggle.object(), {}, {40, 40}).add_component<Image>();
    toggle.set_graphic(&mark);
    ui.start();

    // The click is at x 615. Measured over the whole slider that would be 275 / 400 = 0.6875; the
    // expected 0.75 holds only over the handle's parent area, 225 / 300.
    ui.click({390 + 0.75f * 300, 960});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(rect_of(handle).canvas_rect().center().x, 390 + 0.75f * 300);
    slider.set_value_without_notify(0.1f);
    // Both x anchors sit on the value, so the handle keeps its own width and only its place in the
    // area changes.
    EXPECT_EQ(rect_of(handle).anchor_min().x, 0.1f);
    EXPECT_EQ(rect_of(handle).anchor_max().x, 0.1f);

    // The toggle starts on, so its mark is visible from the start. The mark then follows the
    // silent setter as well as the click.
    EXPECT_TRUE(mark.enabled());
    toggle.set_is_on_without_notify(false);
    EXPECT_FALSE(mark.enabled());
    ui.click({540, 500});
    EXPECT_TRUE(toggle.is_on());
    EXPECT_TRUE(mark.enabled());
}
