#include "engine/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <memory>
#include <utility>

// clang-format off
EM_JS(void, GiftcarverShowError, (const char* text), {
    var message = UTF8ToString(text);
    console.error(message);
    if (Module.showError) Module.showError(message);
});

EM_JS(void, GiftcarverShowStarted, (), {
    if (Module.showStarted) Module.showStarted();
});
// clang-format on

namespace engine {
namespace {

void CallFrame(void* frame) { (*static_cast<std::function<void()>*>(frame))(); }

}  // namespace

void WebPage::RunFrames(std::function<void()> frame) {
    // Kept for the page's life: the browser calls it after this returns.
    auto* kept = new std::function<void()>(std::move(frame));
    emscripten_set_main_loop_arg(CallFrame, kept, 0, 0);
}

void WebPage::ShowError(const std::string& text) { GiftcarverShowError(text.c_str()); }

void WebPage::ShowStarted() { GiftcarverShowStarted(); }

}  // namespace engine
#endif
