#pragma once
#include "platform/system/runtime_error.h"
#include <QList>

// A dynamic array with its own lower bound. "Empty" means without elements
// (never dimensioned, or erased); asking an empty array for a bound, or any
// array for an index outside its bounds, is run-time error 9.
template <class T> class BasedArray {
public:
    BasedArray() = default;

    bool is_empty() const { return items_.isEmpty(); }
    int count() const { return int(items_.size()); }
    int lbound() const {
        check_dimensioned();
        return lower_;
    }
    int ubound() const {
        check_dimensioned();
        return lower_ + int(items_.size()) - 1;
    }

    T& operator[](int index) { return items_[position(index)]; }
    const T& operator[](int index) const { return items_[position(index)]; }

    void erase() { items_.clear(); }
    // Grows by one at the top (an empty array starts at 0).
    void append(const T& value) {
        if (items_.isEmpty())
            lower_ = 0;
        items_.append(value);
    }
    void remove_top() { items_.removeLast(); }

    const QList<T>& items() const { return items_; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const BasedArray& other) const {
        return items_ == other.items_ && (items_.isEmpty() || lower_ == other.lower_);
    }

    static BasedArray from(int lower, const QList<T>& items) {
        BasedArray a;
        a.lower_ = lower;
        a.items_ = items;
        return a;
    }

private:
    void check_dimensioned() const {
        if (items_.isEmpty())
            throw sys::RuntimeError(sys::errors::subscript, "Subscript out of range");
    }
    qsizetype position(int index) const {
        if (index < lower_ || index - lower_ >= items_.size())
            throw sys::RuntimeError(sys::errors::subscript, "Subscript out of range");
        return index - lower_;
    }

    int lower_ = 0;
    QList<T> items_;
};
