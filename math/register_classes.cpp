#include "math/register_classes.h"

#include "math/application.h"
#include "math/cls_alg_scale_array.h"
#include "math/cls_convert2_mass_flow.h"

namespace KVNMath {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNMath.Application");
  registry.Register<clsAlgScaleArray>("KVNMath.clsAlgScaleArray");
  registry.Register<clsConvert2MassFlow>("KVNMath.clsConvert2MassFlow");
}

}  // namespace KVNMath
