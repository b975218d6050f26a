#pragma once

// A random-access iterator over a list whose elements are not side by side in memory (the
// stars of a system, its body list): it holds the list and an index, and reads through the
// list's operator[].

#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace orvane {

template <class List, class Value>
class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Value>;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    IndexIterator() = default;
    IndexIterator(List* list, difference_type index) : m_list(list), m_index(index) {}
    // A list's iterator converts to its const_iterator.
    template <class OtherList, class OtherValue>
    requires std::is_convertible_v<OtherList*, List*> IndexIterator(
        const IndexIterator<OtherList, OtherValue>& other)
        : m_list(other.ListOf()), m_index(other.Index()) {}

    List* ListOf() const { return m_list; }
    difference_type Index() const { return m_index; }

    reference operator*() const { return (*m_list)[static_cast<std::size_t>(m_index)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    IndexIterator& operator++() { return *this += 1; }
    IndexIterator operator++(int) { return std::exchange(*this, *this + 1); }
    IndexIterator& operator--() { return *this -= 1; }
    IndexIterator operator--(int) { return std::exchange(*this, *this - 1); }
    IndexIterator& operator+=(difference_type n) {
        m_index += n;
        return *this;
    }
    IndexIterator& operator-=(difference_type n) { return *this += -n; }
    friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
    friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
    friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b) {
        return a.m_index - b.m_index;
    }
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) {
        return a.m_index == b.m_index;
    }
    friend auto operator<=>(const IndexIterator& a, const IndexIterator& b) {
        return a.m_index <=> b.m_index;
    }

private:
    List* m_list = nullptr;
    difference_type m_index = 0;
};

}  // namespace orvane
