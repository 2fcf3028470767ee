/*
 * Keeps ordered lists of cameras, renderers and lights, plus a queue of capture paths. Each listed
 * item stores its own slot in listIndex_, with -1 meaning unlisted, so adding and removing need no
 * search. Removal blanks the slot, and the const accessors compact the list through Closed before
 * returning it.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {

// Lists keep registration order (the first main camera wins).
template <class T>
void RenderWorld::AddTo(List<T>& list, T& item) {
    // Adding twice is harmless: an item that holds a slot is left where it is.
    if (item.listIndex_ >= 0) return;
    item.listIndex_ = static_cast<int>(list.items.size());
    list.items.push_back(&item);
}
template <class T>
void RenderWorld::RemoveFrom(List<T>& list, T& item) {
    if (item.listIndex_ < 0) return;
    // Erasing would shift the later items and make their stored indices wrong.
    list.items[static_cast<size_t>(item.listIndex_)] = nullptr;
    ++list.holes;
    item.listIndex_ = -1;
}
template <class T>
const std::vector<T*>& RenderWorld::Closed(List<T>& list) {
    if (list.holes) {
        size_t out = 0;
        // Compacts in place, as `out` never passes the read position. [A, null, C] becomes [A, C],
        // with C's index going from 2 to 1.
        for (T* x : list.items)
            if (x) {
                x->listIndex_ = static_cast<int>(out);
                list.items[out++] = x;
            }
        list.items.resize(out);
        list.holes = 0;
    }
    // This is the live list: a Remove during a walk puts a null in it, and an Add may reallocate
    // it.
    return list.items;
}

RenderWorld::RenderWorld(Engine&) {
    cameras_.items.reserve(8);
    renderers_.items.reserve(512);
    lights_.items.reserve(4);
}

const std::vector<Camera*>& RenderWorld::cameras() const { return Closed(cameras_); }
const std::vector<Renderer*>& RenderWorld::renderers() const { return Closed(renderers_); }
const std::vector<Light*>& RenderWorld::lights() const { return Closed(lights_); }

void RenderWorld::Add(Camera& c) { AddTo(cameras_, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(cameras_, c); }
void RenderWorld::Add(Renderer& r) { AddTo(renderers_, r); }
void RenderWorld::Remove(Renderer& r) { RemoveFrom(renderers_, r); }
void RenderWorld::Add(Light& l) { AddTo(lights_, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(lights_, l); }

void RenderWorld::RequestCapture(std::string path) { captures_.push_back(std::move(path)); }

std::vector<std::string> RenderWorld::TakeCaptureRequests() {
    std::vector<std::string> out;
    out.swap(captures_);
    return out;
}

}  // namespace engine
