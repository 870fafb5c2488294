/*
 * Moves a placed button behind the last other button of its group by erasing it and reinserting
 * it, unless an edit kept its group.
 */
#include "config/ButtonPlacing.h"

int FindLastButtonOfGroup(const TButtonList& list, const QString& group, int skipIndex) {
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (i != skipIndex && list[size_t(i)]->Group == group) return i;
    return -1;
}

int MoveBehindItsGroup(TButtonList& list, int index) {
    const int last = FindLastButtonOfGroup(list, list[size_t(index)]->Group, index);
    auto entry = std::move(list[size_t(index)]);
    list.erase(list.begin() + index);
    // Taking the entry out shifts a later last button down by one.
    const int target = last < 0 ? int(list.size()) : last < index ? last + 1 : last;
    // E.g. entry at 1, its group's last other at 3: that one drops to 2, so target 3 puts the
    // entry right after it.
    list.insert(list.begin() + target, std::move(entry));
    return target;
}

int PlaceButton(TButtonList& list, int index, bool edit, const QString& origGroup) {
    if (edit && list[size_t(index)]->Group == origGroup) return index;
    return MoveBehindItsGroup(list, index);
}
