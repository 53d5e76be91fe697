// playroom: the program. Opens the main menu in a window (or runs headless),
// drives the frame loop and writes the state dump at exit.
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/BrowserLoop.h"
#include "app/Dump.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformSession.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadContext.h"

namespace {

// Replaces the default action, which would end the process before main writes the dump and closes
// the log.
void onSignal(int) { pr::requestStop(); }

void installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Throws so that a size problem takes the same way out of main as any other failed start: one log
// line and exit status 1.
void throwIfTooLarge(int w, int h, const pr::Window* window) {
    std::string problem = pr::Renderer::sizeProblem(w, h, window);
    if (!problem.empty()) throw std::runtime_error(problem);
}

}  // namespace

int main(int argc, char** argv) {
    auto options = pr::parseOptions(argc, argv);
    if (!options) return 2;
    const pr::Options& o = *options;
    if (!o.logFile.empty() && !pr::Log::openFile(o.logFile)) {
        // Goes to stderr because the log file is the very thing that could not be opened.
        std::fprintf(stderr, "playroom: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }
    installSignals();
    // Declared outside the block below, so it outlives the engine and the window.
    auto platform = std::make_unique<pr::PlatformSession>(o.headless);

    int status = 0;
    {
        // The block ends both objects before the log is closed, so whatever they log while being
        // destroyed can still reach the file.
        std::unique_ptr<pr::Engine> engine;
        std::unique_ptr<pr::Window> window;
        try {
            pr::EngineOptions eo;
            eo.headless = o.headless;
            eo.assetsRoot = o.assetsDir;
            eo.prefsFolder = o.prefsDir;
            eo.seed = o.seed;
            eo.grownUpGate = !o.noGate;
            eo.windowWidth = o.width;
            eo.windowHeight = o.height;
            eo.adSettings = o.adSettings;
            eo.types = {pr::registerGameTypes};
            // A canvas the renderer cannot draw is refused before anything is drawn.
            if (o.headless) throwIfTooLarge(o.width, o.height, nullptr);
            engine = std::make_unique<pr::Engine>(eo);
            if (!o.headless) {
                window = std::make_unique<pr::Window>("playroom", o.width, o.height);
                throwIfTooLarge(window->width(), window->height(), window.get());
                // The window may open in another size than the options asked for, so its real size
                // is read back and passed on.
                engine->setWindowSize(window->width(), window->height());
                engine->viewport().dpi = window->dotsPerInch();
            }
            engine->scenes().loadNow(o.scene);
        } catch (const std::exception& e) {
            pr::Log::error(e.what());
            return 1;
        }
#ifdef __EMSCRIPTEN__
        // The page's animation frames run the game from here on.
        pr::runInBrowser(std::make_unique<pr::Options>(o), std::move(platform), std::move(engine), std::move(window));
        // The engine, window and platform session were handed over and the options copied, because
        // main's own variables end here while the game plays on.
        return 0;
#else
        status = pr::runLoop(o, *engine, window.get());
        // A dump that was asked for but not written fails the run even if the loop ended well.
        if (!o.dumpFile.empty() && !pr::writeDump(*engine, o.dumpFile)) status = 1;
#endif
    }
    if (!pr::Log::closeFile()) status = 1;
    return status;
}
