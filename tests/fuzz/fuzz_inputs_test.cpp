// Every fuzz target on its seeds (the real files of its kind) and on the
// inputs kept in tests/fuzz/NAME/, each of which crashed it once.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fuzz/FuzzTarget.h"

namespace {

// A directory that cannot be opened, such as one that does not exist, gives an empty list, not an
// exception: the iterator is then the end iterator. The sort makes the order repeatable, since
// directory iteration promises none.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FuzzInputs, EveryTargetTakesItsSeedsAndTheInputsThatOnceCrashedIt) {
    const std::filesystem::path source = HK_SOURCE_DIR;
    // Pins the number of targets, so that one missing from the list fails here and does not just
    // go untested.
    ASSERT_EQ(hk::fuzz::targets().size(), 5u);
    for (auto& target : hk::fuzz::targets()) {
        std::vector<std::filesystem::path> inputs = filesUnder(source / "tests/fuzz" / target.name);
        // Taken before the seeds are appended, because the property recorded below gets the number
        // of seeds by subtraction.
        size_t kept = inputs.size();
        for (auto& seeds : target.seeds) {
            auto found = filesUnder(source / seeds);
            // Without this check a wrong seed path would pass unnoticed, as the loop below would
            // have fewer files to run.
            EXPECT_FALSE(found.empty()) << target.name << ": no seeds in " << seeds;
            inputs.insert(inputs.end(), found.begin(), found.end());
        }
        for (auto& file : inputs) {
            SCOPED_TRACE(target.name + ": " + file.string());
            std::ifstream in(file, std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), {}};
            target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        RecordProperty(target.name, std::to_string(kept) + " kept, " + std::to_string(inputs.size() - kept) + " seeds");
    }
    hk::fuzz::endWorld();
}

}  // namespace
