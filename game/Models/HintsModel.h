#pragma once
#include <cstdint>

#include "engine/di/Needs.h"

// The hints the player owns, stored under "currentHints" at every change; a new player has two.
class HintsModel {
  public:
    static constexpr const char* kCurrentHints = "currentHints";

    std::int32_t defHintsCount = 2;

    static void Dependencies(engine::di::Needs<HintsModel>& n) { n.Init(&HintsModel::Init); }

    void Init() { Load(); }
    // The stored count, or defHintsCount when nothing is stored; then stored, so the key exists.
    void Load();
    void Save();

    std::int32_t CurrentHints() const { return currentHints; }
    void SetCurrentHints(std::int32_t value) {
        currentHints = value;
        Save();
    }

  private:
    std::int32_t currentHints = 0;
};
