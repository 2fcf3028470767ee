#pragma once

namespace Framework::Controllers::Loader {

// The two lines every loader writes around a load.
inline constexpr const char* kLoadStarted = "Загрузка началась";
inline constexpr const char* kLoadEnded = "Загрузка завершилась";

}  // namespace Framework::Controllers::Loader
