#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"

// On a level's root: the room its play reaches beyond its objects (the ball thrown up by a blast,
// a crate flying off), relative to the level, so that the level camera frames that room too. The
// verifier's frame check says how far a level's hint run reaches.
class LevelFrame final : public engine::Component {
  public:
    glm::vec2 roomMin{0, 0};
    glm::vec2 roomMax{0, 0};

    // Its fields are all it has: a reused level takes them from the template again.
    void Rewind() {}

    static void Fields(engine::FieldList& f) {
        f.Add("roomMin", &LevelFrame::roomMin);
        f.Add("roomMax", &LevelFrame::roomMax);
    }
};
