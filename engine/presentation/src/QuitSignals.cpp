/*
 * Turns termination signals into a flag that the program polls: Install routes them to a handler
 * that only sets it, and TakeRequest reads and clears it in one step, so several signals between
 * polls count as one request.
 */
#include "engine/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

// A signal handler may only touch a lock-free atomic.
std::atomic<bool> quitAsked{false};
std::atomic<bool> installed{false};

extern "C" void AskToQuit(int /*signal*/) { quitAsked.store(true); }

}  // namespace

void QuitSignals::Install() {
    // The exchange lets only the first call install the handlers.
    if (installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = AskToQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::TakeRequest() { return quitAsked.exchange(false); }

}  // namespace engine
