#pragma once

#include "framework/ui/BaseController.h"
#include "panels/GiftAlbumItem.h"

// The gift album's recycling list: one row a gift kind, only the rows in view alive.
class GiftAlbumList final : public engine::ComponentT<GiftAlbumList, Zentrik::UIBase::BaseController<GiftAlbumItem>> {
public:
    GiftAlbumList() = default;
    GiftAlbumList(const GiftAlbumList& other) = default;
};
