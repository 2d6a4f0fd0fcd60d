// The hint requests of the in-game window: a hint at once where no advertisement is needed,
// otherwise the approval pop-up, and on approval the advertisement episode, whose end grants it.
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "services/advertisements_controller.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"

void GameplayManager::from_ui_hint_requested() {
    Components& c = *_components;
    AdvertisementsController::ADSLoadingProspect prospect;
    c._advertisements_controller->advertisements_check_necessity_before_hint(static_cast<uint32_t>(_level_current),
                                                                             prospect);
    c._levels_manager->before_hint(true);
    if (prospect._loading_necessity == AdvertisementsController::ADSLoadingNecessity::required)
        c._ui_controller_game->show_hint_commercial_approval(true);
    else
        c._levels_manager->hint(true);
}

// Declined: the controls come back and no hint is counted. Approved: the hint comes with the end of
// the advertisement (watched, skipped, or the count-down when none can be shown).
void GameplayManager::from_ui_hint_commercial_approval(bool is_approved) {
    Components& c = *_components;
    if (!is_approved) {
        c._levels_manager->after_hint(true);
        return;
    }
    AdvertisementsController& ads = *c._advertisements_controller;
    ads.set_reward_type_after_ads(AdvertisementsController::RewardTypeAfterADS::get_hint);
    UIController* ui = c._ui_controller;
    ads.set_advertisement_external_callback(
        [ui](AdvertisementsController::ADSLoadingStatus status) { ui->callback_from_hint_commercial_approval(status); });
    ads.advertisements_show_pre_loaded_ad();
}
