#pragma once

#include <deque>
#include <vector>

#include "engine/Vector3.h"

namespace Zentrik {

// The pool of one type: the ready copies, first in first out, and where copies wait.
template <typename T>
struct DispatchQueue {
    std::deque<T> _tempOverallEntitys;
    std::vector<T> _tempRemoveAble;  // kept for the pool's layout; the pool does not use it
    engine::Vector3 _vecPos;
};

}  // namespace Zentrik
