#include "services/google_game_manager.hpp"

void GoogleGameManager::init() {}
