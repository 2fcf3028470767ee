#pragma once
#include "engine/di/Needs.h"
#include "engine/physics/Collision.h"
#include "framework/Common/BaseBehavior.h"

class LevelSession;

// The star: reports to the level session when the body tagged "Player" starts and stops touching
// it. Needs a solid collider.
class Finish : public Framework::Common::BaseBehavior {
  public:
    LevelSession* levelSession = nullptr;

    static void Dependencies(engine::di::Needs<Finish>& n) { n.Field(&Finish::levelSession); }

  protected:
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

  private:
    // The body tagged "Player" of a contact, or none.
    static engine::SceneObject* Player(const engine::Collision& c);
};
