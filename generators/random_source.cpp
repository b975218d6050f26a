#include "generators/random_source.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace orvane {

CRandomSource::CRandomSource() {
    static std::once_flag seeded;
    std::call_once(seeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });
}

int CRandomSource::Full() { return std::rand() % 32768; }

int SeededRandomSource::Full() {
    // The classic linear congruential step with its 15 high-order bits as the result.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7fffu);
}

int ScriptedRandomSource::Full() {
    if (m_values.empty()) {
        throw std::logic_error("scripted random source ran out after " + std::to_string(m_used) +
                               " values");
    }
    const int value = m_values.front();
    m_values.pop_front();
    ++m_used;
    return value;
}

char RandomLetter(RandomSource& random) {
    // r / 30 is 0 to 33: 'a' to 'z', then 'e', 'i', 'o' and five more 'a'.
    const int k = random.Draw() / 30;
    if (k < 26) return static_cast<char>('a' + k);
    if (k == 26) return 'e';
    if (k == 27) return 'i';
    if (k == 28) return 'o';
    return 'a';
}

std::string RandomName(RandomSource& random) {
    const int n = random.Draw() / 100;
    std::string name(1, static_cast<char>(std::toupper(RandomLetter(random))));
    for (int i = 0; i <= n; ++i) name += RandomLetter(random);
    return name;
}

}  // namespace orvane
