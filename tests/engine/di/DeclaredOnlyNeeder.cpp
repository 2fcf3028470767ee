// Declared stays incomplete in this unit.
#include "DeclaredOnlyTypes.h"

namespace ditest {

void DeclaredNeeder::Dependencies(engine::di::Needs<DeclaredNeeder>& n) { n.Field(&DeclaredNeeder::declared); }

DeclaredNeeder* BindNeeder(engine::di::Container& k) {
    k.Bind<DeclaredNeeder>().AsSingle();
    return k.Resolve<DeclaredNeeder>();
}

}  // namespace ditest
