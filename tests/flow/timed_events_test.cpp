// The level's timed-event queue: when events run (due types, order, holds), what each kind does,
// and a scenario loaded directly (no level names one).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "flow/hand_mover.hpp"
#include "tests/play/game_session.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"

namespace {

using play_test::GameSession;
using play_test::TemporaryFolder;
using Kind = LevelsManager::DueFunctionKind;
using Due = LevelsManager::DueType;
using Event = LevelsManager::TimedEvent;

// A running game with a level started, plus a body, sprite, animator and emitter of the test's own
// for events to act on. The members are public because the case lambdas reach them through a
// TimedEvents&, and a TEST_F body, being in a derived class, has no protected access through a
// reference to the base.
class TimedEvents : public ::testing::Test {
public:
    void SetUp() override {
        // SetUp runs on the finished fixture object, so the virtual before_start called here
        // reaches a derived fixture's override. `game` is assigned after the constructor returns,
        // so whatever the callback does during construction must go through the GameScene it is
        // handed and not through levels() or ui().
        game = std::make_unique<GameSession>(
            folder.path(), false, engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::utc),
            [this](GameScene& built) { before_start(built); });
        engine::SceneObject& props = levels().scene().create_object("Props");
        body = &levels().scene().create_object("Body", &props);
        sprite = &body->add_component<engine::SpriteRenderer>();
        sprite->set_color({0.2f, 0.4f, 0.6f, 1.0f});
        body->set_active(false);
        // The level's animator and particle system are pointed at the test's own components, so
        // animation and particle events act on objects the cases can read.
        levels()._animator = &props.add_component<engine::Animator>();
        emitter = &props.add_component<engine::ParticleEmitter>();
        // Cases read is_playing() through the raw pointer after a start and after a stop, so the
        // emitter must not play by itself and must outlive its effect.
        emitter->_play_on_start = false;
        emitter->_destroy_on_end = false;
        levels()._particle_system = emitter;
        play_level();
    }
    // Scenarios are authored in the scene, before its start-up indexes them.
    virtual void before_start(GameScene&) {}

    LevelsManager& levels() { return game->levels(); }
    UIController& ui() { return *game->components()._ui_controller; }
    double play_seconds() { return levels().play_time().total_seconds(); }
    // Starts level 0 through the interface's callback and lets the game settle. Cases count on
    // this to bring the play time back near 0: one case plays to 10 s and the next then waits for
    // 3 s.
    void play_level() {
        game->gameplay().from_ui_callback_level_choose(nullptr, GameMode::OmbrevaneOne, 0);
        game->settle();
    }
    // Steps frame by frame and stops on the first frame whose play time reaches the mark, so it
    // may end slightly past it; if the mark is already behind, no frame runs. The frame limit ends
    // the loop when the play time stands still, as in a hold. Nothing fails here then, and the
    // expectations that follow have to notice.
    void run_play_until(double seconds) {
        for (int i = 0; i < 100000 && play_seconds() < seconds; ++i) game->frames(1);
    }

    // A due function of the kind, due at `due` seconds of the given type, on the test body.
    Event event(Kind kind, float due = 0.0f, Due type = Due::absolute) {
        // The arguments stay as a new Event has them, and the cases use that as the "off" form: a
        // bare place_object or text_bubble hides the body, a bare ui_control unlocks, a bare
        // particle_effect stops. With the default absolute 0 s the event is due from the level's
        // start and runs at the next frame unless the queue is blocked.
        Event e;
        e.body = engine::Handle<engine::SceneObject>(body);
        e.timed_transform.is_due_function = true;
        e.timed_transform.due_function_kind = kind;
        e.timed_transform.due_seconds = due;
        e.timed_transform.due_type = type;
        return e;
    }
    // Shows the body at x: which of several placements ran last is where the body stands.
    Event place_at(float x, float due = 0.0f, Due type = Due::absolute) {
        Event e = event(Kind::place_object, due, type);
        e.timed_transform.due_arguments.place_object.is_show = true;
        e.timed_transform.transform.position = {x, 0.0f, 0.0f};
        e.timed_transform.transform.scale = {1.0f, 1.0f, 1.0f};
        return e;
    }
    float body_x() const { return body->transform().local_position().x; }

