// A class that is only declared where its needer lists its needs, bound and resolved where it is
// complete: the binding's key must be the same in both units. (With keys from typeid(T*), libc++
// tells apart the local copies the compiler makes of an incomplete type's info, and every such
// lookup misses.)
#include <gtest/gtest.h>

#include "DeclaredOnlyTypes.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"

namespace ditest {
class Declared {
  public:
    int value = 7;
};
}  // namespace ditest

namespace {

using ditest::Declared;
using ditest::DeclaredNeeder;
using engine::di::Container;

TEST(DeclaredOnly, FieldOfADeclaredClassFindsItsBindingFromAnotherUnit) {
    engine::Engine e;
    Container k;
    Declared given;
    k.Bind<Declared>().FromInstance(&given);
    DeclaredNeeder* needer = ditest::BindNeeder(k);
    k.Initialize();
    ASSERT_EQ(needer->declared, &given);
    EXPECT_EQ(k.Resolve<Declared>(), &given);
}

TEST(DeclaredOnly, ANeedWithoutABindingNamesTheDeclaredClassAndItsNeeder) {
    engine::Engine e;
    Container k;
    try {
        ditest::BindNeeder(k);
        k.Initialize();
        FAIL() << "a need without a binding initialised";
    } catch (const engine::Error& err) {
        const std::string what = err.what();
        EXPECT_NE(what.find("ditest::Declared "), std::string::npos) << what;
        EXPECT_NE(what.find("ditest::DeclaredNeeder"), std::string::npos) << what;
    }
}

}  // namespace
