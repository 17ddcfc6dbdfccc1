#pragma once

#include "engine/DrawsInTheWorld.h"
#include "engine/UiDrawCommand.h"

namespace engine {

// A component that draws UI over the 3D view (a canvas). The renderer asks
// every active, enabled one once per frame, in ascending sortingOrder, after
// all cameras have drawn.
class UiLayer : public DrawsInTheWorld {
public:
    virtual ~UiLayer() = default;
    [[nodiscard]] virtual int uiSortingOrder() const { return 0; }
    virtual void CollectUi(UiDrawList& out) = 0;
};

}  // namespace engine
