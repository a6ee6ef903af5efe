// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderers are built without exceptions. The C++ library's throw helpers and allocation
// functions end the program instead of throwing, so no unwinder is linked in, nor the thread
// library it needs, which would import functions that Windows 2000 and XP do not have.
#include <cstdarg>
#include <cstdlib>
#include <new>

// The library's own hooks and the global allocation functions, replaced on purpose: reserved
// names, a variadic signature and raw memory are what they are.
// NOLINTBEGIN

namespace std
{
[[noreturn]] void __throw_bad_alloc()
{
    std::abort();
}
[[noreturn]] void __throw_bad_array_new_length()
{
    std::abort();
}
[[noreturn]] void __throw_length_error(const char*)
{
    std::abort();
}
[[noreturn]] void __throw_logic_error(const char*)
{
    std::abort();
}
[[noreturn]] void __throw_out_of_range(const char*)
{
    std::abort();
}
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...)
{
    std::abort();
}
[[noreturn]] void __throw_invalid_argument(const char*)
{
    std::abort();
}
} // namespace std

// Called from the vtable of a class with pure virtual functions while it is being made or
// destroyed; the library's own would bring in std::terminate and with it the unwinder.
extern "C" [[noreturn]] void __cxa_pure_virtual()
{
    std::abort();
}

void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    std::abort();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
// NOLINTEND
