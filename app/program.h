#pragma once

class RandomSource;

// The whole program: opens the display, creates the window, shows it and
// runs the event loop until the window is closed. Returns the exit status:
// non-zero when no display could be opened or a fault ended the game.
// random, when given, replaces the window's clock-seeded generator.
int RunProgram(int argc, char** argv, RandomSource* random = nullptr);
