// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <vector>

// Sound files that tests write themselves: every sample of a file or of a CD
// track has one value, so a test can tell by ear which one is playing.
namespace testsupport {

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// 44.1 kHz, 16-bit stereo PCM.
inline QByteArray Samples(int frames, qint16 value) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < frames * 2; ++i) {
        out << value;
    }
    return bytes;
}

inline void WriteWav(const QString& path, int milliseconds, qint16 value) {
    const QByteArray data = Samples(44100 * milliseconds / 1000, value);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4)
        << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    WriteFile(path, bytes + data);
}

// A MIDI file as loud as a file can ask for: piano chords, strings and bass
// with drums, every note at full velocity on channels at full volume, in
// half-second beats.
inline void WriteLoudMidi(const QString& path, int beats) {
    constexpr int kTicksPerBeat = 480;  // at the standard 120 beats a minute
    struct Part {
        char channel, program;
        std::vector<char> notes;
    };
    const Part parts[] = {{0, 0, {60, 64, 67, 72}}, {1, 48, {48, 55, 60}}, {2, 33, {36}}};
    // (tick, note-on last at a tick, bytes)
    std::vector<std::tuple<int, bool, QByteArray>> events;
    auto add = [&events](int tick, std::initializer_list<int> bytes) {
        QByteArray event;
        for (const int b : bytes) {
            event += char(b);
        }
        events.emplace_back(tick, (bytes.begin()[0] & 0xf0) == 0x90, event);
    };
    for (const Part& part : parts) {
        add(0, {0xc0 | part.channel, part.program});
        add(0, {0xb0 | part.channel, 7, 127});   // channel volume
        add(0, {0xb0 | part.channel, 11, 127});  // expression
    }
    for (int beat = 0; beat < beats; ++beat) {
        const int tick = beat * kTicksPerBeat;
        for (const Part& part : parts) {
            for (const char note : part.notes) {
                add(tick, {0x90 | part.channel, note, 127});
                add(tick + kTicksPerBeat - 10, {0x80 | part.channel, note, 0});
            }
        }
        for (const int drum : {beat % 2 ? 38 : 36, 42}) {  // snare or bass drum, hi-hat
            add(tick, {0x99, drum, 127});
            add(tick + 100, {0x89, drum, 0});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    QByteArray track;
    int last = 0;
    for (const auto& [tick, on, bytes] : events) {
        // The time since the event before, seven bits a byte, most significant first.
        int delta = tick - last;
        QByteArray time(1, char(delta & 0x7f));
        while (delta >>= 7) {
            time.prepend(char(0x80 | (delta & 0x7f)));
        }
        track += time + bytes;
        last = tick;
    }
    track += QByteArray("\x00\xff\x2f\x00", 4);  // end of track
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData("MThd", 4);
    out << quint32(6) << quint16(0) << quint16(1) << quint16(kTicksPerBeat);
    out.writeRawData("MTrk", 4);
    out << quint32(track.size());
    WriteFile(path, bytes + track);
}

// The small RIFF "CDDA" file that stands for one track of an audio CD.
inline QByteArray CdaFile(int track) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36);
    out.writeRawData("CDDAfmt ", 8);
    out << quint32(24) << quint16(1) << quint16(track) << quint32(0x12345678) << quint32(0)
        << quint32(0) << quint32(0) << quint32(0);
    return bytes;
}

// A BIN/CUE disc image. Track n (from 1) has sectors[n - 1] sectors of 1/75 s,
// every sample n * 1000; a track of 0 sectors becomes a one-second data track.
inline void WriteCdImage(const QString& cuePath, const std::vector<int>& sectors) {
    const QString bin = QFileInfo(cuePath).completeBaseName() + QStringLiteral(".bin");
    QByteArray cue = "FILE \"" + bin.toUtf8() + "\" BINARY\n";
    QByteArray data;
    for (size_t i = 0; i < sectors.size(); ++i) {
        const int track = int(i) + 1;
        const int start = int(data.size() / 2352);
        cue += QStringLiteral("  TRACK %1 %2\n    INDEX 01 %3:%4:%5\n")
                   .arg(track, 2, 10, QLatin1Char('0'))
                   .arg(sectors[i] ? QStringLiteral("AUDIO") : QStringLiteral("MODE1/2352"))
                   .arg(start / 75 / 60, 2, 10, QLatin1Char('0'))
                   .arg(start / 75 % 60, 2, 10, QLatin1Char('0'))
                   .arg(start % 75, 2, 10, QLatin1Char('0'))
                   .toUtf8();
        data += sectors[i] ? Samples(sectors[i] * 588, qint16(track * 1000))
                           : QByteArray(75 * 2352, '\0');
    }
    WriteFile(cuePath, cue);
    WriteFile(QFileInfo(cuePath).dir().filePath(bin), data);
}

}  // namespace testsupport
