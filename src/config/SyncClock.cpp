/*
 * Orders stamps and issues them from a hybrid clock, and makes and checks random ids. Tick and
 * Receive both update last_, which Tick advances from.
 */
#include "config/SyncClock.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

const char kIdDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr qint64 kMaxAhead = 24LL * 60 * 60 * 1000;

}  // namespace

std::strong_ordering TSyncStamp::operator<=>(const TSyncStamp& other) const {
    // Wall time decides first, then the counter, then the device id, so two machines that stamp
    // the same time and counter still order the same way everywhere.
    if (const auto c = Wall <=> other.Wall; c != 0) return c;
    if (const auto c = Counter <=> other.Counter; c != 0) return c;
    const int d = QString::compare(Device, other.Device, Qt::CaseSensitive);
    return d < 0 ? std::strong_ordering::less : d > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

TSyncStamp TSyncClock::Tick(qint64 now) {
    // With `now` at least 1, this clock's own ticks never carry wall 0.
    now = std::clamp<qint64>(now, 1, MaxSyncWall);
    // A wall clock behind the last stamp keeps that wall and raises the counter: last (1000, 3)
    // and now 990 give (1000, 4).
    if (now > last_.Wall) {
        last_.Wall = now;
        last_.Counter = 0;
    } else if (last_.Counter == 0xFFFFFFFFu) {
        // Four billion changes in one millisecond: borrow the next one.
        last_.Wall = std::min(last_.Wall + 1, MaxSyncWall);
        last_.Counter = 0;
    } else {
        ++last_.Counter;
    }
    last_.Device = device_;
    return last_;
}

void TSyncClock::Receive(const TSyncStamp& stamp, qint64 now) {
    // A stamp more than a day ahead of `now` leaves the clock unchanged; otherwise only a greater
    // wall, or the same wall with a greater counter, is taken.
    if (stamp.Wall > now + kMaxAhead) return;
    if (stamp.Wall > last_.Wall || (stamp.Wall == last_.Wall && stamp.Counter > last_.Counter)) {
        last_.Wall = stamp.Wall;
        last_.Counter = stamp.Counter;
        last_.Device = device_;
    }
}

QString NewSyncId(QRandomGenerator& random, int length) {
    QString id;
    id.reserve(length);
    // bounded(62) gives 0 to 61, which indexes the 62 letters and digits before the string's
    // terminating zero.
    for (int i = 0; i < length; ++i) id += QLatin1Char(kIdDigits[random.bounded(62)]);
    return id;
}

QString NewDeviceId() { return NewSyncId(*QRandomGenerator::system()); }

bool IsSyncId(const QString& text) {
    // Length is counted in UTF-16 units; any non-ASCII character fails the test below anyway.
    if (text.size() < 8 || text.size() > 32) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    });
}
