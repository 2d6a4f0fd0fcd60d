#pragma once
// The parameters of an authored animation: named integers and triggers that the game sets and the
// animation reads. Which states they select is authored content; the component only keeps them.
#include <map>
#include <set>
#include <string>

#include "engine/component.hpp"

namespace engine {

class Animator : public Cloneable<Animator> {
public:
    void set_integer(const std::string& name, int value) { _integers[name] = value; }
    // 0 for a parameter never set.
    int get_integer(const std::string& name) const {
        const auto found = _integers.find(name);
        return found == _integers.end() ? 0 : found->second;
    }
    // A trigger stays set until the animation takes it.
    void set_trigger(const std::string& name) { _triggers.insert(name); }
    bool is_trigger_set(const std::string& name) const { return _triggers.count(name) > 0; }
    void reset_trigger(const std::string& name) { _triggers.erase(name); }

private:
    std::map<std::string, int> _integers;
    std::set<std::string> _triggers;
};

}  // namespace engine
