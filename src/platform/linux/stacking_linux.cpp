/*
 * Decides, from the root's children read bottom first, whether the window kept on top may be
 * raised and, if not, which window blocks it. Each query first finds our entry by id and gives a
 * neutral answer (0 or false) when it is missing, and only windows above ours are weighed.
 */
#include "platform/linux/stacking_linux.h"

#include <algorithm>

namespace platform::detail {

namespace {

bool Intersect(const TStackedWindow& a, const TStackedWindow& b) {
    // Edges are half-open: a window ending at X 100 and one starting at X 100 only touch and do
    // not overlap.
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

std::vector<TStackedWindow>::const_iterator Find(const std::vector<TStackedWindow>& stack, std::uint32_t ours) {
    return std::find_if(stack.begin(), stack.end(), [ours](const TStackedWindow& w) { return w.Id == ours; });
}

bool OwnClient(std::uint32_t id, std::uint32_t ours, std::uint32_t clientMask) {
    return (id & ~clientMask) == (ours & ~clientMask);
}

}  // namespace

std::uint32_t HeldBackBy(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t clientMask) {
    const auto self = Find(stack, ours);
    if (self == stack.end()) return 0;
    // The search runs from the top down to ours, so the highest blocker is the one returned. A
    // frame holding a managed client never blocks, and neither does a window of our own client.
    const auto holder = std::find_if(stack.rbegin(), std::make_reverse_iterator(self + 1), [&](const TStackedWindow& w) {
        return w.Viewable && w.OverrideRedirect && !w.HoldsClient && !OwnClient(w.Id, ours, clientMask) && Intersect(w, *self);
    });
    return holder == std::make_reverse_iterator(self + 1) ? 0 : holder->Id;
}

bool CoveredByAnother(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t ourWindow,
                      std::uint32_t clientMask) {
    const auto self = Find(stack, ours);
    if (self == stack.end()) return false;
    const int x = self->X + self->Width / 2, y = self->Y + self->Height / 2;
    return std::any_of(self + 1, stack.end(), [&](const TStackedWindow& w) {
        return w.Viewable && !OwnClient(w.Id, ourWindow, clientMask) && x >= w.X && x < w.X + w.Width && y >= w.Y &&
               y < w.Y + w.Height;
    });
}

bool MayRaiseOver(const std::vector<TStackedWindow>& stack, std::uint32_t ours, std::uint32_t clientMask) {
    return Find(stack, ours) != stack.end() && HeldBackBy(stack, ours, clientMask) == 0;
}

}  // namespace platform::detail
