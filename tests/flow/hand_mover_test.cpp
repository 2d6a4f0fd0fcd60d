// The demonstration hand's motions on the headless clock: the walk to the object, the drag, the
// minimum speed, the end callback, a refused second motion and the immediate stop.
#include <gtest/gtest.h>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "flow/hand_mover.hpp"

namespace {

// Steps a HandMover through its motions on the headless backend and checks its state, the hand and
// the dragged object after chosen frames. The fixture makes the hand an inactive child of the
// mover object and sets its idle position and walk time before the scene starts. Each motion begun
// through move() carries the id 42, and its end callback appends that id to done, so done shows
// both that a motion ended and how often.
class HandMotion : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        engine::SceneObject& mover_object = scene.create_object("HandMover");
        hand_object = &scene.create_object("Hand", &mover_object);
        hand_object->set_active(false);
        hand = &mover_object.add_component<HandMover>();
        hand->_hand = hand_object;
        hand->set_hand_idle_position({5.88f, -3.74f, 0.0f});
        hand->hand_positioning_duration(0.5f);
        object = &scene.create_object("Tile").transform();
        scene.start();
    }
    // With the defaults the hand first jumps to its idle position and is hidden at the end. A null
    // dragged object sends the hand alone to the destination.
    void move(engine::Transform* dragged, engine::Vector3 destination, bool from_current = false, bool hide = true) {
        hand->set_destination_and_move(dragged, destination, 1.0f, from_current, hide, [this](int id) { done.push_back(id); }, 42);
    }
    engine::Vector3 hand_at() const { return hand_object->transform().local_position(); }

    engine::Scene scene;
    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::SceneObject* hand_object = nullptr;
    HandMover* hand = nullptr;
    engine::Transform* object = nullptr;
    std::vector<int> done;
};

TEST_F(HandMotion, WalksToTheObjectThenDragsItToTheDestination) {
    // The z of 0.5 differs from the hand's 0, so the exact z check at the end can tell that the
    // drag replaced it.
    object->set_local_position({1, 1, 0.5f});
    move(object, {4, -2, 0});
    backend->step_frame();
    EXPECT_EQ(hand->_motion_state, HandMover::MotionState::positioning_hand);
    EXPECT_EQ(hand_at(), (engine::Vector3{5.88f, -3.74f, 0})) << "jumps to the idle position first";
    EXPECT_TRUE(hand_object->active_self());
    EXPECT_TRUE(hand->_is_visible);
    // The walk is measured with z 0: 4.88 across and 4.74 up give about 6.80 units. Over 0.5 s
    // that is about 13.6 units/s, so here the duration sets the speed and not the 6.5 floor.
    const float walk = engine::Vector3::distance({5.88f, -3.74f, 0}, {1, 1, 0});
    EXPECT_NEAR(hand->_speed, std::max(6.5f, walk / 0.5f), 1e-4f);

    // The bound of 600 frames, ten seconds, keeps a motion that never ends from hanging the test;
    // the next check then fails instead.
    for (int i = 0; i < 600 && hand->_is_moving; ++i) backend->step_frame();
    EXPECT_FALSE(hand->_is_moving);
    EXPECT_EQ(done, (std::vector<int>{42}));
    EXPECT_NEAR(object->local_position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(object->local_position().y, -2.0f, 1e-3f);
    EXPECT_EQ(object->local_position().z, 0.0f) << "the dragged object takes the hand's z";
    EXPECT_FALSE(hand_object->active_self()) << "hidden at the end";
    EXPECT_FALSE(hand->_is_visible);
}

TEST_F(HandMotion, ShortLegsRunAtTheMinimumSpeed) {
    // Ten seconds for one unit would be 0.1 units/s, far below the floor, so the minimum speed
    // must take over.
    hand->_hand_positioning_duration = 10.0f;
    object->set_local_position({5.88f, -2.74f, 0});  // one unit from the idle position
    move(object, {5.88f, -2.74f, 0});
    backend->step_frame();
    EXPECT_FLOAT_EQ(hand->_speed, 6.5f);
    // One unit at 6.5 units/s: 10 frames of 1/60 s, then the leg is over.
    backend->step_frames(10);
    // The first frame only places the hand. The next ten, at about 0.108 units each, cover the
    // leg, but the state changes one frame after the arrival.
    EXPECT_EQ(hand->_motion_state, HandMover::MotionState::positioning_hand);
    backend->step_frame();
    EXPECT_EQ(hand->_motion_state, HandMover::MotionState::moving_the_object);
    // Destination equal to the object's place: the drag ends in its first step.
    backend->step_frame();
    EXPECT_EQ(done, (std::vector<int>{42}));
}

TEST_F(HandMotion, AHandAloneStartsFromWhereItIs) {
    hand_object->transform().set_local_position({0, 0, 0});
    move(nullptr, {2, 0, 0}, true, false);
    for (int i = 0; i < 600 && hand->_is_moving; ++i) backend->step_frame();
    EXPECT_NEAR(hand_at().x, 2.0f, 1e-3f);
    EXPECT_TRUE(hand_object->active_self()) << "kept when the motion says so";
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(HandMotion, ASecondMotionIsRefusedAndAStopEndsWithoutCallback) {
    object->set_local_position({1, 1, 0});
    // Drops earlier messages, so the error found below can come only from the refused call.
    engine::log::clear_capture();
    move(object, {3, 3, 0});
    move(object, {9, 9, 0});
    EXPECT_TRUE(engine::log::captured_contains(
        engine::log::Level::error,
        "HandMover, set_destination_and_move, trying to move object while previous motion hasn't completed."));
    EXPECT_EQ(hand->_destination_object, (engine::Vector3{3, 3, 0}));
    // The walk takes about 30 frames, so the stop after five lands in the middle of it.
    backend->step_frames(5);
    hand->immediate_stop();
    EXPECT_FALSE(hand->_is_moving);
    EXPECT_FALSE(hand_object->active_self());
    // One more second gives a motion that survived the stop time to reach its callback.
    backend->step_frames(60);
    EXPECT_TRUE(done.empty());
    move(nullptr, {0, 0, 0});
    EXPECT_TRUE(hand->_is_moving) << "a new motion can start after a stop";
}

TEST(HandMoverMath, CloseEnoughLooksAtXAndYOnly) {
    EXPECT_TRUE(HandMover::is_close_enough({1, 1, 0}, {1.0005f, 1, 9}));
    EXPECT_FALSE(HandMover::is_close_enough({1, 1, 0}, {1.002f, 1, 0}));
    // Offsets of 0.3 and 0.4 make a distance of 0.5, just inside the given tolerance of 0.51.
    EXPECT_TRUE(HandMover::is_close_enough({0, 0, 0}, {0.3f, 0.4f, 0}, 0.51f));
}

}  // namespace
