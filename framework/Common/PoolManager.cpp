/*
 * Hands out clones from keyed pools and takes them back. CreatePool comes first for a key and
 * enters it in all four maps, so later lookups can follow one found entry to the others. GetObject
 * moves a record from the free queue, or from a new clone, to the used table and activates it.
 * ReturnObjectToQueue finds the pool by the key on the clone's PoolObject and moves the record
 * back.
 */
#include "framework/Common/PoolManager.h"

#include "engine/assets/Instantiate.h"
#include "framework/Common/PoolObject.h"
#include "framework/Utility/SceneSearch.h"

namespace Framework::Common {

engine::Ref<PoolManager> PoolManager::_instance;

PoolManager::ObjectInstance::ObjectInstance(engine::SceneObject& clone) : gameObject(&clone), transform(&clone.transform()) {
    clone.SetActive(false);
    // Activate relies on this being found; CreatePool sees to it by putting a PoolObject on the
    // prototype before the first clone.
    poolObjectScript = clone.GetComponent<PoolObject>();
}

void PoolManager::ObjectInstance::Activate(const glm::vec3& position, const glm::quat& rotation) {
    gameObject->SetActive(true);
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    // Last, so that OnAwake sees the clone active and at its new pose.
    poolObjectScript->OnAwake();
}

void PoolManager::ObjectInstance::SetParent(engine::Transform& parent) { transform->SetParent(&parent, true); }

void PoolManager::FreeQueue::Enqueue(ObjectInstance record) {
    // Also true for a queue never used, where both are 0, so the ring has slots before the modulo
    // below divides by its size.
    if (static_cast<size_t>(count_) == ring_.size()) {
        std::vector<ObjectInstance> grown;
        grown.reserve(ring_.empty() ? 4 : ring_.size() * 2);
        // Unrolls the ring oldest first: with 4 slots and head_ at 2, slots 2, 3, 0, 1 become 0 to
        // 3, and the new record goes to slot 4 of 8.
        for (int i = 0; i < count_; ++i) grown.push_back(std::move(ring_[(head_ + static_cast<size_t>(i)) % ring_.size()]));
        // The index arithmetic wraps at ring_.size(), so the spare slots must exist as empty
        // records, not just as reserved room.
        grown.resize(grown.capacity());
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + static_cast<size_t>(count_)) % ring_.size()] = std::move(record);
    ++count_;
}

// Needs Count() above 0; GetObject checks that before calling.
PoolManager::ObjectInstance PoolManager::FreeQueue::Dequeue() {
    ObjectInstance r = std::move(ring_[head_]);
    ring_[head_] = ObjectInstance();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return r;
}

void PoolManager::UsedTable::Add(ObjectInstance record) { records_.push_back(std::move(record)); }

bool PoolManager::UsedTable::Take(const engine::SceneObject& o, ObjectInstance& record) {
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].gameObject.raw() != &o) continue;
        record = std::move(records_[i]);
        // The last record fills the gap, so nothing is shifted, but the table keeps no order.
        records_[i] = std::move(records_.back());
        records_.pop_back();
        return true;
    }
    return false;
}

bool PoolManager::UsedTable::Contains(const engine::SceneObject& o) const {
    for (const auto& r : records_)
        if (r.gameObject.raw() == &o) return true;
    return false;
}

PoolManager* PoolManager::instance() {
    // Once the cached manager is destroyed the handle reads as none and the next call searches
    // again; a search that finds nothing is repeated at each call.
    if (!_instance) _instance = engine::Ref<PoolManager>(Utility::SceneSearch::FindObjectOfType<PoolManager>());
    return _instance.get();
}

PoolManager::ObjectInstance PoolManager::MakeClone(const std::string& poolKey) {
    engine::SceneObject& clone = engine::Instantiate(*poolTemplates.find(poolKey)->second);
    ObjectInstance record(clone);
    // Room in the used-table for every clone, so handing one out never allocates.
    UsedTable& used = poolUsedDictionary.find(poolKey)->second;
    // Clones out, clones free and this new one, doubled: 3 out and 0 free give room for 8.
    used.Reserve(static_cast<size_t>(used.Count() + poolFreeDictionary.find(poolKey)->second.Count() + 1) * 2);
    return record;
}

void PoolManager::CreatePool(const std::string& poolKey, const std::shared_ptr<engine::Template>& template_, int poolSeedSize) {
    if (poolTemplates.contains(poolKey)) return;
    if (!template_) throw engine::Error("PoolManager.CreatePool(\"" + poolKey + "\"): no template");
    poolTemplates.emplace(poolKey, template_);
    engine::SceneObject& proto = template_->EditablePrototype();
    PoolObject* po = proto.GetComponent<PoolObject>();
    if (!po) po = &proto.AddComponent<PoolObject>();
    po->poolKey = poolKey;
    poolFreeDictionary.emplace(poolKey, FreeQueue());
    poolUsedDictionary.emplace(poolKey, UsedTable());

    auto parentIt = poolParents.find(poolKey);
    // A live holder already entered under this key is kept. A dead one still occupies its map
    // entry, hence insert_or_assign below.
    if (parentIt == poolParents.end() || !parentIt->second) {
        engine::SceneObject& holder = engine::SceneObject::Create(poolKey + " pool", *gameObject().scene());
        holder.transform().SetParent(&transform(), true);
        parentIt = poolParents.insert_or_assign(poolKey, engine::Ref<engine::SceneObject>(&holder)).first;
    }
    engine::Transform& holder = parentIt->second->transform();
    FreeQueue& free = poolFreeDictionary.find(poolKey)->second;
    for (int i = 0; i < poolSeedSize; ++i) {
        ObjectInstance record = MakeClone(poolKey);
        record.SetParent(holder);
        free.Enqueue(std::move(record));
    }
}

engine::SceneObject* PoolManager::GetObject(std::string_view poolKey, const glm::vec3& position, const glm::quat& rotation) {
    auto t = poolTemplates.find(poolKey);
    if (t == poolTemplates.end()) return nullptr;
    FreeQueue& free = poolFreeDictionary.find(poolKey)->second;
    UsedTable& used = poolUsedDictionary.find(poolKey)->second;
    ObjectInstance record;
    if (free.Count() == 0) {
        record = MakeClone(t->first);
        record.SetParent(poolParents.find(poolKey)->second->transform());
    } else {
        record = free.Dequeue();
    }
    engine::SceneObject* o = record.gameObject.get();
    // Entered before Activate: if OnAwake sends the clone straight back, ReturnObjectToQueue
    // already finds its record here.
    used.Add(record);
    record.Activate(position, rotation);
    return o;
}

void PoolManager::ReturnObjectToQueue(engine::SceneObject& obj) {
    PoolObject* po = obj.GetComponent<PoolObject>();
    if (!po) return;
    const std::string& key = po->poolKey;
    obj.SetActive(false);
    auto used = poolUsedDictionary.find(key);
    if (used == poolUsedDictionary.end()) return;
    ObjectInstance record;
    if (used->second.Take(obj, record)) poolFreeDictionary.find(key)->second.Enqueue(std::move(record));
}

}  // namespace Framework::Common
