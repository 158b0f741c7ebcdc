// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>

namespace connectfour {

// A position as the engine holds it: two bitboards, one of the counters of
// the player to move and one of every counter, so that a move is two
// operations and a line of four is a few shifts.
//
// Bit 7 × c + r is the hole in column c (0 … 6, from the left) at height r
// (0 … 5, from the bottom); the seventh bit of each column stays empty, so
// that a shift from one column never spills into the next:
//
//        6 13 20 27 34 41 48   always empty (Key's marker of a full column)
//        5 12 19 26 33 40 47   top row
//        4 11 18 25 32 39 46
//        3 10 17 24 31 38 45
//        2  9 16 23 30 37 44
//        1  8 15 22 29 36 43
//        0  7 14 21 28 35 42   bottom row
//
// A shift by 1 moves up a column, by 7 along a row, by 6 and 8 along the
// two diagonals.
class Position {
public:
    using Bits = std::uint64_t;

    static constexpr int Width = 7;
    static constexpr int Height = 6;
    static constexpr int Cells = Width * Height;

    static constexpr Bits BottomOf(int column) { return Bits{1} << (column * (Height + 1)); }
    static constexpr Bits TopOf(int column) {
        return Bits{1} << (Height - 1 + column * (Height + 1));
    }
    static constexpr Bits ColumnOf(int column) {
        return ((Bits{1} << Height) - 1) << (column * (Height + 1));
    }

    // The holes of every column, and their bottom row.
    static constexpr Bits Bottom() {
        Bits bits = 0;
        for (int c = 0; c < Width; ++c) {
            bits |= BottomOf(c);
        }
        return bits;
    }
    static constexpr Bits Board() { return Bottom() * ((Bits{1} << Height) - 1); }

    int Moves() const { return moves_; }
    // Every counter, and those of the player to move.
    Bits Taken() const { return taken_; }
    Bits Own() const { return own_; }

    bool CanPlay(int column) const { return (taken_ & TopOf(column)) == 0; }

    // The hole a counter dropped into the column lands in, as a bit.
    Bits LandingIn(int column) const { return (taken_ + BottomOf(column)) & ColumnOf(column); }

    // The player to move drops a counter on this landing hole; the turn passes.
    void Play(Bits landing) {
        own_ ^= taken_;
        taken_ |= landing;
        ++moves_;
    }
    void PlayColumn(int column) { Play(LandingIn(column)); }

    // Every hole a counter can land in now.
    Bits Landings() const { return (taken_ + Bottom()) & Board(); }

    // The empty holes that would complete four for the player to move, and
    // for the other player.
    Bits OwnThreats() const { return Threats(own_, taken_); }
    Bits OpponentThreats() const { return Threats(own_ ^ taken_, taken_); }

    bool CanWinNow() const { return (OwnThreats() & Landings()) != 0; }
    bool WinsIn(int column) const {
        return (OwnThreats() & LandingIn(column) & ColumnOf(column)) != 0;
    }

    // The moves that do not hand the other player a win on the next move:
    // none when the other player threatens twice, only the block when once,
    // and never a counter right under one of their threats. Only for a
    // position where the player to move cannot win at once.
    Bits SafeLandings() const {
        Bits landings = Landings();
        const Bits threats = OpponentThreats();
        const Bits forced = landings & threats;
        if (forced != 0) {
            if ((forced & (forced - 1)) != 0) {
                return 0;
            }
            landings = forced;
        }
        return landings & ~(threats >> 1);
    }

    // One number for the position, the same for no other: in each column the
    // counters of the player to move plus a single bit above the column's top.
    Bits Key() const { return own_ + taken_; }
    // The position a key names.
    static Position FromKey(Bits key) {
        Position position;
        for (int c = 0; c < Width; ++c) {
            const Bits column = (key >> (c * (Height + 1))) & ((Bits{1} << (Height + 1)) - 1);
            const int height = std::bit_width(column + 1) - 1;
            const Bits taken = (Bits{1} << height) - 1;
            position.own_ |= (column - taken) << (c * (Height + 1));
            position.taken_ |= taken << (c * (Height + 1));
            position.moves_ += height;
        }
        return position;
    }
    // The key of the position seen in a mirror, which is worth the same.
    Bits MirrorKey() const {
        const Bits key = Key();
        Bits mirrored = 0;
        for (int c = 0; c < Width; ++c) {
            const Bits column = (key >> (c * (Height + 1))) & ((Bits{1} << (Height + 1)) - 1);
            mirrored |= column << ((Width - 1 - c) * (Height + 1));
        }
        return mirrored;
    }
    // The smaller of the two: a mirror and its original share one entry.
    Bits CanonicalKey() const {
        const Bits key = Key();
        const Bits mirrored = MirrorKey();
        return key < mirrored ? key : mirrored;
    }

    // How many holes complete four for the player to move once it has
    // played here: the engine tries the most threatening moves first.
    int ThreatsAfter(Bits landing) const { return std::popcount(Threats(own_ | landing, taken_)); }

    // The empty holes that would complete four with these counters.
    static Bits Threats(Bits counters, Bits taken) {
        // Vertical: three above one another, the hole on top.
        Bits threats = (counters << 1) & (counters << 2) & (counters << 3);
        // Horizontal and both diagonals: the hole at either end or inside.
        for (const int shift : {Height + 1, Height, Height + 2}) {
            Bits pair = (counters << shift) & (counters << 2 * shift);
            threats |= pair & (counters << 3 * shift);
            threats |= pair & (counters >> shift);
            pair = (counters >> shift) & (counters >> 2 * shift);
            threats |= pair & (counters >> 3 * shift);
            threats |= pair & (counters << shift);
        }
        return threats & (Board() ^ taken);
    }

    // Four in a line among these counters.
    static bool HasFour(Bits counters) {
        for (const int shift : {1, Height + 1, Height, Height + 2}) {
            const Bits pair = counters & (counters >> shift);
            if ((pair & (pair >> 2 * shift)) != 0) {
                return true;
            }
        }
        return false;
    }

private:
    Bits own_ = 0;
    Bits taken_ = 0;
    int moves_ = 0;
};

}  // namespace connectfour
