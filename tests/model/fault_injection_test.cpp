// Faults the machine causes rather than the file: memory that runs short, an fsync that fails.
// This program counts and can refuse the heap allocations of the whole process, and stands in
// for the C library's fsync, so that each fault can be made to happen on purpose.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "model/star_map_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/worst_case_maps.h"

namespace {

std::atomic<long long> g_heapBytes{0};
std::atomic<long long> g_heapPeak{0};
std::atomic<long long> g_heapLimit{-1};  // refuse allocations beyond this many bytes in use
std::atomic<bool> g_failFsync{false};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    const long long limit = g_heapLimit.load();
    if (limit >= 0 && g_heapBytes.load() + static_cast<long long>(size) > limit)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const long long now = g_heapBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_heapBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// The library's temporary buffers (stable sorting) come from the nothrow forms.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }

extern "C" int fsync(int fd) {
    if (g_failFsync) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace orvane {
namespace {

namespace fs = std::filesystem;
using TempDir = test::TempFolderTest;

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

CTeskDoc OneSystemMap() {
    CTeskDoc doc;
    doc.systems.push_back(CStarSystem::MakeNew());
    doc.systems[0].stars[0].systemName = "Kept";
    doc.routes.push_back(CRoute{});
    return doc;
}

class FaultTest : public TempDir {};

// Whatever a file asks for, loading it needs at most 64 bytes of memory per byte of the file.
TEST_F(FaultTest, LoadingNeedsMemoryInProportionToTheFile) {
    constexpr std::size_t kBytes = 1 << 20;
    for (const test::WorstCaseMap& map : test::WorstCaseMaps(kBytes)) {
        SCOPED_TRACE(map.name);
        const fs::path path = m_dir / (std::string(map.name) + ".str");
        test::Spit(path, map.text);
        const long long before = g_heapBytes.load();
        g_heapPeak = before;
        CTeskDoc doc;
        const FileResult result = ReadStarMap(doc, path);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(doc.systems.empty());
        const long long peak = g_heapPeak.load() - before;
        EXPECT_LE(peak, 64 * static_cast<long long>(map.text.size()))
            << peak / static_cast<double>(map.text.size()) << " bytes per file byte";
    }
}

// Memory running out part way through a load fails it with a message; the open map stays.
TEST_F(FaultTest, OutOfMemoryWhileLoadingLeavesTheMapAsItWas) {
    // Records of some 5 MiB, well beyond the 1 MiB the load is given.
    constexpr std::size_t kSystems = 20000;
    std::vector<CStarSystem> systems(kSystems, CStarSystem::MakeNew());
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i].stars[0].systemName = "S" + std::to_string(10000 + i);
    const fs::path path = m_dir / "big.str";
    test::Spit(path, FormatStarMap(systems));
    CTeskDoc doc = OneSystemMap();
    FileResult result;
    {
        g_heapLimit = g_heapBytes.load() + 1024 * 1024;
        result = ReadStarMap(doc, path);
        g_heapLimit = -1;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not enough memory"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("big.str"), std::string::npos) << result.error;
    ASSERT_EQ(doc.systems.size(), 1u);
    EXPECT_EQ(doc.systems[0].stars[0].systemName, "Kept");
    EXPECT_EQ(doc.routes.size(), 1u);
    // With the memory there, the same file loads.
    EXPECT_TRUE(ReadStarMap(doc, path).ok);
    EXPECT_EQ(doc.systems.size(), kSystems);
}

// A save whose fsync fails is a failed save: the old file stays, no descriptor is left open.
TEST_F(FaultTest, FailedFsyncClosesTheFileAndKeepsTheOldOne) {
    const fs::path path = m_dir / "map.str";
    test::Spit(path, "old bytes");
    const int open = OpenDescriptors();
    FileResult result;
    {
        g_failFsync = true;
        result = WriteStarMap(OneSystemMap(), path);
        g_failFsync = false;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("map.str"), std::string::npos) << result.error;
    EXPECT_EQ(OpenDescriptors(), open);
    EXPECT_EQ(test::Slurp(path), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
        << "the temporary file was left behind";
    EXPECT_TRUE(WriteStarMap(OneSystemMap(), path).ok);
}

}  // namespace
}  // namespace orvane
