#pragma once
// The merged state of a shared settings folder: every entry of every
// machine's log taken in. Each register (a button's field or place, a group's
// name or place, a setting) keeps the value of its latest entry by stamp, the
// greater value winning between equal stamps; a removal is a change like any
// other: a button or a group is removed when its latest removal is later than
// every other change to it. So the state is the same whatever order the
// entries come in and however often each comes (apply is commutative and
// idempotent).

#include "config/SyncEntry.h"

#include <QHash>
#include <QString>
#include <optional>

struct TSyncRegister {
    TSyncStamp Stamp;
    QString Value;
    bool Set = false;      // an entry has set it
    bool Present = false;  // a setting: false once removed

    // Takes the value when the stamp is later (or equal, with a greater value).
    void Apply(const TSyncStamp& stamp, const QString& value, bool present = true);
};

// What makes a button or a group exist: its changes against its removals.
struct TSyncLife {
    std::optional<TSyncStamp> LastChange;
    std::optional<TSyncStamp> LastRemoval;
    bool Alive() const { return LastChange && (!LastRemoval || *LastChange > *LastRemoval); }
    void Change(const TSyncStamp& stamp);
    void Remove(const TSyncStamp& stamp);
};

struct TSyncButton {
    TSyncRegister Caption, Location, Params, Kind, Admin, Place;
    TSyncLife Life;
    // Place's value taken apart (group id, key), kept with it.
    QString PlaceGroup, PlaceKey;
};

struct TSyncGroup {
    TSyncRegister Name, Place;  // Place: a position key, or empty for a group Groups does not list
    TSyncLife Life;
};

class TSyncState {
public:
    void Apply(const TSyncEntry& entry);

    const QHash<QString, TSyncButton>& Buttons() const { return buttons_; }
    const QHash<QString, TSyncGroup>& Groups() const { return groups_; }
    const QHash<QString, TSyncRegister>& Settings() const { return settings_; }
    // Whether a log records a file with this content (its SHA-256, hex).
    bool KnowsProjection(const QString& file, const QString& hash) const;

private:
    QHash<QString, TSyncButton> buttons_;
    QHash<QString, TSyncGroup> groups_;
    QHash<QString, TSyncRegister> settings_;
    QHash<QString, TSyncStamp> projections_;  // "<file> <hash>" → latest stamp
};
