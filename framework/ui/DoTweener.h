#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Tween.h"

namespace Zentrik::UIBase {

// The base of the tween components: each animates one property of its own object
// between a start and an end value, with a style, an ease, and, when IsStartRun is
// set, once by itself when the object starts. Configured in templates; the members
// (HCTweenAlpha, HCTweenScale, ...) say which property.
class DoTweener : public engine::Component {
public:
    enum class Style : std::int32_t { Once = 0, Loop = 1, Repeatedly = 2, PingPong = 3 };

    // Listeners of the end of a Once tween. Those added at run time are removed after each end.
    class OnCompleteEvent {
    public:
        void AddListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }
        void AddPersistentListener(std::function<void()> listener) { persistent_.push_back(std::move(listener)); }
        void Invoke() const;
        void RemoveRuntimeListeners() { runtime_.clear(); }
        [[nodiscard]] std::size_t size() const { return runtime_.size() + persistent_.size(); }

    private:
        std::vector<std::function<void()>> persistent_;
        std::vector<std::function<void()>> runtime_;
    };
    using DoTweenerComplete = std::function<void()>;

    engine::Ease easeStyle = engine::Ease::Linear;
    bool IsStartRun = true;
    Style style = Style::Once;
    OnCompleteEvent OnCompleted;
    DoTweenerComplete OnComplete;

    // "Once", "Loop", "Repeatedly", "PingPong" (or 0..3); none for anything else.
    [[nodiscard]] static std::optional<Style> StyleFromName(const std::string& name);

    // Completion: OnCompleted's listeners, then the run-time ones are dropped.
    virtual void TweenAnim();
    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void PlayForward() {}
    virtual void PlayReverse() {}
    virtual void StartValue() {}
    virtual void EndValue() {}
    virtual void SetAlpha(float /*startalpha*/, float /*alpha*/, float /*animTime*/, Style /*style*/) {}
    // Gives a tween the component just started its ease.
    virtual void SetingTweener(engine::Tween& tweener) { tweener.SetEase(easeStyle); }
    virtual void InitHCTweener() {}

    // As an editor's reset does: the current value becomes both ends.
    void Reset() {
        StartValue();
        EndValue();
    }

    void Awake() override;
    void Start() override;

protected:
    DoTweener() = default;
    // A copy keeps the settings; its completion and listeners are its own.
    DoTweener(const DoTweener& other)
        : engine::Component(other), easeStyle(other.easeStyle), IsStartRun(other.IsStartRun), style(other.style) {}
};

}  // namespace Zentrik::UIBase
