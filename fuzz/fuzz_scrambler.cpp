// The parameter scrambler. Any text unscrambles without harm, under the
// usual key and under a key made of the input; any text the key can carry
// comes back from ScrambleText unchanged, and any other is refused.
#include "FuzzSupport.h"

#include "config/Scrambler.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int minFill = int(int8_t(data[0]));
    const int maxFill = int(int8_t(data[1]));
    const QString text = fuzz::Utf16(data + 2, size - 2);
    const QString key = fuzz::Key();

    UnscrambleText(text, key);
    UnscrambleText(text, text.left(64));
    if (FirstUnscramblableChar(text, key) < 0) {
        fuzz::Check(UnscrambleText(ScrambleText(text, key, minFill, maxFill), key) == text,
                    "scrambled text unscrambles to itself");
    } else {
        bool refused = false;
        try {
            ScrambleText(text, key, minFill, maxFill);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        fuzz::Check(refused, "a text the key cannot carry is refused");
    }
    return 0;
}
