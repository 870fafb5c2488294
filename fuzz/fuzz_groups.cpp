// The Groups setting's list: any text splits without harm, and the names it
// gives, joined as the settings dialog joins them, split back the same.
#include "FuzzSupport.h"

#include "config/GroupList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList names = SplitGroups(fuzz::Utf16(data, size));
    if (names.size() == 1 && names.first() == NoGroupsLine) return 0;  // the placeholder stands for none
    fuzz::Check(SplitGroups(JoinGroups(names)) == names, "joined names split back the same");
    return 0;
}
