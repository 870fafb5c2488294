// Settings.cfg as the real loader reads it, with the font, colour, number
// and enumeration texts inside. Whatever was loaded is saved, and loading
// that again gives the same values without an error.
#include "FuzzSupport.h"

#include "config/Messages.h"
#include "config/Settings.h"

namespace {

// Errors and warnings share one counter, so any message from the second load breaks the check.
class CountingMessages : public IMessages {
public:
    void ShowError(const QString&) override { ++errors; }
    void ShowWarning(const QString&) override { ++errors; }
    int errors = 0;
};

// Only the fields listed here are compared; a field left out may differ between the two loads
// without breaking the check.
bool Same(const TSettings& a, const TSettings& b) {
    return a.ButtonMargin == b.ButtonMargin && a.ButtonWidth == b.ButtonWidth && a.ButtonHeight == b.ButtonHeight &&
           a.ButtonSpacing == b.ButtonSpacing && a.ButtonLeftIndent == b.ButtonLeftIndent &&
           a.ButtonImageSize == b.ButtonImageSize && a.ButtonImagePosition == b.ButtonImagePosition &&
           a.ButtonStyle == b.ButtonStyle && a.ButtonFont == b.ButtonFont && a.HeaderFont == b.HeaderFont &&
           a.Theme == b.Theme && a.ColCount == b.ColCount && a.Groups == b.Groups &&
           a.MouseDisplayAction == b.MouseDisplayAction && a.DisplayAnimation == b.DisplayAnimation &&
           a.EdgePanelWidth == b.EdgePanelWidth && a.EdgePanelHeight == b.EdgePanelHeight &&
           a.EdgePanelColor == b.EdgePanelColor && a.EdgePanelOffset == b.EdgePanelOffset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input overwrites the Settings.cfg that the previous input left in the harness folder.
    fuzz::WriteFile(QStringLiteral("Settings.cfg"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CountingMessages messages;
    TSettings first;
    // Malformed input may report messages here; they are counted before `before` is taken.
    first.LoadSettings(fuzz::Folder(), TFontSpec(), messages);
    first.SaveSettings(fuzz::Folder(), messages);
    // Taken after the first load and the save, so only messages from reloading the saved file
    // count.
    const int before = messages.errors;
    TSettings second;
    second.LoadSettings(fuzz::Folder(), TFontSpec(), messages);
    fuzz::Check(messages.errors == before, "what was saved loads without an error");
    fuzz::Check(Same(first, second), "load, save and load give the same settings");
    return 0;
}
