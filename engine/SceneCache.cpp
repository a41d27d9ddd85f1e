#include "engine/SceneCache.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "engine/TextFile.h"

namespace engine {

namespace {

// An entry: the magic and format, the shown name, the text, the tree, and
// a check of all that (the last eight bytes), so that damage anywhere is
// found before anything of it is used.
constexpr std::string_view kMagic = "HKSCENE1";

uint64_t checkOf(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

void putNumber(std::string& out, uint64_t n) {
    do {
        uint8_t byte = n & 0x7f;
        n >>= 7;
        out += char(n ? byte | 0x80 : byte);
    } while (n);
}

void putText(std::string& out, std::string_view text) {
    putNumber(out, text.size());
    out += text;
}

// A node: its kind and line, then its value, items or entries.
void putTree(std::string& out, const Data& d) {
    out += char(d.kind);
    putNumber(out, uint64_t(std::max(d.line, 0)));
    switch (d.kind) {
        case Data::Kind::Null: break;
        case Data::Kind::Scalar: putText(out, d.scalar); break;
        case Data::Kind::Sequence:
            putNumber(out, d.items.size());
            for (const Data& item : d.items) putTree(out, item);
            break;
        case Data::Kind::Map:
            putNumber(out, d.entries.size());
            for (const auto& [key, value] : d.entries) {
                putText(out, key);
                putTree(out, value);
            }
            break;
    }
}

// Reads what putTree wrote; false at anything else (the bytes run out, a
// kind, length or depth that cannot be).
struct Reader {
    std::string_view bytes;
    size_t at = 0;

    bool number(uint64_t& n) {
        n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) return false;
            uint8_t byte = uint8_t(bytes[at++]);
            n |= uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool text(std::string_view& out) {
        uint64_t n = 0;
        if (!number(n) || n > bytes.size() - at) return false;
        out = bytes.substr(at, size_t(n));
        at += size_t(n);
        return true;
    }
    bool tree(Data& d, const std::shared_ptr<const std::string>& file, int depth) {
        if (depth > kMaxDataNesting || at >= bytes.size()) return false;
        uint8_t kind = uint8_t(bytes[at++]);
        uint64_t line = 0, count = 0;
        if (kind > uint8_t(Data::Kind::Map) || !number(line) || line > uint64_t(INT32_MAX)) return false;
        d.kind = Data::Kind(kind);
        d.line = int(line);
        d.file = file;
        std::string_view s;
        switch (d.kind) {
            case Data::Kind::Null: return true;
            case Data::Kind::Scalar:
                if (!text(s)) return false;
                d.scalar = s;
                return true;
            case Data::Kind::Sequence:
                // Every node takes two bytes at least.
                if (!number(count) || count > (bytes.size() - at) / 2) return false;
                d.items.resize(size_t(count));
                for (Data& item : d.items)
                    if (!tree(item, file, depth + 1)) return false;
                return true;
            case Data::Kind::Map:
                if (!number(count) || count > (bytes.size() - at) / 3) return false;
                d.entries.reserve(size_t(count));
                for (uint64_t i = 0; i < count; ++i) {
                    if (!text(s)) return false;
                    d.entries.emplace_back(std::string(s), Data{});
                    if (!tree(d.entries.back().second, file, depth + 1)) return false;
                }
                return true;
        }
        return false;
    }
};

}  // namespace

std::filesystem::path defaultSceneCacheDir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::filesystem::path(x) / "hollowkey" / "scenes";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".cache" / "hollowkey" / "scenes";
    return {};
}

std::filesystem::path SceneCache::entryFor(const std::filesystem::path& file) const {
    std::error_code ec;
    std::string key = std::filesystem::absolute(file, ec).lexically_normal().string();
    // Named by a hash of the path: the entry itself holds the name and text it
    // serves, so its file name only has to keep files apart.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(checkOf(key)));
    return dir_ / (std::string(name) + ".scene");
}

std::optional<Data> SceneCache::find(const std::filesystem::path& file, const std::string& shownName,
                                     const std::string& text) const {
    if (dir_.empty()) return std::nullopt;
    std::string bytes, error;
    // An entry is about twice as long as its text; a longer file is none of ours.
    if (!readTextFile(entryFor(file), bytes, error, 2 * text.size() + (64 << 10))) return std::nullopt;
    if (bytes.size() < kMagic.size() + 8 || bytes.compare(0, kMagic.size(), kMagic) != 0) return std::nullopt;
    std::string_view body(bytes.data(), bytes.size() - 8);
    uint64_t check = 0;
    for (int i = 0; i < 8; ++i) check |= uint64_t(uint8_t(bytes[body.size() + i])) << (8 * i);
    if (check != checkOf(body)) return std::nullopt;
    Reader r{body, kMagic.size()};
    std::string_view name, source;
    if (!r.text(name) || name != shownName || !r.text(source) || source != text) return std::nullopt;
    Data tree;
    if (!r.tree(tree, std::make_shared<const std::string>(shownName), 0) || r.at != body.size()) return std::nullopt;
    return tree;
}

void SceneCache::keep(const std::filesystem::path& file, const std::string& shownName, const std::string& text,
                      const Data& tree) const {
    if (dir_.empty()) return;
    std::string bytes(kMagic);
    putText(bytes, shownName);
    putText(bytes, text);
    putTree(bytes, tree);
    uint64_t check = checkOf(bytes);
    for (int i = 0; i < 8; ++i) bytes += char(check >> (8 * i));
    if (bytes.size() > 2 * text.size() + (64 << 10)) return;  // more than find() reads
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    static std::atomic<unsigned> serial{0};
    std::filesystem::path entry = entryFor(file);
    std::filesystem::path part = entry;
    part += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, entry, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace engine
