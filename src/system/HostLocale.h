#pragma once

namespace voska {

// Whether the host's locale data may be loaded: its character tables, its
// translations and the conversion modules they bring. A program with the C
// library linked in runs beside whatever version of it the host has, whose
// data and modules are made for that version, not for the copy inside; it
// keeps the C locale, and the system's messages stay in English.
#ifdef VOSKA_STATIC_LIBC
inline constexpr bool HostLocaleData = false;
#else
inline constexpr bool HostLocaleData = true;
#endif

}  // namespace voska
