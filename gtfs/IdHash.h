#pragma once

#include <QByteArray>
#include <QHashFunctions>

#include <cstddef>

// A feed's ids (of stops, zones) told apart by a 64-bit hash, where holding
// the ids themselves would cost more than the rest of a list. Two ids of one
// hash are taken for one: with a hundred thousand ids the chance of that is
// below one in a billion (n² / 2⁶⁵), and where it matters the reader checks.
namespace IdHash {

static_assert(sizeof(size_t) >= 8, "the ids are told apart by 64 bits");

// 0 only for the empty id, as a rule's empty zone stands for any zone.
inline quint64 of(const QByteArray &id)
{
    if (id.isEmpty())
        return 0;
    const quint64 h = qHash(id, size_t(0));
    return h == 0 ? 1 : h;
}

// splitmix64's finisher: every bit of the input moves about half of the output's.
inline quint64 mixed(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A hash and the index of what it stands for, kept by the hundred thousand:
// the hash in two halves, so that an entry takes 12 bytes, not 16.
struct Entry
{
    quint32 high, low;
    qint32 index;
    static Entry of(quint64 hash, qint32 index) { return {quint32(hash >> 32), quint32(hash), index}; }
    quint64 hash() const { return quint64(high) << 32 | low; }
};
static_assert(sizeof(Entry) == 12);

} // namespace IdHash
