#pragma once
#include "platform/data/value_io.h"

#include <QMap>
#include <QVariant>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The rows a recordset holds in memory: compact cells in fixed-size chunks,
// per-row state, and the mapping between stored rows and the visible ones.
namespace data {

// One stored value: 16 bytes; texts live in the recordset's pool.
// Trivial, so a new chunk of cells is not touched before it is filled.
// A text is either an entry of the pool (text is its index) or, when its
// column hardly repeats, UTF-8 bytes in the arena (text is their length;
// ascii says whether they are all below 128, so quicker to decode).
struct Cell {
    ValueKind kind;
    bool in_arena;
    bool ascii;
    quint32 text;
    union {
        qint64 i;
        double d;
        const char* bytes;
    };
};
static_assert(sizeof(Cell) == 16 && std::is_trivial_v<Cell>);

// A block of memory for cells or texts, not cleared. A block let go of is
// kept for the next one of its size (up to a limit for them all): a reopened
// recordset then writes into pages already in memory, where fresh ones would
// each cost a page fault at first touch, which on a virtual machine outweighs
// fetching the rows they hold.
class Block {
public:
    Block() = default;
    explicit Block(size_t bytes);
    ~Block() { release(); }
    Block(Block&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    Block& operator=(Block&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    char* data() const { return data_; }

    // The most bytes kept for later, all sizes together.
    static constexpr size_t spare_limit = size_t(64) << 20;
    // Lets go of every block kept for later and gives the heap's free memory
    // back to the system: for when a window that read many rows has closed.
    static void give_back_spares();

private:
    void release();
    char* data_ = nullptr;
    size_t size_ = 0;
};

// The cells of all rows, row after row, in chunks of whole rows: growing
// never copies what was fetched, and a row's cells always lie together.
// Chunks grow as the fetch does: two of 16 rows, then 32, 64 and 128, then
// 256 each, so that a result of a few rows takes room for a few rows.
class CellStore {
public:
    static constexpr size_t first_bits = 4; // rows of each of the first two chunks: 16
    static constexpr size_t chunk_bits = 8; // rows of each full chunk: 256
    static constexpr size_t chunk_rows = size_t(1) << chunk_bits;

    // Empties the store for rows of `columns` cells.
    void reset(size_t columns) {
        clear();
        columns_ = columns;
    }
    size_t rows() const { return rows_; }
    Cell* row(size_t r) const {
        const size_t c = chunk_of(r);
        return reinterpret_cast<Cell*>(chunks_[c].data()) + (r - chunk_start(c)) * columns_;
    }
    // A new row at the end, its cells not set yet.
    Cell* add_row() {
        if (chunk_of(rows_) == chunks_.size())
            chunks_.emplace_back(chunk_size(chunks_.size()) * columns_ * sizeof(Cell));
        return row(rows_++);
    }
    // Keeps the first count rows.
    void truncate(size_t count);
    void clear() {
        chunks_.clear();
        rows_ = 0;
    }

private:
    static size_t chunk_of(size_t r) {
        if (r < chunk_rows)
            return r < (size_t(1) << first_bits) ? 0 : size_t(std::bit_width(r)) - first_bits;
        return (r >> chunk_bits) + (chunk_bits - first_bits);
    }
    static size_t chunk_start(size_t c) {
        if (c <= chunk_bits - first_bits)
            return c == 0 ? 0 : size_t(1) << (c + first_bits - 1);
        return (c - (chunk_bits - first_bits)) << chunk_bits;
    }
    static size_t chunk_size(size_t c) {
        if (c <= chunk_bits - first_bits)
            return size_t(1) << (c == 0 ? first_bits : c + first_bits - 1);
        return chunk_rows;
    }

    std::vector<Block> chunks_;
    size_t columns_ = 0;
    size_t rows_ = 0;
};

// Pool entries by their driver bytes, looked up without copying the bytes:
// a plain byte hash, much quicker on short texts than the seeded one of QHash.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using BytesIndex = std::unordered_map<std::string, quint32, BytesHash, std::equal_to<>>;

// UTF-8 texts in large blocks that never move.
class TextArena {
public:
    const char* add(const char* text, size_t length) {
        if (used_ + length >= block_size) // also when there is no block yet
            return add_to_new_block(text, length);
        char* p = blocks_.back().data() + used_;
        std::memcpy(p, text, length);
        used_ += length;
        return p;
    }
    void clear() {
        blocks_.clear();
        used_ = block_size;
    }

private:
    const char* add_to_new_block(const char* text, size_t length);
    static constexpr size_t block_size = size_t(1) << 20;
    std::vector<Block> blocks_;
    size_t used_ = block_size;
};

struct Row {
    QMap<int, QVariant> edits; // field position -> new value, not yet written
    quint32 serial = 0;        // rows stay in ascending serial order
    bool is_new = false;       // not stored yet
    bool deleted = false;      // deleted (optimistic, written) or pending delete (batch)
    bool gone = false;         // no longer part of the recordset
    bool visible() const { return !deleted && !gone; }
};

// Counts of visible rows (a Fenwick tree): position of a row among the
// visible ones and the row at a visible position, both in log time.
class VisibleIndex {
public:
    void build(const std::vector<Row>& rows);
    void invalidate() { valid_ = false; }
    bool valid() const { return valid_; }
    void change(size_t row, int delta); // no-op while invalid
    int visible_before(size_t row) const;
    size_t row_at(int index, size_t size) const; // size when out of range

private:
    std::vector<int> tree_; // 1-based
    bool valid_ = false;
};

} // namespace data