    // Each case on a level of its own, the body hidden.
    struct Case {
        const char* name;
        std::function<void(TimedEvents&)> run;
    };
    // Resets the active flag and starts a new level, nothing more: the sprite's colour and sorting
    // order and the body's position are not put back here, so a case must set what it later reads.
    void run_each(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            body->set_active(false);
            play_level();
            c.run(*this);
        }
    }

    // Declared before the game, so it is destroyed after it and the folder object lasts as long as
    // the session that uses its path.
    TemporaryFolder folder;
    std::unique_ptr<GameSession> game;
    // Owned by the game's scene; these pointers are good from SetUp until the game is destroyed.
    engine::SceneObject* body = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::ParticleEmitter* emitter = nullptr;
};

// The cases together give the queue's rule. Events are kept by time: an absolute one at its
// seconds, a relative one at the play time of its adding plus its seconds, and equal times in
// order of adding. Events are taken from the front, and whether one is due is judged by its own
// seconds against the play time, so an overdue event can still wait behind another.
TEST_F(TimedEvents, EventsRunWhenTheirDueTimeComesInTheOrderTheQueueKeeps) {
    run_each({
        {"two events due at 2 s run in the order added, in one frame",
         [](TimedEvents& t) {
             t.levels().level_event_queue_add(t.place_at(1.0f, 2.0f));
             t.levels().level_event_queue_add(t.place_at(2.0f, 2.0f));
             t.run_play_until(1.95);
             EXPECT_EQ(t.levels().level_event_queue().size(), 2u);
             EXPECT_FALSE(t.body->active_self());
             // Stops on the frame that reaches 2 s and steps no further, so an empty queue shows
             // that one frame ran both. The second placement has the last word, hence x = 2; the
             // reverse order would leave x = 1.
             t.run_play_until(2.0);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_EQ(t.body_x(), 2.0f);
         }},
        {"relative 5 s added at 10 s into an empty queue runs at the next frame",
         [](TimedEvents& t) {
             t.run_play_until(10.0);
             // Placed at 10 + 5 = 15 s, but its own 5 s is already behind the play time of 10 s,
             // and with nothing in front it runs at once.
             t.levels().level_event_queue_add(t.place_at(1.0f, 5.0f, Due::relative));
             t.game->frames(1);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_TRUE(t.body->active_self());
         }},
        {"relative 0 after absolute 0 runs after it, in the same frame",
         [](TimedEvents& t) {
             t.run_play_until(3.0);
             t.levels().level_event_queue_add(t.place_at(1.0f, 0.0f, Due::absolute));
             t.levels().level_event_queue_add(t.place_at(2.0f, 0.0f, Due::relative));
             EXPECT_EQ(t.levels().level_event_queue().front().timed_transform.due_type, Due::absolute);
             t.game->frames(1);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_EQ(t.body_x(), 2.0f);
         }},
        {"a relative event is placed by its offset but due by its own seconds",
         [](TimedEvents& t) {
             t.run_play_until(3.0);
             t.levels().level_event_queue_add(t.place_at(1.0f, 4.0f, Due::absolute));
             // By its own 2 s this event is overdue at 3 s already, but its place at 3 + 2 = 5 s
             // is behind the absolute event at 4 s. It waits until that one runs, then follows in
             // the same frame.
             t.levels().level_event_queue_add(t.place_at(2.0f, 2.0f, Due::relative));  // placed at 5 s
             EXPECT_EQ(t.levels().level_event_queue().front().timed_transform.due_type, Due::absolute);
             t.run_play_until(4.0);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_EQ(t.body_x(), 2.0f);
         }},
        {"an event that is no due function is dropped without effect",
         [](TimedEvents& t) {
             // A complete placement apart from the flag, so the flag alone accounts for the body
             // staying hidden.
             Event e = t.place_at(1.0f);
             e.timed_transform.is_due_function = false;
             t.levels().level_event_queue_add(e);
             t.game->frames(1);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_FALSE(t.body->active_self());
         }},
        {"a kind without a handler is dropped and the next due event still runs",
         [](TimedEvents& t) {
             t.levels().level_event_queue_add(t.event(Kind::items_demonstration_init));
             t.levels().level_event_queue_add(t.place_at(1.0f));
             t.game->frames(1);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_TRUE(t.body->active_self());
         }},
        {"while the game is held the play time stands and the event waits",
         [](TimedEvents& t) {
             t.run_play_until(2.9);
             t.levels().hold_game_for_animation(false);
             t.levels().level_event_queue_add(t.place_at(1.0f, 3.0f));
             // Without the hold, 2 s from 2.9 s would bring the play time to about 4.9 s, well
             // past the due 3 s. The event still in the queue shows that the play time did not
             // move.
             t.game->backend().step_seconds(2.0);
             EXPECT_EQ(t.levels().level_event_queue().size(), 1u);
             t.levels().unhold_game_for_animation();
             t.run_play_until(3.0);
             t.game->frames(1);
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_TRUE(t.body->active_self());
         }},
    });
}

