#include "math/register_classes.h"

#include "math/cls_alg_scale_array.h"

namespace KVNMath {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<clsAlgScaleArray>("KVNMath.clsAlgScaleArray");
}

}  // namespace KVNMath
