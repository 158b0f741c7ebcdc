// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED

#include <QFile>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "toolkit/error.h"
#include "toolkit/sound/sounddevice.h"

// After Qt: the CD headers define short macros of their own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

namespace toolkit {

namespace {

// Plays one audio track of a CD or disc image. The window thread opens the disc, chooses the track
// and starts or stops playback; Play launches a reader thread that queues whole sectors, and hooks
// a callback through which the mixer's audio thread drains them. While playing, the queue and its
// counters are guarded by one mutex. When the reader has finished and the queue is empty, the
// callback posts a notice, which CheckEnded confirms by stopping the playback as Pause does.
constexpr int kSectorBytes = CDIO_CD_FRAMESIZE_RAW;
// 44100 samples a second, two channels, two bytes each: 176400 bytes, or 75 sectors of 2352.
constexpr int kBytesPerSecond = 44100 * 2 * 2;
// Read ahead of the output, so that a slow drive does not break the sound.
constexpr size_t kSectorsAhead = 2 * 75;

void Quiet(cdio_log_level_t, const char[]) {}

// One audio track of a CD, read sector by sector on a thread of its own and
// fed to the mixer's music channel as it comes. Like a sound file, it keeps
// the sound output open only while it plays.
class CdAudio final : public SoundDevice {
public:
    CdAudio(int track, const QString& drive) {
        // The file's fault first, whether or not there is sound output.
        if (track == 0) {
            throw Error(sound::Texts().noTrackInFile);
        }
        sound::OpenOutput();
        // The library would otherwise write its warnings to the terminal.
        static const bool quiet = (cdio_log_set_handler(Quiet), true);
        (void)quiet;

        OpenDrive(drive);
        first_ = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first_ == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
            Fail(sound::Texts().noDisc);
        }
        last_ = first_ + count - 1;
        if (!IsAudio(track)) {
            Fail(sound::Texts().noAudioTrack.arg(track));
        }
        drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
        if (!drive_ || cdio_cddap_open(drive_) != 0 || !(paranoia_ = cdio_paranoia_init(drive_))) {
            Fail(sound::Texts().cannotReadAudio);
        }
        cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        SelectTrack(track);
        sound::CloseOutput();
    }

    ~CdAudio() override {
        Pause();
        Release();
    }

    // The output is opened before any state changes, so if that throws the device stays stopped
    // where it was. The shared fields are reset without the lock because neither the reader nor
    // the hook exists yet.
    void Play() override {
        if (playing_) {
            return;
        }
        sound::OpenOutput();
        if (position_ >= TrackBytes()) {
            position_ = 0;
        }
        // A position may fall inside a sector: byte 5000 starts at the track's sector 2, and Mix
        // skips the first 296 bytes of it.
        const lsn_t from = start_ + lsn_t(position_ / kSectorBytes);
        cdio_paranoia_seek(paranoia_, from, SEEK_SET);
        sectors_.clear();
        frontOffset_ = int(position_ % kSectorBytes);
        played_ = position_;
        stop_ = false;
        readerDone_ = false;
        ended_ = false;
        reader_ = std::thread([this, from] { Read(from); });
        Mix_HookMusic(&CdAudio::Mix, this);
        playing_ = true;
    }

    void Pause() override {
        if (!playing_) {
            return;
        }
        // Once the hook is gone the audio thread no longer looks at us.
        Mix_HookMusic(nullptr, nullptr);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Wakes a reader waiting for room in the queue; one busy with the drive sees stop_ after
        // its current read, so join may wait for that.
        wake_.notify_all();
        reader_.join();
        sound::CloseOutput();
        // Both other threads are done with played_ by now, so it needs no lock.
        position_ = played_;
        playing_ = false;
    }

    bool Playing() const override { return playing_; }

    bool CheckEnded() override {
        // A late notice from an earlier run is refused here, since Play clears ended_.
        if (!playing_ || !ended_) {
            return false;
        }
        Pause();
        return true;
    }

    int Position() const override {
        int64_t bytes = position_;
        if (playing_) {
            std::lock_guard lock(mutex_);
            bytes = played_;
        }
        return int(bytes * 1000 / kBytesPerSecond);
    }

    int Track() const override { return track_; }

    bool CanNext() const override { return NextAudio(track_, +1) != 0; }

    void Next() override {
        if (const track_t next = NextAudio(track_, +1)) {
            MoveTo(next);
        }
    }

    // To the track before, or to the start of the first one.
    void Previous() override {
        const track_t previous = NextAudio(track_, -1);
        MoveTo(previous ? previous : track_);
    }

    bool CanEject() const override { return true; }

    // The reader must have stopped before Release frees what it reads from.
    void Eject() override {
        Pause();
        const bool image = image_;
        const QByteArray drive = driveName_;
        Release();
        // A disc image has nothing to eject: closing it is all.
        if (!image) {
            cdio_eject_media_drive(drive.constData());
        }
    }

private:
    using Sector = std::array<char, kSectorBytes>;

    [[noreturn]] void Fail(const QString& text) {
        Release();
        sound::CloseOutput();
        throw Error(text);
    }

