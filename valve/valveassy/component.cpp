#include "valve/valveassy/component.h"

#include "valve/valveassy/library.h"

namespace KVNValveAssy {

Component::Component() : catalogues::Component(kValveAssyBuild) {}

}  // namespace KVNValveAssy
