/*
 * Steps or jumps between styles; each way ends in SetCurrentStyle, which assigns the number before
 * it posts, so listeners read the new style.
 */
#include "game/Models/StyleModel.h"

#include <random>

#include "engine/di/Needs.h"
#include "framework/Managers/Event/EventManager.h"

using Framework::Managers::Event::EVENT_TYPE;

void StyleModel::Dependencies(engine::di::Needs<StyleModel>& n) { n.Field(&StyleModel::eventManager); }

void StyleModel::SetCurrentStyle(int value) {
    styleNumb = value;
    if (eventManager) eventManager->PostNotification(EVENT_TYPE::STYLE_CHANGED, nullptr, nullptr);
}

// Wraps around: with maxStyleNumb at 2 the styles run 0, 1, 2 and back to 0.
void StyleModel::loadNextStyle() { SetCurrentStyle(styleNumb < maxStyleNumb ? styleNumb + 1 : 0); }

void StyleModel::loadPrevStyle() { SetCurrentStyle(styleNumb <= 0 ? maxStyleNumb : styleNumb - 1); }

void StyleModel::SwitchRandomStyle() {
    std::mt19937 gen(std::random_device{}());
    // A maximum of 0 or less skips the distribution, whose upper bound must not lie below its
    // lower one.
    const int r = maxStyleNumb <= 0 ? 0 : std::uniform_int_distribution<int>(0, maxStyleNumb - 1)(gen);
    SetCurrentStyle(r);
}