TEST_F(TimedEvents, EachKindDoesItsPart) {
    run_each({
        {"hand move: the hand drags the body, and the queue waits for the end of the motion",
         [](TimedEvents& t) {
             Event move = t.event(Kind::hand_move);
             move.timed_transform.due_arguments.hand_motion = {0.5f, false, true};
             move.timed_transform.transform.position = {2.0f, -1.0f, 0.0f};
             t.levels().level_event_queue_add(move);
             // Serves as a probe behind the move: it is due at once, so as long as it stays
             // queued, the motion is what holds the queue back.
             Event lock = t.event(Kind::ui_control);
             lock.timed_transform.due_arguments.ui_control.is_lock_user_control = true;
             t.levels().level_event_queue_add(lock);
             t.game->frames(3);
             EXPECT_TRUE(t.levels().is_level_event_execution_blocked());
             EXPECT_TRUE(t.levels()._hand_mover->is_moving());
             EXPECT_EQ(t.levels().level_event_queue().size(), 1u);
             // Far longer than the motion's 0.5 s, so within this step the motion ends, the block
             // lifts and the waiting lock runs.
             t.game->backend().step_seconds(3.0);
             EXPECT_FALSE(t.levels()._hand_mover->is_moving());
             EXPECT_FALSE(t.levels().is_level_event_execution_blocked());
             EXPECT_TRUE(t.levels().level_event_queue().empty());
             EXPECT_TRUE(t.ui()._is_lock_user_control);
             t.ui().game_interface_user_control_lock(false);
             EXPECT_NEAR(t.body->transform().local_position().x, 2.0f, 1e-3f);
             EXPECT_NEAR(t.body->transform().local_position().y, -1.0f, 1e-3f);
         }},
        {"hand demonstration: the queue goes on",
         [](TimedEvents& t) {
             t.levels().level_event_queue_add(t.event(Kind::hand_demonstration));
             // Unlike a hand move, a demonstration lets the event behind it run in the same frame.
             t.levels().level_event_queue_add(t.place_at(1.0f));
             t.game->frames(1);
             EXPECT_FALSE(t.levels().is_level_event_execution_blocked());
             EXPECT_TRUE(t.body->active_self());
         }},
        {"hand hide",
         [](TimedEvents& t) {
             HandMover& hand = *t.levels()._hand_mover;
             hand._hand->set_active(true);
             hand._is_visible = true;
             t.levels().level_event_queue_add(t.event(Kind::hand_hide));
             t.game->frames(1);
             EXPECT_FALSE(hand._hand->active_self());
             EXPECT_FALSE(hand._is_visible);
         }},
        {"text bubble: shown where the event places it, then hidden",
         [](TimedEvents& t) {
             Event show = t.event(Kind::text_bubble);
             show.timed_transform.due_arguments.message = {"Slide me", true};
             show.timed_transform.transform.position = {1.5f, -2.0f, 0.5f};
             show.timed_transform.transform.scale = {2.0f, 2.0f, 1.0f};
             show.timed_transform.transform.angle = 30.0f;
             t.levels().level_event_queue_add(show);
             // No message is given, and this form hides the bubble. On a level just started its 1
             // s is still ahead, so the first frame shows the body and leaves this event waiting;
             // the 1.1 s step below then passes the mark.
             Event hide = t.event(Kind::text_bubble, 1.0f, Due::relative);
             t.levels().level_event_queue_add(hide);
             t.game->frames(1);
             EXPECT_TRUE(t.body->active_self());
             const engine::Transform& placed = t.body->transform();
             EXPECT_EQ(placed.local_position(), (engine::Vector3{1.5f, -2.0f, 0.5f}));
             EXPECT_EQ(placed.local_scale(), (engine::Vector3{2.0f, 2.0f, 1.0f}));
             EXPECT_NEAR(placed.euler_angles().z, 30.0f, 1e-3f);
             t.game->backend().step_seconds(1.1);
             EXPECT_FALSE(t.body->active_self());
         }},
        {"place object: sorting order and alpha, colour kept; order 0 keeps the sorting",
         [](TimedEvents& t) {
             Event show = t.place_at(0.5f);
             show.timed_transform.transform.order_in_layer = 7;
             show.timed_transform.due_arguments.place_object.is_change_alpha = true;
             show.timed_transform.due_arguments.place_object.alpha_value = 0.25f;
             t.levels().level_event_queue_add(show);
             t.game->frames(1);
             EXPECT_TRUE(t.body->active_self());
             EXPECT_EQ(t.sprite->sorting_order(), 7);
             EXPECT_EQ(t.sprite->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
             // This placement has order 0 and asks for no alpha change, so the 7 and the 0.25 from
             // the one before must stay. An order of 0 therefore cannot be used to bring a sprite
             // back to 0.
             t.levels().level_event_queue_add(t.place_at(0.0f));
             t.game->frames(1);
             EXPECT_EQ(t.sprite->sorting_order(), 7);
             EXPECT_EQ(t.sprite->color().a, 0.25f);
             Event hide = t.event(Kind::place_object);
             t.levels().level_event_queue_add(hide);
             t.game->frames(1);
             EXPECT_FALSE(t.body->active_self());
         }},
        {"hint: counted, and the controls come back with the hint's own release event",
         [](TimedEvents& t) {
             t.levels().before_hint(true);
             // The hint is the one event the case queues itself; the release that frees the
             // controls comes from the hint and has run by the end of the same frame.
             t.levels().level_event_queue_add(t.event(Kind::hint));
             t.game->frames(1);
             EXPECT_EQ(t.levels().level_hints_counter(), 1u);
             EXPECT_FALSE(t.ui()._is_lock_user_control);
         }},
        {"hint done: controls unlocked and the hint state cleared",
         [](TimedEvents& t) {
             t.ui().game_interface_user_control_lock(true);
             t.ui()._is_in_hint_now = true;
             t.levels().level_event_queue_add(t.event(Kind::release_control_and_unpause_all_items_and_hint_done_ui));
             t.game->frames(1);
             EXPECT_FALSE(t.ui()._is_lock_user_control);
             EXPECT_FALSE(t.ui()._is_in_hint_now);
         }},
        {"ui control: locks and unlocks, but an unlock during a hold is ignored",
         [](TimedEvents& t) {
             Event lock = t.event(Kind::ui_control);
             lock.timed_transform.due_arguments.ui_control.is_lock_user_control = true;
             const Event unlock = t.event(Kind::ui_control);
             t.levels().level_event_queue_add(lock);
             t.game->frames(1);
             EXPECT_TRUE(t.ui()._is_lock_user_control);
             t.levels().level_event_queue_add(unlock);
             t.game->frames(1);
             EXPECT_FALSE(t.ui()._is_lock_user_control);
             // The controls were free just before, so the lock seen below was set by the hold
             // itself, and the unlock event does not lift it. Otherwise a scenario could hand the
             // controls back in the middle of an animation.
             t.levels().hold_game_for_animation(false);
             t.levels().level_event_queue_add(unlock);
             t.game->frames(1);
             EXPECT_TRUE(t.ui()._is_lock_user_control);
             t.levels().unhold_game_for_animation();
         }},
        {"animation: a named integer holds the game with the panel hidden; the trigger is set",
         [](TimedEvents& t) {
             Event animation = t.event(Kind::animation);
             // Integer name, its value, then the trigger name. Naming an integer makes the level
             // hold until the animation reports back.
             animation.timed_transform.due_arguments.animation = {"help_step", 3, "wave"};
             t.levels().level_event_queue_add(animation);
             t.game->frames(1);
             EXPECT_TRUE(t.levels().is_holding_game_for_animation());
             EXPECT_FALSE(t.game->components()._ui_controller_game->_game_panel_metrics->active_self());
             EXPECT_EQ(t.levels()._animator->get_integer("help_step"), 3);
             EXPECT_TRUE(t.levels()._animator->is_trigger_set("wave"));
             // Takes the part of the animation's own call at its end; this is what ends the hold
             // and shows the panel again.
             t.levels().callback_from_animation_done(0);
             EXPECT_FALSE(t.levels().is_holding_game_for_animation());
             EXPECT_TRUE(t.game->components()._ui_controller_game->_game_panel_metrics->active_self());
         }},
        {"animation with a trigger only: no hold",
         [](TimedEvents& t) {
             Event animation = t.event(Kind::animation);
             animation.timed_transform.due_arguments.animation.variable_trigger_name = "nod";
             t.levels().level_event_queue_add(animation);
             t.game->frames(1);
             EXPECT_FALSE(t.levels().is_holding_game_for_animation());
             EXPECT_TRUE(t.levels()._animator->is_trigger_set("nod"));
         }},
        {"particle effect: started, then stopped",
         [](TimedEvents& t) {
             Event start = t.event(Kind::particle_effect);
             start.timed_transform.due_arguments.particles.is_start = true;
             t.levels().level_event_queue_add(start);
             t.game->frames(1);
             EXPECT_TRUE(t.emitter->is_playing());
             // Added after a frame has run: both events are due at 0 s, so queued together they
             // would run in one frame and the start would not be seen.
             t.levels().level_event_queue_add(t.event(Kind::particle_effect));
             t.game->frames(1);
             EXPECT_FALSE(t.emitter->is_playing());
         }},
    });
}

// The item kinds, the sound and the custom effect leave the level as it was.
TEST_F(TimedEvents, KindsWithNothingToDoChangeNothing) {
    // The list ends with FUNCTIONS_AMOUNT and a cast -1, which must be dropped just like a kind
    // without a handler. All run on one level, as none may leave a trace for the next.
    for (Kind kind : {Kind::items_control, Kind::items_demonstration_init, Kind::items_demonstration,
                      Kind::play_sound, Kind::custom_effect, Kind::FUNCTIONS_AMOUNT, static_cast<Kind>(-1)}) {
        SCOPED_TRACE(static_cast<int>(kind));
        levels().level_event_queue_add(event(kind));
        game->frames(1);
        EXPECT_TRUE(levels().level_event_queue().empty());
        EXPECT_FALSE(body->active_self());
        EXPECT_FALSE(levels().is_holding_game_for_animation());
        EXPECT_FALSE(ui()._is_lock_user_control);
        EXPECT_EQ(levels().level_hints_counter(), 0u);
    }
}

// A scenario authored in the scene: a body copied from its template under the level's effects,
// hidden, then placed and hidden again by its timed transforms; a body without a template queues
// events that have nothing to act on.
class Scenarios : public TimedEvents {
public:
    void before_start(GameScene& built) override {
        engine::SceneObject& template_object = built.scene().create_object("MarkerTemplate");
        template_object.add_component<engine::SpriteRenderer>();
        template_object.set_active(false);

        LevelsManager::TimedTransform show;
        show.is_due_function = true;
        show.due_function_kind = Kind::place_object;
        show.due_seconds = 0.5f;
        show.due_arguments.place_object.is_show = true;
        show.transform.position = {1.0f, 2.0f, 0.0f};
        show.transform.scale = {1.0f, 1.0f, 1.0f};
        LevelsManager::TimedTransform hide = show;
        hide.due_seconds = 2.0f;
        hide.due_arguments.place_object.is_show = false;

        LevelsManager::TimedBody marker;
        // Differs from the (1, 2) of the show event, so the test can tell where the copy was made
        // from where the event put it.
        marker.movable_body.transform.position = {3.0f, 4.0f, 0.0f};
        marker.movable_body.transform.angle = 90.0f;
        marker.movable_body.body = engine::Handle<engine::SceneObject>(&template_object);
        marker.timed_transforms = {show, hide};
        LevelsManager::TimedBody bodiless;
        bodiless.timed_transforms = {show};

        LevelsManager& manager = *built.components()._levels_manager;
        // The level refers to its scenario by name, so the name must be the same in both lines.
        // Level 0 is the one play_level starts.
        manager._scenarios = {LevelsManager::ScenarioType{"first_steps", {marker, bodiless}}};
        manager._levels_01[0].scenarios = {"first_steps"};
    }
};

TEST_F(Scenarios, ALoadedScenarioPlacesItsCopiesWhichGoWithTheLevel) {
    EXPECT_FALSE(levels().is_there_are_scenarios_at_start());
    levels().init_level_scenarios();
    EXPECT_TRUE(levels().is_there_are_scenarios_at_start());  // an event due before 1 s
    ASSERT_EQ(levels().level_event_queue().size(), 3u);
    // By time the queue holds the marker's show at 0.5 s, the bodiless show also at 0.5 s but
    // added later, and the marker's hide at 2 s. That is why the front event carries the copy.
    const engine::Handle<engine::SceneObject> copy = levels().level_event_queue().front().body;
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->active_self());
    EXPECT_EQ(copy->parent()->name(), "EffectsForLevel");
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_NEAR(copy->transform().euler_angles().z, 90.0f, 1e-3f);

    run_play_until(0.5);
    game->frames(1);
    EXPECT_TRUE(copy->active_self());
    EXPECT_EQ(copy->transform().local_position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    run_play_until(2.0);
    game->frames(1);
    EXPECT_FALSE(copy->active_self());
    EXPECT_TRUE(levels().level_event_queue().empty());

    // Due far beyond the play time reached, so it is still queued on leaving; the empty queue
    // below is then the work of leaving the level.
    levels().level_event_queue_add(event(Kind::place_object, 60.0f));
    game->gameplay().from_ui_callback_from_game_to_menu();
    game->frames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(levels().level_event_queue().empty());
}

TEST_F(Scenarios, AMotionEventIsQueuedForNow) {
    run_play_until(4.0);
    // Still ahead of the play time of about 4 s, so it is in the queue when the motion event is
    // added. The motion takes the place 4 + 0 = 4 s and goes in front of 4.5 s.
    levels().level_event_queue_add(event(Kind::place_object, 4.5f));
    LevelsManager::TimedTransform destination;
    destination.transform.position = {1.8f, -3.6f, 0.0f};
    levels().add_motion_event(7, 1.5f, true, false, destination);
    const Event& queued = levels().level_event_queue().front();
    // A motion event names its body by id and leaves the handle empty, unlike the events this
    // fixture builds, which carry a handle.
    EXPECT_EQ(queued.body_id, 7);
    EXPECT_FALSE(queued.body);
    EXPECT_TRUE(queued.timed_transform.is_due_function);
    EXPECT_EQ(queued.timed_transform.due_function_kind, Kind::hand_move);
    EXPECT_EQ(queued.timed_transform.due_type, Due::relative);
    EXPECT_EQ(queued.timed_transform.due_seconds, 0.0f);
    EXPECT_EQ(queued.timed_transform.transform.position, destination.transform.position);
    EXPECT_EQ(queued.timed_transform.due_arguments.hand_motion.motion_duration, 1.5f);
    EXPECT_TRUE(queued.timed_transform.due_arguments.hand_motion.hide_hand_at_the_end);
    EXPECT_FALSE(queued.timed_transform.due_arguments.hand_motion.hand_start_from_current_position);
}

// A click can leave the level between the frame that asks the hand to drag a scenario's copy and the
// frame in which the hand starts: the hand is not shown yet, so the deletion lets it go on, and the
// copy goes with the level's effects. The hand then drags nothing.
TEST_F(Scenarios, AHandMotionWhoseBodyWentWithItsLevelTouchesNothing) {
    levels().init_level_scenarios();
    const engine::Handle<engine::SceneObject> copy = levels().level_event_queue().front().body;
    ASSERT_TRUE(copy);
    levels().release_level_event_queue();
    Event move = event(Kind::hand_move);
    move.body = copy;
    move.timed_transform.due_arguments.hand_motion = {0.5f, false, true};
    move.timed_transform.transform.position = {2.0f, -1.0f, 0.0f};
    levels().level_event_queue_add(move);
    game->frames(1);
    const HandMover& hand = *levels()._hand_mover;
    // These two states make the moment under test: the motion is asked for but has not begun. They
    // are asserts because without them the rest would check some other situation.
    ASSERT_TRUE(hand.is_moving());
    ASSERT_FALSE(hand._is_visible) << "the motion starts in the next frame";

    game->gameplay().from_ui_callback_from_game_to_menu();
    game->backend().step_seconds(3.0);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(hand.is_moving()) << "the motion ran to its end, dragging nothing";
}

}  // namespace
