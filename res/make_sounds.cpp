// Writes the program's five sound effects as 16-bit mono PCM WAV files into the folder given
// on the command line. Each is a short synthesized tone, distinct in pitch and shape:
//   click.wav   a crisp high tick (menu commands, dialog buttons)
//   click2.wav  a softer, lower tick (movement and zoom)
//   save.wav    two rising notes (saving)
//   valg.wav    a bell-like chime (selecting)
//   proto.wav   a three-note arpeggio (the prototype system)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double start;     // seconds
    double length;    // seconds
    double freq;      // Hz
    double decay;     // exponential decay rate, 1/s
    double overtone;  // amplitude of the second harmonic relative to the fundamental
};

std::vector<double> Render(const std::vector<Note>& notes, double volume) {
    double total = 0;
    for (const Note& n : notes) total = std::max(total, n.start + n.length);
    std::vector<double> out(static_cast<std::size_t>(total * kRate) + 1, 0.0);
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kRate);
        const auto count = static_cast<std::size_t>(n.length * kRate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A 3 ms attack and a 5 ms release keep the edges free of clicks.
            const double attack = std::min(1.0, t / 0.003);
            const double release = std::min(1.0, (n.length - t) / 0.005);
            const double envelope = attack * release * std::exp(-n.decay * t);
            const double wave =
                std::sin(2 * kPi * n.freq * t) + n.overtone * std::sin(4 * kPi * n.freq * t);
            out[first + i] += volume * envelope * wave / (1 + n.overtone);
        }
    }
    return out;
}

void PutLe(std::ofstream& f, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    PutLe(f, 36 + dataBytes, 4);
    f.write("WAVEfmt ", 8);
    PutLe(f, 16, 4);         // format chunk size
    PutLe(f, 1, 2);          // PCM
    PutLe(f, 1, 2);          // mono
    PutLe(f, kRate, 4);      // sample rate
    PutLe(f, kRate * 2, 4);  // byte rate
    PutLe(f, 2, 2);          // block align
    PutLe(f, 16, 2);         // bits per sample
    f.write("data", 4);
    PutLe(f, dataBytes, 4);
    for (double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s));
        PutLe(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(clipped * 32767)), 2);
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    struct Effect {
        const char* file;
        std::vector<Note> notes;
        double volume;
    };
    const Effect effects[] = {
        {"click.wav", {{0.0, 0.045, 2200, 90, 0.3}}, 0.5},
        {"click2.wav", {{0.0, 0.06, 900, 60, 0.2}}, 0.4},
        {"save.wav", {{0.0, 0.12, 660, 12, 0.25}, {0.11, 0.22, 880, 10, 0.25}}, 0.45},
        {"valg.wav", {{0.0, 0.45, 1320, 7, 0.5}, {0.0, 0.45, 1980, 9, 0.0}}, 0.35},
        {"proto.wav",
         {{0.0, 0.16, 523.25, 8, 0.3}, {0.12, 0.16, 659.25, 8, 0.3}, {0.24, 0.35, 783.99, 6, 0.3}},
         0.4},
    };
    for (const Effect& e : effects) {
        if (!WriteWav(folder / e.file, Render(e.notes, e.volume))) {
            std::fprintf(stderr, "cannot write %s\n", (folder / e.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
