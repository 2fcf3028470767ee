#pragma once
#include "engine/di/Needs.h"
#include "engine/physics/Collision.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Managers/Event/EventManager.h"

// The star: reports when the body tagged "Player" starts and stops touching it. Needs a solid
// collider.
class Finish : public Framework::Common::BaseBehavior {
public:
    Framework::Managers::Event::EventManager* eventManager = nullptr;

    static void Dependencies(engine::di::Needs<Finish>& n) { n.Field(&Finish::eventManager); }

protected:
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

private:
    void Report(const engine::Collision& c, Framework::Managers::Event::EVENT_TYPE type);
};
