#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

class GameStartup;
class RoadDemo;
namespace engine {
class Application;
class World;
}  // namespace engine

// The game in a web page, one call of Frame() per display frame from the
// browser. The same start-up as the desktop's, once the saved progress has been
// copied in from the browser's storage: the content check, the saves, the
// loading scene, then the main scene in the page's canvas. With --demo road the
// scripted player plays its gifts, prints one line per gift on the console and
// saves as pausing does; the page goes on playing.
class WebGame {
public:
    explicit WebGame(AppOptions options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    void Frame();
    // The summary line of the desktop's runs ("frames 600, money 0, …") and the gifts standing
    // on the booths, or why the game did not start.
    [[nodiscard]] std::string Summary() const;
    // How long the frames of the main scene worked: the whole frame (the world's frame, drawing and
    // showing it), and its logic alone (from the frame's start to its drawing: updates, routines,
    // physics), the part the desktop's headless runs measure:
    // "frames 1200, mean 24.10 ms, worst 65.20 ms; logic median 0.80 ms, p99 4.00 ms, worst 20.00 ms".
    [[nodiscard]] std::string FrameTimes() const;

private:
    enum class Stage { WaitingForSaves, Playing, Failed };

    bool Start(std::string& error);
    void Fail(const std::string& error);
    void ReportDemoOnce();
    void CountFrameTime();
    void TimeTheLogic();

    AppOptions options_;
    Stage stage_ = Stage::WaitingForSaves;
    std::string failure_;
    std::unique_ptr<GameStartup> startup_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<RoadDemo> demo_;
    std::unique_ptr<engine::Application> application_;
    int frames_ = 0;
    bool demoReported_ = false;
    int mainSceneFrames_ = 0;
    double mainSceneSeconds_ = 0.0;
    double worstFrameSeconds_ = 0.0;
    std::chrono::steady_clock::time_point logicStart_;
    double lastLogicSeconds_ = 0.0;
    std::vector<double> logicSeconds_;
};
