#pragma once

#include <cstddef>
#include <limits>

namespace engine {

// How much new content one drawn frame may take on: pictures and meshes copied
// to the GPU for the first time (or anew after a change) and texts drawn anew,
// counted in bytes of what they make. The first piece of a frame is always
// allowed, so that every frame makes progress; once the allowance is spent the
// rest is refused and the frame is marked as short of content. A screen that
// comes in all at once (the main scene after the loading bar, a dialog with
// many pictures) is then prepared over a few frames while the window keeps the
// picture before it, instead of one long frame.
class NewContentAllowance {
public:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    explicit NewContentAllowance(std::size_t bytes = kUnlimited) : left_(bytes) {}

    // Whether a piece of `bytes` may be made now; it is counted when it may.
    [[nodiscard]] bool Take(std::size_t bytes) {
        if (tookAny_ && bytes > left_) {
            refused_ = true;
            return false;
        }
        Spend(bytes);
        return true;
    }
    // Counts a piece whose size was learnt only once it was made.
    void Spend(std::size_t bytes) {
        tookAny_ = true;
        left_ = bytes > left_ ? 0 : left_ - bytes;
    }
    // Something was refused: the frame lacks content it asked for.
    [[nodiscard]] bool refused() const { return refused_; }

private:
    std::size_t left_;
    bool tookAny_ = false;
    bool refused_ = false;
};

}  // namespace engine
