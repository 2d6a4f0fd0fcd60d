#pragma once
// Owner of the one current saved tree: builds blank trees from the built-in defaults.
#include <memory>
#include <string>

#include "flow/game_mode.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_records.hpp"

class PersistentDataController : public PersistentDataRecords {
public:
    // Scene reference: each mode's level count.
    const LevelAmountSource* _levels_manager = nullptr;
    // The current root. Until a load puts a real tree in place this is a placeholder whose version
    // is not the current one; it still has settings and looks so that a stray read finds values.
    std::shared_ptr<PersistentData> _persistent_data = make_placeholder();
    std::string _persistent_data_path;
    bool _is_saving = false;

    std::shared_ptr<GameStateByGameModeSave> init_game_state_for_game_mode(GameMode game_mode) const;
    std::shared_ptr<GameStateSave> init_game_state_save() const;
    // A week enabled as a whole whose entries are the default week's own objects.
    static std::shared_ptr<NotificationWeek> init_notification_week();
    // Puts a new blank, dirty root in place of the current one.
    void blank_initialization();

private:
    static std::shared_ptr<PersistentData> make_placeholder();
    uint32_t level_amount(GameMode game_mode) const;
};
