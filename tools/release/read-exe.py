#!/usr/bin/env python3
"""read-exe.py PROGRAM.exe: prints what a Windows program says of itself,
as NAME=VALUE lines, for scripts/release --check to compare: its version
resource's fixed version and strings, the sizes of its icon's images, the
DLLs it imports, and from its headers the oldest Windows it is built for,
its link time and its checksum."""

import sys

import pefile

RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pe = pefile.PE(sys.argv[1])
    fixed = pe.VS_FIXEDFILEINFO[0] if hasattr(pe, "VS_FIXEDFILEINFO") else None
    if fixed:
        version = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
                   fixed.FileVersionLS & 0xFFFF)
        print("FixedFileVersion=" + ".".join(map(str, version)))
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    print(f"{key.decode()}={value.decode()}")
    sizes = []
    resources = pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []
    for kind in resources:
        if kind.id != RT_GROUP_ICON:
            continue
        for group in kind.directory.entries:
            for language in group.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                count = int.from_bytes(data[4:6], "little")
                for i in range(count):
                    width = data[6 + 14 * i] or 256
                    sizes.append(width)
    print("IconSizes=" + " ".join(map(str, sorted(sizes))))
    imports = [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    print("Imports=" + " ".join(imports))
    print("DllCharacteristics=" + hex(pe.OPTIONAL_HEADER.DllCharacteristics))
    header = pe.OPTIONAL_HEADER
    print(f"OperatingSystemVersion={header.MajorOperatingSystemVersion}.{header.MinorOperatingSystemVersion}")
    print(f"SubsystemVersion={header.MajorSubsystemVersion}.{header.MinorSubsystemVersion}")
    print(f"TimeDateStamp={pe.FILE_HEADER.TimeDateStamp}")
    print(f"CheckSum={header.CheckSum:#x}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
