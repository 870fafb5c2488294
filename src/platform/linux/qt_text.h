#pragma once
// Conversions between the platform layer's UTF-16 texts and QString, shared
// by the Linux implementation files.

#include "platform/platform.h"

#include <QString>

namespace platform::detail {

inline QString Q(const Text& t) { return QString::fromStdU16String(t); }
inline Text T(const QString& s) { return s.toStdU16String(); }

}  // namespace platform::detail
