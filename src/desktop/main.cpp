/*
 * Runs the game from the command line: a script, if one is given, drives it first, and a game with
 * a window then steps until it is asked to quit.
 */
#include <iostream>

#include "desktop/ScriptDriver.h"
#include "desktop/ScriptSource.h"
#include "desktop/Signals.h"
#include "runtime/io/Files.h"

using namespace Desktop;

int main(int argc, char** argv) {
    Runtime::Files::KeepNewFilesPrivate();
    try {
        const std::optional<Options> options = ParseOptions(argc, argv);
        if (!options) return 0;
        CatchSignals();
        std::optional<ScriptSource> script;
        // Built before the game, so an exception here ends the run without one.
        if (!options->script.empty()) script.emplace(options->script);

        DesktopGame game(*options);
        if (script) ScriptDriver(game, std::cout).Run(*script);
        while (!game.IsHeadless() && !game.IsQuitRequested()) game.Step();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pexa: " << error.what() << '\n';
        return 1;
    }
}
