#include "framework/Views/PercentFillingValueView.h"

#include <cmath>

namespace Framework::Views {

std::string PercentFillingValueView::Format(float value) {
    // The product in double, so 0.45 / 0.9 (0.5 in float) gives 50 and not 49.99….
    const double percent = std::round(static_cast<double>(value) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void PercentFillingValueView::SetNormalizedValue(float value) { textField->text = Format(value); }

}  // namespace Framework::Views
