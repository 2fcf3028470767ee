#pragma once
#include <cstddef>
#include <cstdint>

// One input each, as libFuzzer hands it over; the regression test replays saved inputs through
// the same functions. Bad input must end as the loader's own error: anything else that escapes,
// or any sanitizer report, is a crash.

// A scene or template document: read, cloned, made live for a frame, destroyed.
int FuzzDocument(const std::uint8_t* data, std::size_t size);
// The game's configuration file, with every key the game declares.
int FuzzConfig(const std::uint8_t* data, std::size_t size);
// A replay file (or its body, given its checksum here): read, written back, read again the same.
int FuzzReplay(const std::uint8_t* data, std::size_t size);
// A session script.
int FuzzScript(const std::uint8_t* data, std::size_t size);
