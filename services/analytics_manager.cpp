#include "services/analytics_manager.hpp"

void AnalyticsManager::event_level_start(GameMode, int) {}
void AnalyticsManager::event_level_end(GameMode, int, bool, float, uint32_t, uint32_t) {}
