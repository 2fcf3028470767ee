/*
 * Steps, wraps or draws the style number, passing each change through SetCurrentStyle.
 */
#include "game/Models/StyleModel.h"

#include <random>

#include "engine/di/Needs.h"

void StyleModel::SetCurrentStyle(int value) {
    // Set before the signal is raised, so a listener reading CurrentStyle gets the new number.
    styleNumb = value;
    styleChanged.Raise();
}

void StyleModel::loadNextStyle() { SetCurrentStyle(styleNumb < maxStyleNumb ? styleNumb + 1 : 0); }

void StyleModel::loadPrevStyle() { SetCurrentStyle(styleNumb <= 0 ? maxStyleNumb : styleNumb - 1); }

void StyleModel::SwitchRandomStyle() {
    std::mt19937 gen(std::random_device{}());
    const int r = maxStyleNumb <= 0 ? 0 : std::uniform_int_distribution<int>(0, maxStyleNumb - 1)(gen);
    SetCurrentStyle(r);
}
