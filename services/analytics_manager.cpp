#include "services/analytics_manager.hpp"

void AnalyticsManager::event_level_start(GameMode, int) {}
void AnalyticsManager::event_level_end(GameMode, int, bool, float, uint32_t, uint32_t) {}
void AnalyticsManager::event_window_opened(UIWindowName) {}
void AnalyticsManager::event_hint(EventHint) {}
void AnalyticsManager::event_restart() {}