    void OpenDrive(const QString& drive) {
        const QString noDrive = sound::Texts().noDrive;
        if (drive.isEmpty()) {
            char** devices = cdio_get_devices(DRIVER_DEVICE);
            if (devices && devices[0]) {
                driveName_ = devices[0];
            }
            cdio_free_device_list(devices);
            if (driveName_.isEmpty()) {
                Fail(noDrive);
            }
        } else {
            driveName_ = QFile::encodeName(drive);
        }
        cdio_ = cdio_open(driveName_.constData(), drive.isEmpty() ? DRIVER_DEVICE : DRIVER_UNKNOWN);
        if (!cdio_) {
            Fail(noDrive);
        }
        const driver_id_t driver = cdio_get_driver_id(cdio_);
        image_ = driver == DRIVER_BINCUE || driver == DRIVER_NRG || driver == DRIVER_CDRDAO;
    }

    // Frees from the top layer down, as each is built on the next. The drive is closed without its
    // cdio handle, which is destroyed separately. The null pointers let the destructor call this
    // again after Eject.
    void Release() {
        if (paranoia_) {
            cdio_paranoia_free(paranoia_);
        }
        if (drive_) {
            cdio_cddap_close_no_free_cdio(drive_);
        }
        if (cdio_) {
            cdio_destroy(cdio_);
        }
        paranoia_ = nullptr;
        drive_ = nullptr;
        cdio_ = nullptr;
    }

    bool IsAudio(int track) const {
        return track >= first_ && track <= last_ &&
               cdio_get_track_format(cdio_, track_t(track)) == TRACK_FORMAT_AUDIO;
    }

    // The nearest audio track after (step +1) or before (step -1), or 0.
    track_t NextAudio(track_t from, int step) const {
        // Data tracks are passed over: with audio on 1 and 3 only, the track after 1 is 3.
        for (int track = from + step; track >= first_ && track <= last_; track += step) {
            if (IsAudio(track)) {
                return track_t(track);
            }
        }
        return 0;
    }

    void SelectTrack(track_t track) {
        track_ = track;
        start_ = cdio_get_track_lsn(cdio_, track);
        // One past the last sector, so that end_ - start_ is the length.
        end_ = cdio_get_track_last_lsn(cdio_, track) + 1;
        position_ = 0;
    }

    // Pause comes first: the reader uses end_, and Pause would otherwise overwrite the new track's
    // zero position with the old one's.
    void MoveTo(track_t track) {
        const bool wasPlaying = playing_;
        Pause();
        SelectTrack(track);
        if (wasPlaying) {
            Play();
        }
    }

    int64_t TrackBytes() const { return int64_t(end_ - start_) * kSectorBytes; }

    // The reader thread: the only user of the paranoia reader while playing.
    void Read(lsn_t sector) {
        for (;; ++sector) {
            {
                std::unique_lock lock(mutex_);
                // Holds the queue to 150 sectors, about two seconds. The lock is dropped before
                // the drive is read, so the audio thread never waits for the disc.
                wake_.wait(lock, [this] { return stop_ || sectors_.size() < kSectorsAhead; });
                if (stop_) {
                    return;
                }
            }
            const int16_t* data =
                sector < end_ ? cdio_paranoia_read_limited(paranoia_, nullptr, 5) : nullptr;
            std::lock_guard lock(mutex_);
            // The end of the track and a failed read both finish the run; what is queued still
            // plays out.
            if (!data) {
                readerDone_ = true;
                return;
            }
            sectors_.emplace_back();
            std::memcpy(sectors_.back().data(), data, kSectorBytes);
        }
    }

    // The audio thread: the output wants len bytes, already silent.
    static void SDLCALL Mix(void* self, Uint8* stream, int len) {
        auto* cd = static_cast<CdAudio*>(self);
        bool ended = false;
        {
            std::lock_guard lock(cd->mutex_);
            int done = 0;
            while (done < len && !cd->sectors_.empty()) {
                // Copies up to the end of the request or of the front sector, whichever is nearer.
                const int n = std::min(len - done, kSectorBytes - cd->frontOffset_);
                std::memcpy(stream + done, cd->sectors_.front().data() + cd->frontOffset_, n);
                done += n;
                cd->frontOffset_ += n;
                if (cd->frontOffset_ == kSectorBytes) {
                    cd->sectors_.pop_front();
                    cd->frontOffset_ = 0;
                }
            }
            // Counts only bytes delivered, so silence from a late reader does not advance the
            // position.
            cd->played_ += done;
            ended = cd->readerDone_ && cd->sectors_.empty();
        }
        cd->wake_.notify_all();
        // The mixer keeps calling until Pause removes the hook; the exchange lets only the first
        // call at the end post the notice.
        if (ended && !cd->ended_.exchange(true)) {
            sound::PostEnded();
        }
    }

    CdIo_t* cdio_ = nullptr;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    QByteArray driveName_;
    bool image_ = false;
    track_t first_ = 0;
    track_t last_ = 0;
    track_t track_ = 0;
    lsn_t start_ = 0;
    lsn_t end_ = 0;
    int64_t position_ = 0;  // bytes of the track played, while not playing
    bool playing_ = false;

    // Shared by the window, reader and audio threads while playing.
    std::thread reader_;
    // Mutable so that the const Position can lock it.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Sector> sectors_;
    int frontOffset_ = 0;
    int64_t played_ = 0;
    bool stop_ = false;
    bool readerDone_ = false;
    // Atomic because CheckEnded reads it without the mutex.
    std::atomic<bool> ended_ = false;
};

}  // namespace

std::unique_ptr<SoundDevice> OpenCdAudio(int track, const QString& drive) {
    return std::make_unique<CdAudio>(track, drive);
}

}  // namespace toolkit
