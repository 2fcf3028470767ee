/*
 * Keeps lists of plain, non-owning pointers to what can be drawn, plus a queue of capture paths.
 * Each listed item stores its own position in listIndex_, with -1 meaning not listed, so adding
 * twice or removing twice does nothing and removal needs no search. An item has to be removed
 * before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {

// Lists keep registration order (the first main camera wins); removal closes the gap.
template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
    if (item.listIndex_ >= 0) return;
    item.listIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}
template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.listIndex_ < 0) return;
    list.erase(list.begin() + item.listIndex_);
    // Items behind the gap moved down by one: removing index 1 of 4 turns indices 2 and 3 into 1
    // and 2. A stale index would make a later removal erase the wrong item.
    for (size_t i = static_cast<size_t>(item.listIndex_); i < list.size(); ++i) list[i]->listIndex_ = static_cast<int>(i);
    item.listIndex_ = -1;
}

RenderWorld::RenderWorld(Engine&) {
    cameras_.reserve(8);
    renderers_.reserve(512);
    lights_.reserve(4);
}

void RenderWorld::Add(Camera& c) { AddTo(cameras_, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(cameras_, c); }
void RenderWorld::Add(Renderer& r) { AddTo(renderers_, r); }
void RenderWorld::Remove(Renderer& r) { RemoveFrom(renderers_, r); }
void RenderWorld::Add(Light& l) { AddTo(lights_, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(lights_, l); }

void RenderWorld::RequestCapture(std::string path) { captures_.push_back(std::move(path)); }

std::vector<std::string> RenderWorld::TakeCaptureRequests() {
    std::vector<std::string> out;
    // The swap hands over the whole queue and leaves it empty, so a request is returned once.
    out.swap(captures_);
    return out;
}

}  // namespace engine
