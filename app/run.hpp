#pragma once
// Runs the game with the chosen back end; returns the process exit code.
#include "app/options.hpp"

int run_game(const AppOptions& options);
