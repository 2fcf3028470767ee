#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable random source; the same seed repeats a run.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x7475'6d62'6c65ULL) { Seed(seed); }
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // Uniform in [0, 1], both ends possible.
    float Value() { return static_cast<float>(static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max())); }
    // Uniform integer in [0, n); 0 when n <= 0.
    int Below(int n);
    // Uniform integer in [min, max).
    int Range(int min, int max) { return max <= min ? min : min + Below(max - min); }
    // Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }

    // The running engine's source.
    static Random& Global();

  private:
    std::mt19937 gen_;
};

}  // namespace engine
