#pragma once
// The settings window laid out for a portrait phone: a header with the title and the back button
// that stays in place, over a scrolled column of sections (music, sounds, reminders, tiles,
// contact).
namespace engine {
class SceneObject;
}
class UIRegistry;
class UIControllerConfigurations;
class ContactUs;

void build_configurations_window(engine::SceneObject& window, UIControllerConfigurations& configurations,
                                 ContactUs& contact_us, UIRegistry& components);
