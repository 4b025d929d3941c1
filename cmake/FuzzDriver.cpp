// Stand-alone driver for fuzz entry points where libFuzzer is not available: runs every
// seed, then random mutations of them, for a given number of seconds.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    std::vector<std::vector<uint8_t>> seeds;
    if (argc > 2 && std::filesystem::is_directory(argv[2]))
        for (const auto& e : std::filesystem::directory_iterator(argv[2])) {
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    if (seeds.empty())
        seeds.emplace_back();
    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(12345);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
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
