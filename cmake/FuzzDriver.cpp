// Stand-alone driver for fuzz entry points where libFuzzer is not available: runs every input
// of the folders (or files) given, then random mutations of them, for a given time. It takes
// libFuzzer's command line, so that the same command runs either:
//   FUZZER [-max_total_time=SECONDS] [-runs=N] [-seed=N] [-OTHER=VALUE...] FOLDER...
// Other libFuzzer options are accepted and have no effect. It writes nothing: the folders are
// only read.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of "-NAME=VALUE" when Argument is that option.
const char* OptionValue(const char* argument, const char* name)
{
    const size_t n = std::strlen(name);
    return argument[0] == '-' && std::strncmp(argument + 1, name, n) == 0 && argument[1 + n] == '=' ? argument + 2 + n
                                                                                                  : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5.0;
    long maxRuns = -1;
    unsigned seed = 12345;
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        std::error_code error;
        if (const char* time = OptionValue(a, "max_total_time")) {
            seconds = std::atof(time);
        } else if (const char* count = OptionValue(a, "runs")) {
            maxRuns = std::atol(count);
        } else if (const char* number = OptionValue(a, "seed")) {
            seed = unsigned(std::strtoul(number, nullptr, 10));
        } else if (a[0] == '-') {
            std::fprintf(stderr, "fuzz driver: %s has no effect here\n", a);
        } else if (std::filesystem::is_directory(a, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(a, error))
                if (entry.is_regular_file(error))
                    seeds.push_back(ReadFile(entry.path()));
        } else if (std::filesystem::is_regular_file(a, error)) {
            seeds.push_back(ReadFile(a));
        } else {
            std::fprintf(stderr, "fuzz driver: no folder or file %s\n", a);
            return 2;
        }
    }
    if (seeds.empty())
        seeds.emplace_back();
    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end && (maxRuns < 0 || runs < maxRuns)) {
        std::vector<uint8_t> d = seeds[rng() % seeds.size()];
        const int edits = 1 + rng() % 8;
        for (int i = 0; i < edits; ++i) {
            switch (rng() % 4) {
            case 0: if (!d.empty()) d[rng() % d.size()] = uint8_t(rng()); break;
            case 1: if (!d.empty()) d.resize(rng() % d.size()); break;
            case 2: d.insert(d.begin() + (d.empty() ? 0 : rng() % d.size()), uint8_t(rng())); break;
            case 3: if (d.size() > 4) { size_t p = rng() % (d.size() - 4); for (int k = 0; k < 4; ++k) d[p + k] = 0xFF; } break;
            }
        }
        LLVMFuzzerTestOneInput(d.data(), d.size());
        ++runs;
    }
    std::printf("fuzz driver: %ld runs without a finding\n", runs);
    return 0;
}
