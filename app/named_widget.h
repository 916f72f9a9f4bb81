#pragma once
// A widget given the object name by which tests and style sheets find it.

namespace Mervane {

template <typename Widget>
Widget* Named(Widget* widget, const char* sName) {
  widget->setObjectName(sName);
  return widget;
}

}  // namespace Mervane
