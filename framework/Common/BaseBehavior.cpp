/*
 * Performs the component's injection when the engine calls its Start.
 */
#include "framework/Common/BaseBehavior.h"

#include "framework/Utility/MonoInjectionExtension.h"

namespace Framework::Common {

void BaseBehavior::Start() { Utility::MonoInjectionExtension::Inject(*this); }

}  // namespace Framework::Common
