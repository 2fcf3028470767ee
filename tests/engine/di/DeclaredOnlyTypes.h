#pragma once
#include "engine/di/Container.h"

namespace ditest {

class Declared;  // complete only in DeclaredOnlyTest.cpp

// Needs a Declared, listed in DeclaredOnlyNeeder.cpp, where Declared is incomplete.
struct DeclaredNeeder {
    Declared* declared = nullptr;
    static void Dependencies(engine::di::Needs<DeclaredNeeder>& n);
};

DeclaredNeeder* BindNeeder(engine::di::Container& k);

}  // namespace ditest
