#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace rendertest {

// Whether a display is there to open windows on; the window tests skip without one.
inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The colour of a screen pixel given with the origin at the bottom left (Image rows start at the top).
inline engine::Color PixelAt(const engine::Image& image, float x, float y) {
    return image.GetPixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
}

// Whether two colours are the same within `tolerance` a channel (0..1), both printed when not.
inline ::testing::AssertionResult SameColor(engine::Color actual, engine::Color expected,
                                            float tolerance = 2.5f / 255) {
    const bool same = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

// A fresh world with a real window of the default size (540 x 960). Skips without a display.
class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        log_ = std::make_unique<engine::LogCapture>();
        world_ = std::make_unique<engine::World>();
        application_ = std::make_unique<engine::Application>(*world_);
        ASSERT_TRUE(application_->hasWindow()) << application_->windowError();
    }
    void TearDown() override {
        if (log_) {
            EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "OpenGL error"));
        }
        application_.reset();
        world_.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Runs one frame in the window and returns what it drew.
    engine::Image Frame() {
        std::optional<engine::Image> picture = application_->StepAndCapture();
        EXPECT_TRUE(picture.has_value());
        return picture ? std::move(*picture) : engine::Image();
    }
    [[nodiscard]] const engine::RenderStats& stats() { return application_->renderer().stats(); }
    [[nodiscard]] engine::World& world() { return *world_; }

    engine::Camera& AddCamera(engine::Vector3 position, engine::Vector3 euler, engine::Color background) {
        engine::GameObject& object = world_->CreateGameObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }

    std::unique_ptr<engine::LogCapture> log_;  // a drawing mistake shows as a logged OpenGL error
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::Application> application_;
};

}  // namespace rendertest
