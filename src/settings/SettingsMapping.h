#pragma once
// How the settings dialog's lists show the stored values, and which value
// each shown item stores.

#include "config/FontDescription.h"

#include <QString>
#include <QStringList>

QStringList DisplayActionItems();    // "Button press on edge panel", "Hover over edge panel"
QStringList AnimationItems();        // "Drop down", "Fade in", "Aero", "None"
QStringList ImageSizeItems();        // "Small", "Large"
QStringList ImagePositionItems();    // "Top", "Left"
QStringList FontStyleItems();        // "None", "Bold"

QString DisplayActionItem(int action);
int DisplayActionFromItem(const QString& item);

// Empty for a value the list has no item for; the list then stays as it was.
QString AnimationItem(int animation);
int AnimationFromItem(const QString& item);

QString ImageSizeItem(int size);
int ImageSizeFromItem(const QString& item);

QString ImagePositionItem(int position);
int ImagePositionFromItem(const QString& item);

QString FontStyleItem(const TFontSpec& font);
// Sets or clears bold only; the font's other styles stay.
void ApplyFontStyleItem(TFontSpec& font, const QString& item);

// The stored ButtonStyle for the checked choice (1 to 4; 0 for none).
int ButtonStyleFromChoice(int checked, int stored);
