#include "platform/linux/stacking_linux.h"

#include <algorithm>

namespace platform::detail {

namespace {

bool Intersect(const TStackedWindow& a, const TStackedWindow& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

}  // namespace

bool MayRaiseOver(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t clientMask) {
    const auto self = std::find_if(stack.begin(), stack.end(), [ours](const TStackedWindow& w) { return w.Id == ours; });
    if (self == stack.end()) return false;
    const auto ownClient = [&](std::uint32_t id) { return (id & ~clientMask) == (ours & ~clientMask); };
    return std::none_of(self + 1, stack.end(), [&](const TStackedWindow& w) {
        return w.Viewable && w.OverrideRedirect && !w.HoldsClient && !ownClient(w.Id) && Intersect(w, *self);
    });
}

}  // namespace platform::detail
