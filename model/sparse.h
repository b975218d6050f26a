#pragma once

// A block of a record that most records leave at its defaults (a body's civilization, a
// system's companions): held on the heap only where present, so that the many records without
// it cost a pointer. It behaves as a value of T: an absent block reads as Absent() (T{} unless
// given), and copies are independent. Copies share one block until one of them is changed
// (Edit clones a shared block first), so that the thousands of equal blocks of a generated map,
// and the snapshot an autosave takes, cost one block.

#include <memory>

namespace orvane {

template <class T>
const T& ValueInitialized() {
    static const T kValue{};
    return kValue;
}

template <class T, const T& (*Absent)() = ValueInitialized<T>>
class Sparse {
public:
    Sparse() = default;

    // Stores `value`; a value equal to the absent one leaves the block absent.
    Sparse& operator=(const T& value) {
        if (value == Default())
            m_block.reset();
        else if (Owned())
            *m_block = value;
        else
            m_block = std::make_shared<T>(value);
        return *this;
    }
    Sparse& operator=(T&& value) {
        if (value == Default())
            m_block.reset();
        else if (Owned())
            *m_block = std::move(value);
        else
            m_block = std::make_shared<T>(std::move(value));
        return *this;
    }

    // The block, or the shared default when absent.
    const T& operator*() const { return m_block ? *m_block : Default(); }
    const T* operator->() const { return &**this; }
    // The block to change: created from the absent value when absent, copied first when shared.
    T& Edit() {
        if (!m_block)
            m_block = std::make_shared<T>(Default());
        else if (!Owned())
            m_block = std::make_shared<T>(*m_block);
        return *m_block;
    }
    // Holds `value` even when it equals the absent value: for a reader that must write back the
    // very bytes it read (a -0 compares equal to 0 but is written differently).
    void Hold(T&& value) {
        if (Owned())
            *m_block = std::move(value);
        else
            m_block = std::make_shared<T>(std::move(value));
    }
    bool Held() const { return m_block != nullptr; }
    // Makes the block absent again.
    void Drop() { m_block.reset(); }

    friend bool operator==(const Sparse& a, const Sparse& b) {
        return a.m_block == b.m_block || *a == *b;
    }

private:
    static const T& Default() { return Absent(); }
    bool Owned() const { return m_block && m_block.use_count() == 1; }

    std::shared_ptr<T> m_block;
};

}  // namespace orvane
