/*
 * Tells whether a voice is still playing without a sound device, from the clip's length and a
 * clock. play() reads a clip's length from its file once, keeps it, and stores the end time as the
 * clock plus that length; isPlaying() compares the two. The clock stands still between calls to
 * update().
 */
#include "engine/HeadlessAudio.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }
}  // namespace

double clipLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    std::vector<unsigned char> b(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
    if (b.size() > 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0) {
        uint32_t byteRate = 0;
        for (size_t pos = 12; pos + 8 <= b.size();) {
            uint32_t size = le32(&b[pos + 4]);
            // The byte rate follows 8 bytes of chunk header and 8 of format fields; 176400 data
            // bytes at 88200 a second last 2 seconds.
            if (std::memcmp(&b[pos], "fmt ", 4) == 0 && pos + 20 <= b.size()) byteRate = le32(&b[pos + 16]);
            if (std::memcmp(&b[pos], "data", 4) == 0) return byteRate ? double(size) / byteRate : 0;
            pos += 8 + size + (size & 1);
        }
        return 0;
    }
    if (b.size() > 64 && std::memcmp(b.data(), "OggS", 4) == 0) {
        // Sample rate from the Vorbis identification header, length from the
        // granule position of the last page.
        uint32_t rate = 0;
        for (size_t i = 0; i + 16 < b.size() && i < 512; ++i)
            if (b[i] == 1 && std::memcmp(&b[i + 1], "vorbis", 6) == 0) {
                rate = le32(&b[i + 12]);
                break;
            }
        // Starts 14 bytes before the end so that the 8-byte granule position at offset 6 fits in
        // the buffer.
        for (size_t i = b.size() - 14; i > 0; --i)
            if (std::memcmp(&b[i], "OggS", 4) == 0) return rate ? double(le64(&b[i + 6])) / rate : 0;
    }
    return 0;
}

int HeadlessAudio::play(const std::string& clip, bool loop, float) {
    auto it = lengths_.find(clip);
    // An unreadable clip is kept with length 0, so its voice has ended at once unless it loops.
    if (it == lengths_.end()) it = lengths_.emplace(clip, clipLength(dir_ / clip)).first;
    int id = next_++;
    voices_[id] = {now_ + it->second, loop};
    return id;
}

bool HeadlessAudio::isPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || now_ < it->second.endsAt;
}

}  // namespace engine
