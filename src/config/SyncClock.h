#pragma once
// The clock that orders the changes of a shared settings folder: a hybrid
// logical clock. A stamp is the wall time in milliseconds, a counter for
// changes within one millisecond (or made while the wall clock lags behind
// a stamp already seen), and the device that made it. Every machine orders
// stamps the same way, and a change made after another one was seen always
// gets a greater stamp, whatever the machines' wall clocks say.
//
// Ids of buttons, groups and devices are plain random tokens: letters and
// digits only, so that no id can name a path.

#include <QString>
#include <QtGlobal>
#include <compare>

class QRandomGenerator;

struct TSyncStamp {
    qint64 Wall = 0;  // milliseconds since 1970; 0 for a joining machine's first entries
    quint32 Counter = 0;
    QString Device;

    std::strong_ordering operator<=>(const TSyncStamp& other) const;
    bool operator==(const TSyncStamp& other) const = default;
};

// The largest wall time a stamp may carry (year 9999), so that a clock set
// far ahead by mistake cannot push every later stamp past all bounds.
inline constexpr qint64 MaxSyncWall = 253402300799999;

class TSyncClock {
public:
    explicit TSyncClock(QString device) : device_(std::move(device)) {}

    QString Device() const { return device_; }
    // The stamp of a change made here now (`now`: the wall time in ms).
    TSyncStamp Tick(qint64 now);
    // Takes in the stamp of a change made elsewhere, so that the next Tick
    // comes after it. A stamp far ahead of `now` (more than a day) is not
    // followed: one machine with a wrong clock must not drag every other
    // one's stamps into the future; its changes still order by their stamps.
    void Receive(const TSyncStamp& stamp, qint64 now);
    // The greatest stamp ticked or received so far.
    const TSyncStamp& Last() const { return last_; }

private:
    QString device_;
    TSyncStamp last_;
};

// A new random id of `length` letters and digits (about 5.95 bits each).
QString NewSyncId(QRandomGenerator& random, int length = 16);
// The same from the system's random source: for a device id, made once per
// user and machine and kept outside the shared folder.
QString NewDeviceId();
// Whether the text is an id: 8 to 32 ASCII letters and digits.
bool IsSyncId(const QString& text);
