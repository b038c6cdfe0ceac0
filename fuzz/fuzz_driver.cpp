// Runs a fuzz target without libFuzzer: every seed of a corpus folder, then a fixed number of
// seeded mutations of them, so a run is the same on every machine and can gate the test suite.
//
//   <target> <corpus folder> [mutations] [seed]
//
// A broken invariant aborts inside the target; the input that did it is written first to
// crash-input.bin in the working folder, so it can be added to the corpus as a regression seed.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// The input under test, for the abort handler to write out.
const Bytes* current = nullptr;

void WriteCurrentInput(int signal) {
    if (current) {
        if (std::FILE* file = std::fopen("crash-input.bin", "wb")) {
            std::fwrite(current->data(), 1, current->size(), file);
            std::fclose(file);
        }
        std::fprintf(stderr, "fuzz: input of %zu bytes that failed written to crash-input.bin\n",
                     current->size());
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

std::vector<Bytes> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Sorted, so the mutations depend on the seed alone and not on the folder's order.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

// Larger seeds (a deeply nested file, say) are replayed but not mutated: their mutants would each
// take as long as thousands of small ones.
constexpr size_t kMaxMutatedSeed = 4096;

// Bytes that steer a JSON parser down its rarer paths more often than random bytes do.
constexpr uint8_t kInteresting[] = {'{', '}', '[', ']', '"', ':', ',',  '\\', '-',  '0',  '9',
                                    'e', '.', 'n', 't', 'f', ' ', 0x00, 0x7f, 0x80, 0xc3, 0xff};

Bytes Mutate(const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : size_t(random() % n); };
    Bytes out = corpus[pick(corpus.size())];
    const int steps = 1 + int(pick(4));
    for (int step = 0; step < steps; ++step) {
        switch (pick(5)) {
            case 0:  // flip a bit
                if (!out.empty()) out[pick(out.size())] ^= uint8_t(1u << pick(8));
                break;
            case 1: {  // insert a few bytes
                const size_t at = pick(out.size() + 1);
                const size_t count = 1 + pick(8);
                for (size_t i = 0; i < count; ++i) {
                    const uint8_t byte = random() % 2 ? kInteresting[pick(std::size(kInteresting))]
                                                      : uint8_t(random());
                    out.insert(out.begin() + std::ptrdiff_t(at), byte);
                }
                break;
            }
            case 2:  // delete a run
                if (!out.empty()) {
                    const size_t at = pick(out.size());
                    const size_t count = std::min(out.size() - at, 1 + pick(16));
                    out.erase(out.begin() + std::ptrdiff_t(at),
                              out.begin() + std::ptrdiff_t(at + count));
                }
                break;
            case 3:  // overwrite a byte with a structural one
                if (!out.empty())
                    out[pick(out.size())] = kInteresting[pick(std::size(kInteresting))];
                break;
            default: {  // splice: this input's head with another's tail
                const Bytes& other = corpus[pick(corpus.size())];
                const size_t cut = pick(out.size() + 1);
                const size_t from = pick(other.size() + 1);
                out.resize(cut);
                out.insert(out.end(), other.begin() + std::ptrdiff_t(from), other.end());
                break;
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s <corpus folder> [mutations] [seed]\n", argv[0]);
        return 2;
    }
    const long mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    std::signal(SIGABRT, WriteCurrentInput);
    std::signal(SIGSEGV, WriteCurrentInput);

    const std::vector<Bytes> corpus = ReadCorpus(argv[1]);
    std::vector<Bytes> small;
    for (const Bytes& input : corpus) {
        if (input.size() <= kMaxMutatedSeed) small.push_back(input);
    }
    if (small.empty()) {
        std::fprintf(stderr, "fuzz: no seed of at most %zu bytes in %s\n", kMaxMutatedSeed,
                     argv[1]);
        return 2;
    }
    for (const Bytes& input : corpus) Run(input);
    std::mt19937_64 random(seed);
    for (long i = 0; i < mutations; ++i) Run(Mutate(small, random));
    std::printf("fuzz: %zu seeds and %ld mutations (seed %llu) ran clean\n", corpus.size(),
                mutations, static_cast<unsigned long long>(seed));
    return 0;
}
