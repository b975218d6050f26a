#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

namespace orvane {

// Where every random decision of the generators comes from. Full() is a value 0 to 32767 (the
// range the generators' formulas were made for); Draw() is Full() mod 1000, the 0 to 999 that
// almost every rule uses.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Full() = 0;
    int Draw() { return Full() % 1000; }
};

// The C library's rand(), seeded once per process with the time. Values above 32767 (glibc's
// rand() reaches 2^31 - 1) are folded into 0..32767 so that the full-value rules keep their range.
class CRandomSource : public RandomSource {
public:
    CRandomSource();
    int Full() override;
};

// A generator of its own, so that a seed gives the same values on every platform and is not
// disturbed by anyone else calling rand().
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : m_state(seed) {}
    int Full() override;

private:
    std::uint32_t m_state;
};

// Returns the given values in order; for tests that check a formula exactly. Running out of
// values throws std::logic_error, so a rule that draws more often than expected is caught.
class ScriptedRandomSource : public RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<int> values) : m_values(values) {}
    void Push(int value) { m_values.push_back(value); }
    void Push(std::initializer_list<int> values) { m_values.insert(m_values.end(), values); }
    int Full() override;
    std::size_t Remaining() const { return m_values.size(); }
    std::size_t Used() const { return m_used; }

private:
    std::deque<int> m_values;
    std::size_t m_used = 0;
};

// One lower-case letter; 'a' is the most frequent, then 'e', 'i' and 'o'.
char RandomLetter(RandomSource& random);
// One upper-case letter followed by 1 to 10 lower-case letters.
std::string RandomName(RandomSource& random);

}  // namespace orvane
