#pragma once

#include <memory>

namespace engine {

// Tells whether an engine object still lives. Objects hand out weak views of
// their token; a routine or callback that outlives a frame checks it before
// touching the object.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new object with a life of its own
    LifeToken& operator=(const LifeToken&) { return *this; }

    [[nodiscard]] std::weak_ptr<const void> Watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A pointer that knows when its target died.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target, std::weak_ptr<const void> life) : target_(target), life_(std::move(life)) {}

    [[nodiscard]] bool alive() const { return target_ != nullptr && !life_.expired(); }
    [[nodiscard]] T* get() const { return alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
