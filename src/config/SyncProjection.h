#pragma once
// What the merged state shows: the lines of Buttons.cfg and of Settings.cfg,
// made the same way on every machine, so that two machines holding the same
// entries write the same bytes. Each line of Buttons.cfg comes with the id of
// its button, so that a later hand edit of the file can be matched to the
// buttons it changes.
//
// A button shows when it is not removed, has a place in a known group and
// holds a caption or a location. A group shows when it is not removed or
// still holds a shown button: a group removal never takes a button with it
// (it stays, under its last name and place, as the settings dialog keeps a
// group that has buttons). When every button is removed, the one removed last
// still shows: the launcher always keeps one button.

#include "config/ButtonList.h"
#include "config/SyncState.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TSyncShownButton {
    QString Id;
    QString Group;  // the group's id
    QString Key;    // its position key
    // Where Buttons.cfg writes it: the index of its group in Groups, or
    // ListedGroups for a group that Groups does not list.
    int Bucket = 0;
};

struct TSyncShownGroup {
    QString Id;
    QString Name;
    QString Key;  // empty: not listed in Groups
};

struct TSyncProjection {
    QStringList ButtonLines;                 // Buttons.cfg, in file order
    std::vector<TSyncShownButton> Buttons;   // one per line
    QStringList SettingsLines;               // Settings.cfg, Groups included
    // The groups Groups lists, in its order (a name listed once: the first
    // group of a name stands for all of that name), then the shown groups it
    // does not list, by key and id.
    std::vector<TSyncShownGroup> Groups;
    int ListedGroups = 0;
};

TSyncProjection ProjectSyncState(const TSyncState& state, const TParamsKeySource& paramsKey = ParamsKey);

// A button's stored fields as Buttons.cfg holds them, its group's name aside.
TButtonOption SyncButtonFields(const TSyncButton& button, const TParamsKeySource& paramsKey = ParamsKey);

// Order of buttons and groups: by position key, then by id.
bool SyncKeyLess(const QString& keyA, const QString& idA, const QString& keyB, const QString& idB);
