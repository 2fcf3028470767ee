#pragma once
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

// A connection to a signal of an engine object that may go first: dropped when the subscriber
// goes (or asks), and forgotten without a call when the signal's owner went before it.
template <class... Args>
class Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Drop(); }

    void Connect(engine::Object& owner, engine::Signal<Args...>& signal, std::function<void(Args...)> f) {
        Drop();
        owner_ = engine::Ref<engine::Object>(&owner);
        signal_ = &signal;
        id_ = signal.Connect(std::move(f));
    }
    void Drop() {
        if (id_ && owner_.alive()) signal_->Disconnect(id_);
        id_ = 0;
        signal_ = nullptr;
        owner_.reset();
    }
    bool connected() const { return id_ != 0 && owner_.alive(); }

  private:
    engine::Ref<engine::Object> owner_;
    engine::Signal<Args...>* signal_ = nullptr;
    int id_ = 0;
};
