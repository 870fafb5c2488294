/*
 * Folds log entries into per-button, per-group and per-setting registers and lives, plus a record
 * of every projection hash seen. Each register keeps its winning entry by stamp, and each life
 * keeps its latest change and latest removal. Both merges take a maximum, so applying entries in
 * any order or repeatedly gives the same state.
 */
#include "config/SyncState.h"

void TSyncRegister::Apply(const TSyncStamp& stamp, const QString& value, bool present) {
    // An unset register takes the first entry whatever its stamp.
    if (Set) {
        if (stamp < Stamp) return;
        // Equal stamps: the same entry again, or two entries that share a
        // stamp; the order of values decides, so any order gives one result.
        if (stamp == Stamp && std::make_pair(present, value) <= std::make_pair(Present, Value)) return;
    }
    // At an equal stamp a present value beats a removal; after that the greater value wins. For
    // example, stored "b" stays when "a" arrives with the same stamp.
    Stamp = stamp;
    Value = value;
    Set = true;
    Present = present;
}

void TSyncLife::Change(const TSyncStamp& stamp) {
    if (!LastChange || *LastChange < stamp) LastChange = stamp;
}

void TSyncLife::Remove(const TSyncStamp& stamp) {
    if (!LastRemoval || *LastRemoval < stamp) LastRemoval = stamp;
}

void TSyncState::Apply(const TSyncEntry& entry) {
    using namespace SyncField;
    const TSyncStamp& stamp = entry.Stamp;
    switch (entry.Target) {
    case TSyncTarget::Button: {
        // operator[] makes the button even for a removal; a button with only removals has no set
        // Place, so it never becomes a candidate.
        TSyncButton& button = buttons_[entry.Id];
        if (entry.Removed) {
            button.Life.Remove(stamp);
            return;
        }
        button.Life.Change(stamp);
        for (const auto& [name, value] : entry.Fields) {
            // Field names not in this list are ignored.
            TSyncRegister* target = name == Caption    ? &button.Caption
                                    : name == Location ? &button.Location
                                    : name == Params   ? &button.Params
                                    : name == Kind     ? &button.Kind
                                    : name == Admin    ? &button.Admin
                                    : name == Place    ? &button.Place
                                                       : nullptr;
            if (target) target->Apply(stamp, value);
        }
        // Re-splits only when this entry's stamp holds Place, and reads the register's value,
        // which may be another entry's at the same stamp.
        if (entry.Field(Place) && button.Place.Stamp == stamp) {
            // The place text is "<group id> <key>", split at the first space.
            const qsizetype space = button.Place.Value.indexOf(QLatin1Char(' '));
            button.PlaceGroup = button.Place.Value.left(space);
            button.PlaceKey = button.Place.Value.mid(space + 1);
        }
        return;
    }
    case TSyncTarget::Group: {
        TSyncGroup& group = groups_[entry.Id];
        if (entry.Removed) {
            group.Life.Remove(stamp);
            return;
        }
        group.Life.Change(stamp);
        if (const QString* name = entry.Field(Name)) group.Name.Apply(stamp, *name);
        if (const QString* place = entry.Field(Place)) group.Place.Apply(stamp, *place);
        return;
    }
    case TSyncTarget::Setting: {
        const QString* value = entry.Field(Value);
        // A removal leaves the setting with Present false, taking the empty value when the entry
        // has no Value field.
        settings_[entry.Id].Apply(stamp, value ? *value : QString(), !entry.Removed);
        return;
    }
    case TSyncTarget::Projection:
        if (const QString* hash = entry.Field(Hash)) {
            TSyncStamp& seen = projections_[entry.Id + QLatin1Char(' ') + *hash];
            if (seen < stamp) seen = stamp;
        }
        return;
    }
}

bool TSyncState::KnowsProjection(const QString& file, const QString& hash) const {
    return projections_.contains(file + QLatin1Char(' ') + hash);
}
