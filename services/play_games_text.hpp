#pragma once
// How the play-services log lines write a saved game, a played time and a date.
#include <string>

#include "engine/date_time.hpp"
#include "services/play_games_service.hpp"

// The saved game's file name, or "null" for none.
std::string saved_game_text(const SavedGame& game);
// "[d.]hh:mm:ss[.fffffff]".
std::string time_span_text(engine::TimeSpan span);
// "2025-03-14 09:00:00": the date and time without fractions.
std::string general_date_time_text(engine::DateTime time);
