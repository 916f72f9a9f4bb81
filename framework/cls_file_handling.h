#pragma once
// The file, version and registry routines of the component database libraries. The general object
// of those libraries holds one from its start; the routines themselves join with the component
// database, which is the first to call them.

namespace framework {

class clsFileHandling {};

}  // namespace framework
