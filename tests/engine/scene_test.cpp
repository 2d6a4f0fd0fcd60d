/*
 * Builds small scenes and checks the object tree, transforms, callback order, deferred
 * destruction, templates and copying. Tests of callbacks attach Probe components that write into
 * one journal, clear it at chosen points and compare it with a literal list, so both the order and
 * the absence of calls are checked. The journal is declared before the Scene in each of these
 * tests, so it is destroyed after it and outlives the probes. Frames run only when a
 * HeadlessBackend is stepped, after scene.start().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

// Records every callback it gets into a shared journal as "name:callback".
class Probe : public Cloneable<Probe> {
public:
    // The journal is borrowed, not owned, and must outlive the probe. A cloned probe keeps the
    // same journal and tag, so its notes look just like the original's.
    Probe(std::vector<std::string>* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void on_scene_start() override { note("start"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_start_step() override { note("start step"); }
    void on_frame_step() override { note("step"); }
    void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }
    void on_application_quit() override { note("quit"); }
    void on_destroy() override { note("destroy"); }
    void note(const std::string& what) { _journal->push_back(_tag + ":" + what); }

    std::vector<std::string>* _journal;
    std::string _tag;
    SceneObject* _linked = nullptr;  // an object inside the same template
    // A copy starts out with the original's pointer and swaps it here for the matching object of
    // the copied tree. A probe whose link was never set passes null through the map.
    void on_cloned(const CloneMap& map) override { _linked = map.map(_linked); }
};

// The tolerance is absolute and applies to each axis on its own. EXPECT rather than ASSERT lets
// one failure report all three axes.
void expect_near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(SceneObjects, HierarchySiblingOrderAndFind) {
    Scene scene;
    SceneObject& root = scene.create_object("root");
    SceneObject& a = scene.create_object("a", &root);
    SceneObject& b = scene.create_object("b", &root);
    SceneObject& c = scene.create_object("c", &b);
    EXPECT_EQ(root.child_count(), 2u);
    EXPECT_EQ(root.find_child("b/c"), &c);
    EXPECT_EQ(scene.find("root/b/c"), &c);
    EXPECT_EQ(root.find_child("missing"), nullptr);
    // The order goes from a, b to b, a, which is why a is next found at index 1.
    b.set_as_first_sibling();
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.sibling_index(), 1);
    a.set_sibling_index(-5);  // clamped
    EXPECT_EQ(root.child(0), &a);
    // A new child goes to the end: after a and b, c gets index 2, and b is left empty.
    c.set_parent(&root);
    EXPECT_EQ(root.child(2), &c);
    EXPECT_EQ(b.child_count(), 0u);
    root.set_parent(&c);  // would be a cycle: ignored
    EXPECT_EQ(root.parent(), nullptr);
}

TEST(SceneObjects, EulerAnglesReadBackNormalised) {
    Scene scene;
    SceneObject& o = scene.create_object("o");
    struct Case {
        Vector3 set, expect;
    };
    // Angles wrap into one turn: 450 - 360 = 90 and -90 + 360 = 270. The tiny negative angle is
    // the hard case: -1e-7 + 360 rounds to exactly 360 in a float, which lies outside the range
    // and has to come back as 0.
    const Case cases[] = {
        {{0, 0, 450}, {0, 0, 90}},       {{0, 0, -90}, {0, 0, 270}}, {{720, -360, 360}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},    {{0, 0, -0.0f}, {0, 0, 0}}, {{-1e-7f, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        o.transform().set_local_euler_angles(c.set);
        const Vector3 e = o.transform().local_euler_angles();
        // The range includes 0 but not 360. It is tested exactly, because the tolerance of
        // expect_near would accept a slightly negative angle as 0.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        expect_near(e, c.expect);
        // The quaternion form reads back the same rotation.
        expect_near(Quaternion::euler(o.transform().euler_angles()) * Vector3{1, 2, 3},
                    Quaternion::euler(c.set) * Vector3{1, 2, 3});
    }
}

TEST(SceneObjects, WorldPlacementThroughParents) {
    Scene scene;
    SceneObject& parent = scene.create_object("parent");
    parent.transform().set_local_position({10, 0, 0});
    parent.transform().set_local_euler_angles({0, 0, 90});
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject& child = scene.create_object("child", &parent);
    child.transform().set_local_position({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees to (0, 2, 0) and moves by the parent's position to (10, 2, 0).
    expect_near(child.transform().position(), {10, 2, 0});
    expect_near(child.transform().euler_angles(), {0, 0, 90});
    // World setters work back through the parent: its own position gives local zero, and a world
    // angle of 180 under a parent turned by 90 leaves a local 90.
    child.transform().set_position({10, 0, 0});
    expect_near(child.transform().local_position(), {0, 0, 0});
    child.transform().set_euler_angles({0, 0, 180});
    expect_near(child.transform().local_euler_angles(), {0, 0, 90});
    // Re-parenting keeps the world placement unless asked otherwise.
    child.transform().set_local_position({1, 0, 0});
    // Without a parent, local and world values are the same, so the child takes over the parent's
    // factor of 2 as its own scale.
    child.set_parent(nullptr);
    expect_near(child.transform().position(), {10, 2, 0});
    expect_near(child.transform().local_scale(), {2, 2, 2});
    // With false the local values stay and the world placement changes instead: local (10, 2, 0)
    // now lies at (10 - 4, 20, 0) = (6, 20, 0) in the world.
    child.set_parent(&parent, false);
    expect_near(child.transform().local_position(), {10, 2, 0});
}

TEST(SceneObjects, LifecycleOrderEnableAndDeferredDestruction) {
    std::vector<std::string> journal;
    Scene scene;
    SceneObject& root = scene.create_object("root");
    SceneObject& child = scene.create_object("child", &root);
    root.add_component<Probe>(&journal, "last").set_start_last(true);
    root.add_component<Probe>(&journal, "a");
    child.add_component<Probe>(&journal, "b");
    SceneObject& off = scene.create_object("off");
    off.set_active(false);
    off.add_component<Probe>(&journal, "off");
    scene.create_template("tpl").add_component<Probe>(&journal, "tpl");
    scene.start();
    // All starts come before the first enable. The start-last flag delays only the start: "last"
    // was added first and is still enabled first. An inactive object gets its start but no enable,
    // and a template gets neither.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "off:start", "last:start", "last:enable",
                                                 "a:enable", "b:enable"}));
    journal.clear();

    root.set_active(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"last:disable", "a:disable", "b:disable"}));
    journal.clear();
    // Disabling a component whose parent is already inactive writes no note, as it was not
    // running. Its own flag still counts later: activating root again enables the other two and
    // leaves b out.
    child.get_component<Probe>()->set_enabled(false);
    root.set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"last:enable", "a:enable"}));
    EXPECT_FALSE(child.get_component<Probe>()->is_active_and_enabled());
    journal.clear();

    HeadlessBackend backend(scene);
    // The handle watches the object without keeping it alive, so it can tell when the object is
    // really gone.
    Handle<SceneObject> handle(root);
    root.destroy();
    EXPECT_TRUE(handle);  // still there until the end of the frame
    backend.step_frame();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.is_gone());
    // An object marked for destruction still gets its whole frame, the first start step included.
    // Then all disables run before the first destroy. The probe b was disabled already, so it gets
    // no step and no second disable, but it is still destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"last:start step", "a:start step", "last:step", "a:step",
                                                 "last:disable", "a:disable", "last:destroy", "a:destroy",
                                                 "b:destroy"}));
    EXPECT_EQ(scene.find("root"), nullptr);
}

TEST(SceneObjects, PauseQuitAndImmediateDestruction) {
    std::vector<std::string> journal;
    Scene scene;
    SceneObject& keeper = scene.create_object("keeper");
    keeper.add_component<Probe>(&journal, "k");
    SceneObject& list = scene.create_object("list");
    for (int i = 0; i < 3; ++i) scene.create_object("item", &list).add_component<Probe>(&journal, "i");
    SceneObject& off = scene.create_object("off");
    off.add_component<Probe>(&journal, "off");
    off.set_active(false);
    scene.start();
    HeadlessBackend backend(scene);
    journal.clear();
    backend.pause();
    backend.resume();
    backend.step_frame();
    // Four active probes, the keeper and three items, write one note per round: pause fills 0 to
    // 3, resume 4 to 7, and the start steps begin at 8.
    EXPECT_EQ(journal[0], "k:pause");
    EXPECT_EQ(journal[4], "k:resume");
    EXPECT_EQ(journal[8], "k:start step");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off:pause"), 0);  // inactive: no notices
    // Destroying the children at once, first child first, until none is left.
    int rounds = 0;
    while (list.child_count() > 0 && rounds++ < 10) list.child(0)->destroy_immediate();
    // The child count drops at once, without a frame in between. The empty list ends the loop
    // before rounds is raised again, so three children give exactly 3; the cap of 10 only stops an
    // endless loop if removal fails.
    EXPECT_EQ(rounds, 3);
    journal.clear();
    backend.quit();
    // A requested quit still lets one frame run, so the keeper notes a step after its quit notice.
    // The destroyed items write nothing.
    EXPECT_EQ(backend.run_until_quit(10), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"k:quit", "k:step"}));  // the start step came only once
}

TEST(SceneObjects, TemplateCopyKeepsComponentsChildrenAndInnerReferences) {
    std::vector<std::string> journal;
    Scene scene;
    SceneObject& tpl = scene.create_template("tile");
    SceneObject& face = scene.create_object("face", &tpl);
    face.transform().set_local_position({0, 0, -0.1f});
    Probe& probe = tpl.add_component<Probe>(&journal, "tile");
    // The link points inside the template, so the copy can show whether it was redirected or still
    // points at the original face.
    probe._linked = &face;
    face.add_component<Probe>(&journal, "face");
    SceneObject& outside = scene.create_object("board");
    outside.transform().set_local_position({5, 0, 0});
    scene.start();
    EXPECT_TRUE(journal.empty());  // templates get no callbacks

    SceneObject& copy = scene.instantiate_local(tpl, &outside, {1.8f, -1.8f, 0}, {0, 0, 90});
    EXPECT_EQ(copy.name(), "tile");
    EXPECT_EQ(copy.parent(), &outside);
    // The offset is local to the board at (5, 0, 0): 5 + 1.8 = 6.8.
    expect_near(copy.transform().position(), {6.8f, -1.8f, 0});
    expect_near(copy.transform().local_euler_angles(), {0, 0, 90});
    SceneObject* copied_face = copy.find_child("face");
    ASSERT_NE(copied_face, nullptr);
    EXPECT_NE(copied_face, &face);
    expect_near(copied_face->transform().local_position(), {0, 0, -0.1f});
    Probe* copied_probe = copy.get_component<Probe>();
    ASSERT_NE(copied_probe, nullptr);
    EXPECT_NE(copied_probe, &probe);
    EXPECT_EQ(copied_probe->_linked, copied_face);  // redirected to the copy
    // The search includes the object it starts from: one probe on the tile, one on the face.
    EXPECT_EQ(copy.get_components_in_children<Probe>().size(), 2u);
    // In a running scene a copy is started and enabled object by object, parent first, unlike
    // scene.start(), which finishes all starts before enabling.
    EXPECT_EQ(journal, (std::vector<std::string>{"tile:start", "tile:enable", "face:start", "face:enable"}));
    // A template built after the start gets no callbacks either.
    scene.create_template("late").add_component<Probe>(&journal, "late");
    EXPECT_EQ(journal.size(), 4u);

    // Here the placement is in world space, so the local position makes up for the board: 0 - 5 =
    // -5.
    SceneObject& at_world = scene.instantiate_world(tpl, &outside, {0, 0, 0}, {0, 0, 45});
    expect_near(at_world.transform().position(), {0, 0, 0});
    expect_near(at_world.transform().local_position(), {-5, 0, 0});
    expect_near(at_world.transform().euler_angles(), {0, 0, 45});
}

TEST(SceneObjects, CopyPlacedInsideItsOriginalCopiesTheOriginalOnly) {
    Scene scene;
    SceneObject& row = scene.create_object("row");
    SceneObject& cell = scene.create_object("cell", &row);
    scene.create_object("mark", &cell);
    scene.start();
    // The target parent lies inside the tree being copied. If the walk over the originals also met
    // the new copy, it would go on copying its own result.
    SceneObject& copy = scene.instantiate(row, &cell);
    EXPECT_EQ(copy.parent(), &cell);
    EXPECT_EQ(cell.child_count(), 2u);  // mark and the copy
    ASSERT_NE(copy.find_child("cell/mark"), nullptr);
    EXPECT_EQ(copy.find_child("cell")->child_count(), 1u);  // the copy is not copied into itself
    EXPECT_EQ(scene.object_count(), 1u + 3u + 3u);          // templates root, originals, copies
}

// A component steps in a frame exactly when it and every parent are active and it is enabled,
// however that came about; a step that shows or hides a later object counts in the same frame.
TEST(SceneObjects, OnlyComponentsActiveThroughTheirParentsStep) {
    std::vector<std::string> journal;
    Scene scene;
    SceneObject& top = scene.create_object("top");
    SceneObject& middle = scene.create_object("middle", &top);
    SceneObject& leaf = scene.create_object("leaf", &middle);
    SceneObject& hidden = scene.create_object("hidden");
    hidden.set_active(false);
    SceneObject& tpl = scene.create_template("copy");
    tpl.add_component<Probe>(&journal, "copy");
    Probe& deep = leaf.add_component<Probe>(&journal, "leaf");
    scene.start();
    HeadlessBackend backend(scene);
    // Uses up the leaf's one-time start step, so that later frames show plain steps only.
    backend.step_frame();  // the start steps

    // Clearing first drops the enable and disable notes of the changes made between frames. The
    // journal is returned as a copy, so the next call cannot alter a result.
    const auto frame = [&] {
        journal.clear();
        backend.step_frame();
        return journal;
    };
    using Journal = std::vector<std::string>;
    EXPECT_EQ(frame(), (Journal{"leaf:step"}));
    top.set_active(false);
    EXPECT_EQ(frame(), Journal{}) << "an inactive grandparent";
    top.set_active(true);
    deep.set_enabled(false);
    EXPECT_EQ(frame(), Journal{}) << "disabled";
    deep.set_enabled(true);
    leaf.set_parent(&hidden);
    EXPECT_EQ(frame(), Journal{}) << "moved under an inactive object";
    leaf.set_parent(&middle);
    EXPECT_EQ(frame(), (Journal{"leaf:step"})) << "moved back";
    SceneObject& copy = scene.instantiate(tpl, &hidden);
    EXPECT_EQ(frame(), (Journal{"leaf:step"})) << "copied under an inactive object";
    copy.set_parent(&top);
    // The copy's start step waited until its first active frame, and start steps run before the
    // ordinary steps of that frame.
    EXPECT_EQ(frame(), (Journal{"copy:start step", "leaf:step", "copy:step"})) << "then shown";

    // Switches another object from within a step. The target is used unchecked, so it must be set
    // before the next frame.
    struct Shows : Cloneable<Shows> {
        SceneObject* target = nullptr;
        bool show = true;
        void on_frame_step() override { target->set_active(show); }
    };
    Shows& shows = leaf.add_component<Shows>();
    SceneObject& shown = scene.create_object("shown");
    shown.set_active(false);
    shown.add_component<Probe>(&journal, "shown");
    shows.target = &shown;
    // Enabled in mid-frame, the later object still steps in this frame, but the round of start
    // steps is already over, so its own comes first in the next frame.
    EXPECT_EQ(frame(), (Journal{"leaf:step", "copy:step", "shown:enable", "shown:step"}));
    shows.show = false;
    // The start step runs before the object is hidden, and the hiding comes before its turn to
    // step, so it notes a disable and no step.
    EXPECT_EQ(frame(), (Journal{"shown:start step", "leaf:step", "copy:step", "shown:disable"}));
}
