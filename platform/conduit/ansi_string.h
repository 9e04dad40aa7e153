#pragma once
#include "platform/conduit/conduit_records.h"
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/mman.h>

// Length-prefixed ANSI strings that fit the records' 32-bit text fields:
// each lives in its own mapping below 4 GiB, a 4-byte length followed by
// the bytes and a NUL; the reference is the address of the first byte. Both
// the program and the library allocate and free them, so everything here is
// inline and keeps no state.
namespace conduit_abi {

namespace detail {
inline std::size_t mapping_size(std::uint32_t length) {
    return sizeof(std::uint32_t) + std::size_t(length) + 1;
}

inline void* map_low(std::size_t size) {
#ifdef MAP_32BIT
    void* p =
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p != MAP_FAILED)
        return p;
#endif
    for (std::uintptr_t hint = 0x40000000u; hint < 0xF0000000u; hint += 0x01000000u) {
        void* q = mmap(reinterpret_cast<void*>(hint), size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (q == MAP_FAILED)
            continue;
        if (reinterpret_cast<std::uintptr_t>(q) + size <= 0xFFFFFFFFu)
            return q;
        munmap(q, size);
    }
    return nullptr;
}
} // namespace detail

// Copies bytes into a new string; the empty text gives 0. False when no
// memory below 4 GiB is left.
inline bool ansi_alloc(std::string_view bytes, AnsiRef& out) {
    out = 0;
    if (bytes.empty())
        return true;
    if (bytes.size() > 0x7FFFFFF0u)
        return false;
    auto length = static_cast<std::uint32_t>(bytes.size());
    void* p = detail::map_low(detail::mapping_size(length));
    if (!p)
        return false;
    auto* base = static_cast<unsigned char*>(p);
    std::memcpy(base, &length, sizeof length);
    std::memcpy(base + sizeof length, bytes.data(), length);
    base[sizeof length + length] = 0;
    out = static_cast<AnsiRef>(reinterpret_cast<std::uintptr_t>(base + sizeof length));
    return true;
}

inline std::string_view ansi_view(AnsiRef ref) {
    if (ref == 0)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(ref));
    std::uint32_t length;
    std::memcpy(&length, bytes - sizeof length, sizeof length);
    return {bytes, length};
}

// Frees a string and sets the reference to 0.
inline void ansi_free(AnsiRef& ref) {
    if (ref == 0)
        return;
    auto* bytes = reinterpret_cast<char*>(static_cast<std::uintptr_t>(ref));
    std::uint32_t length;
    std::memcpy(&length, bytes - sizeof length, sizeof length);
    munmap(bytes - sizeof length, detail::mapping_size(length));
    ref = 0;
}

} // namespace conduit_abi
