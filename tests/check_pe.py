#!/usr/bin/env python3
# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
"""Check a built Quorvel_Launcher.exe as the loader and the shell see it.

Usage: check_pe.py EXE [--manifest res/launcher.manifest] [--icon res/launcher.ico]
                       [--max-size BYTES]

The resource script is not consulted: headers, sections, imports and the
resource tree are read from the executable (with pefile), and the dialog
template, icon group and manifest decoded here, so a wrong toolchain default
or a stray resource shows up even when the script looks right.
"""

import argparse
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

# Resource types.
RT_ICON, RT_MENU, RT_DIALOG, RT_STRING = 3, 4, 5, 6
RT_ACCELERATOR, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 9, 14, 16, 24
LANG_EN_US = 0x0409

# Window and control styles.
WS_POPUP, WS_CHILD, WS_VISIBLE = 0x80000000, 0x40000000, 0x10000000
WS_CAPTION, WS_VSCROLL, WS_SYSMENU = 0x00C00000, 0x00200000, 0x00080000
WS_GROUP, WS_TABSTOP = 0x00020000, 0x00010000
DS_SETFONT, DS_MODALFRAME, DS_CENTER = 0x40, 0x80, 0x800
SS_LEFT, CBS_DROPDOWNLIST, CBS_SORT = 0, 3, 0x100
BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX = 0, 1, 3

ALLOWED_DLLS = {"kernel32.dll", "user32.dll", "shell32.dll", "msvcrt.dll"}

DIALOG_ID = 101
DIALOG_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER
DIALOG_RECT = (0, 0, 150, 104)
DIALOG_CAPTION = "Quorvel launcher"
DIALOG_FONT = (8, "MS Sans Serif")

LABEL = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
COMBO = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST
CHECK = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX
PUSH = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON

# Predefined window classes: ordinal and the name rc tools may write instead.
CLASSES = {"button": (0x0080, "Button"), "static": (0x0082, "Static"),
           "combo": (0x0085, "ComboBox")}

# (id, class, title, style, x, y, cx, cy), in tab order.
DIALOG_ITEMS = [
    (0xFFFF, "static", "Rendering API", LABEL, 4, 4, 68, 9),
    (1002, "combo", "", COMBO, 4, 16, 80, 80),
    (0xFFFF, "static", "Window resolution", LABEL, 4, 36, 68, 9),
    (1003, "combo", "", COMBO, 4, 48, 80, 80),
    (1006, "button", "Windowed mode", CHECK, 4, 64, 80, 12),
    (1007, "button", "Vsync enabled", CHECK, 4, 76, 80, 12),
    (1008, "button", "Reference rasterizer", CHECK, 4, 88, 80, 12),
    (1004, "button", "&Launch", PUSH, 95, 8, 50, 14),
    (1005, "button", "&Cancel", PUSH, 95, 24, 50, 14),
]

ICON_GROUP_ID = 101
ICON_SIZES = {48, 32, 16}
ALPHA_LETTER = range(170, 191)

MANIFEST_FORBIDDEN = ["Microsoft.Windows.Common-Controls", "requestedExecutionLevel",
                      "dpiAware", "dependentAssembly", "supportedOS"]
# The launcher's manifest is fixed: its identity, and nothing else.
MANIFEST_IDENTITY = {"type": "win32", "name": "Quorvel.Launcher", "version": "1.0.0.0",
                     "processorArchitecture": "x86"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"


class PEError(Exception):
    pass


# ---------------------------------------------------------------- reading

def load(data):
    """The parsed file: pefile reads headers, sections, imports and the resource directory."""
    try:
        pe = pefile.PE(data=data, fast_load=True)
        pe.parse_data_directories(directories=[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    except pefile.PEFormatError as e:
        raise PEError(e.value) from e
    # pefile reads what lies beyond a section's file data as zeros; here that is damage too.
    for name in ("IMAGE_DIRECTORY_ENTRY_IMPORT", "IMAGE_DIRECTORY_ENTRY_RESOURCE"):
        entry = directory(pe, name)
        if entry.VirtualAddress:
            file_bytes(pe, entry.VirtualAddress, entry.Size)
    return pe


def directory(pe, name):
    return pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY[name]]


def section_name(section):
    return section.Name.rstrip(b"\0").decode("latin-1")


def file_bytes(pe, rva, size):
    """size bytes at rva, which must lie in the file data of one section."""
    section = pe.get_section_by_rva(rva)
    if section is None:
        raise PEError("RVA 0x%x is outside every section" % rva)
    offset = rva - section.VirtualAddress
    if offset + size > section.SizeOfRawData:
        raise PEError("RVA 0x%x size %d runs into uninitialised data of %s" % (
            rva, size, section_name(section)))
    start = section.PointerToRawData + offset
    return pe.__data__[start:start + size]


def imports(pe):
    """The imported DLLs' names; pefile passes over a descriptor it cannot read, here a fault."""
    entries = getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
    rva = directory(pe, "IMAGE_DIRECTORY_ENTRY_IMPORT").VirtualAddress
    if not rva:
        return []
    start = pe.get_offset_from_rva(rva)
    size = pefile.Structure(pefile.PE.__IMAGE_IMPORT_DESCRIPTOR_format__).sizeof()
    for i, entry in enumerate(entries):
        if entry.struct.get_file_offset() != start + i * size:
            raise PEError("import descriptor %d is unreadable" % i)
    end = start + len(entries) * size
    if pe.__data__[end:end + size] != bytes(size):
        raise PEError("import descriptor %d is unreadable or not the terminator" % len(entries))
    return [entry.dll.decode("latin-1") for entry in entries]


def resources(pe):
    """Yield (type, name, language, bytes); ids are ints, names str."""
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    if root is None:
        return

    def key(entry):
        if entry.name is None:
            return entry.id
        # pefile reads a name that lies outside the file as an empty one.
        if not str(entry.name):
            raise PEError("resource name at 0x%x is unreadable" % entry.struct.NameOffset)
        return str(entry.name)

    def below(entry):
        if not hasattr(entry, "directory"):
            raise PEError("resource tree shallower than three levels")
        return entry.directory.entries

    for rtype in root.entries:
        for name in below(rtype):
            for lang in below(name):
                if hasattr(lang, "directory"):
                    raise PEError("resource tree deeper than three levels")
                leaf = lang.data.struct
                yield key(rtype), key(name), key(lang), file_bytes(pe, leaf.OffsetToData, leaf.Size)


class Reader:
    """Little-endian cursor over one resource's bytes."""

    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        vals = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return vals if len(vals) > 1 else vals[0]

    def align4(self):
        self.pos = (self.pos + 3) & ~3

    def wstr(self):
        end = self.pos
        while self.data[end:end + 2] != b"\0\0":
            end += 2
            if end >= len(self.data):
                raise PEError("unterminated string at 0x%x" % self.pos)
        s = self.data[self.pos:end].decode("utf-16-le")
        self.pos = end + 2
        return s

    def sz_or_ord(self):
        """('none',) for 0x0000, ('ord', n) for 0xFFFF n, else ('str', s)."""
        first = struct.unpack_from("<H", self.data, self.pos)[0]
        if first == 0:
            self.pos += 2
            return ("none",)
        if first == 0xFFFF:
            self.pos += 2
            return ("ord", self.take("H"))
        return ("str", self.wstr())


# ---------------------------------------------------------------- checks

def check_warnings(ctx):
    # pefile reads on past damage that it only reports; for this file any damage is a fault.
    warnings = ctx.pe.get_warnings()
    yield not warnings, "pefile reads the file without a warning"
    for warning in warnings:
        yield False, "pefile: %s" % warning


def check_headers(ctx):
    fh, opt = ctx.pe.FILE_HEADER, ctx.pe.OPTIONAL_HEADER
    yield opt.Magic == 0x10B, "optional header magic 0x%x (PE32 is 0x10b)" % opt.Magic
    yield fh.Machine == 0x14C, "machine 0x%x (i386 is 0x14c)" % fh.Machine
    yield opt.Subsystem == 2, "subsystem %d (WINDOWS_GUI is 2)" % opt.Subsystem
    # Windows 2000 is the oldest system the launcher supports.
    version = (opt.MajorSubsystemVersion, opt.MinorSubsystemVersion)
    yield version == (5, 0), "subsystem version %d.%d (want 5.0)" % version
    dc = opt.DllCharacteristics
    yield dc & 0x40 != 0, "DllCharacteristics 0x%04x has DYNAMIC_BASE" % dc
    yield dc & 0x100 != 0, "DllCharacteristics 0x%04x has NX_COMPAT" % dc
    relocs = directory(ctx.pe, "IMAGE_DIRECTORY_ENTRY_BASERELOC")
    yield relocs.VirtualAddress != 0 and relocs.Size > 0, \
        "base relocation directory rva 0x%x size %d" % (relocs.VirtualAddress, relocs.Size)
    yield fh.TimeDateStamp == 0, \
        "COFF TimeDateStamp 0x%x (reproducible build wants 0)" % fh.TimeDateStamp


# Section flags.
SCN_MEM_EXECUTE, SCN_MEM_WRITE = 0x20000000, 0x80000000


def check_sections(ctx):
    """Each kind of content keeps its own page protection: no page is writable and executable,
    code runs from .text alone, and the constants and relocations are read-only."""
    pe = ctx.pe
    align = pe.OPTIONAL_HEADER.SectionAlignment
    for first, then in zip(pe.sections, pe.sections[1:]):
        end = first.VirtualAddress + (first.Misc_VirtualSize + align - 1) // align * align
        yield end <= then.VirtualAddress, "section %s ends at 0x%x, before %s at 0x%x" % (
            section_name(first), end, section_name(then), then.VirtualAddress)
    flags = {section_name(s): s.Characteristics for s in pe.sections}
    for name, ch in flags.items():
        yield ch & (SCN_MEM_WRITE | SCN_MEM_EXECUTE) != SCN_MEM_WRITE | SCN_MEM_EXECUTE, \
            "section %s (0x%08x) is not both writable and executable" % (name, ch)
    executable = [name for name, ch in flags.items() if ch & SCN_MEM_EXECUTE]
    yield executable == [".text"], "executable sections %s (want .text only)" % executable
    entry = pe.get_section_by_rva(pe.OPTIONAL_HEADER.AddressOfEntryPoint)
    where = section_name(entry) if entry else "no section"
    yield where == ".text", "entry point lies in %s" % where
    for name in (".rdata", ".reloc"):
        ch = flags.get(name)
        yield ch is not None and not ch & SCN_MEM_WRITE, \
            "section %s is read-only (%s)" % (name, "missing" if ch is None else "0x%08x" % ch)
    relocs = directory(pe, "IMAGE_DIRECTORY_ENTRY_BASERELOC")
    holder = pe.get_section_by_rva(relocs.VirtualAddress) if relocs.VirtualAddress else None
    where = section_name(holder) if holder else "no section"
    yield where == ".reloc", "base relocations lie in %s" % where


def check_imports(ctx):
    names = imports(ctx.pe)
    yield bool(names), "imported DLLs: %s" % (", ".join(names) or "none")
    for name in names:
        yield name.lower() in ALLOWED_DLLS, "import %s is allowed" % name


TYPE_NAMES = {RT_ICON: "RT_ICON", RT_MENU: "RT_MENU", RT_DIALOG: "RT_DIALOG",
              RT_STRING: "RT_STRING", RT_ACCELERATOR: "RT_ACCELERATOR",
              RT_GROUP_ICON: "RT_GROUP_ICON", RT_VERSION: "RT_VERSION",
              RT_MANIFEST: "RT_MANIFEST"}


def type_names(types):
    order = sorted(types, key=lambda t: (0, t, "") if isinstance(t, int) else (1, 0, t))
    return ", ".join(TYPE_NAMES.get(t, repr(t)) for t in order)


def check_resource_types(ctx):
    want = {RT_DIALOG, RT_ICON, RT_GROUP_ICON, RT_MANIFEST}
    have = {r[0] for r in ctx.res}
    yield have == want, "resource types %s (want %s)" % (type_names(have), type_names(want))
    for rt, label in ((RT_VERSION, "RT_VERSION"), (RT_STRING, "RT_STRING"),
                      (RT_MENU, "RT_MENU"), (RT_ACCELERATOR, "RT_ACCELERATOR")):
        yield rt not in have, "no %s resource" % label


def check_manifest(ctx):
    found = [r for r in ctx.res if r[0] == RT_MANIFEST]
    ids = [(r[1], r[2]) for r in found]
    yield len(found) == 1 and found[0][1] == 1, \
        "one RT_MANIFEST with id 1 (found name/lang %s)" % ids
    if not found:
        return
    raw = found[0][3]
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    try:
        text = raw.decode("utf-8").strip()
    except UnicodeDecodeError:
        yield False, "manifest is not UTF-8"
        return
    if ctx.args.manifest:
        with open(ctx.args.manifest, "rb") as f:
            ref = f.read()
        if ref.startswith(b"\xef\xbb\xbf"):
            ref = ref[3:]
        ref = ref.decode("utf-8").strip()
        yield text == ref, "embedded manifest equals %s" % ctx.args.manifest
    lower = text.lower()
    for word in MANIFEST_FORBIDDEN:
        # "dpiAware" also matches dpiAwareness.
        yield word.lower() not in lower, "manifest does not mention %s" % word
    try:
        children = list(ElementTree.fromstring(text))
    except ElementTree.ParseError as e:
        yield False, "manifest is well-formed XML: %s" % e
        return
    found = [(child.tag.replace(ASM_V1, ""), child.attrib) for child in children]
    want = [("assemblyIdentity", MANIFEST_IDENTITY)]
    yield found == want, "manifest holds only its identity %s (found %s)" % (want, found)


def one_resource(ctx, rtype, rid, label):
    """The single (rtype, rid) resource, which must be LANG_EN_US only."""
    found = [r for r in ctx.res if r[0] == rtype and r[1] == rid]
    langs = ["0x%04x" % r[2] if isinstance(r[2], int) else repr(r[2]) for r in found]
    ok = len(found) == 1 and found[0][2] == LANG_EN_US
    return ok, "%s %d present once, language 0x0409 (found %s)" % (label, rid, langs or "none"), \
        (found[0][3] if ok else None)


def class_form(cls, kind):
    ordinal, name = CLASSES[kind]
    if cls == ("ord", ordinal):
        return "ordinal 0x%04x" % ordinal
    if cls[0] == "str" and cls[1].lower() == name.lower():
        return 'name "%s"' % cls[1]
    return None


def check_dialog(ctx):
    ok, msg, data = one_resource(ctx, RT_DIALOG, DIALOG_ID, "dialog")
    yield ok, msg
    if data is None:
        return
    r = Reader(data)
    style = r.take("I")
    yield style != 0xFFFF0001, "dialog is a classic DLGTEMPLATE (not DLGTEMPLATEEX)"
    if style == 0xFFFF0001:
        return
    exstyle, cdit, x, y, cx, cy = r.take("IHhhhh")
    yield style == DIALOG_STYLE, "dialog style 0x%08x (want 0x%08x)" % (style, DIALOG_STYLE)
    yield exstyle == 0, "dialog exstyle 0x%x" % exstyle
    yield cdit == len(DIALOG_ITEMS), "dialog has %d items (want %d)" % (cdit, len(DIALOG_ITEMS))
    yield (x, y, cx, cy) == DIALOG_RECT, "dialog rect %s (want %s)" % ((x, y, cx, cy), DIALOG_RECT)
    menu, cls, title = r.sz_or_ord(), r.sz_or_ord(), r.sz_or_ord()
    yield menu == ("none",), "dialog menu %s (want none)" % (menu,)
    yield cls == ("none",), "dialog class %s (want the standard dialog class)" % (cls,)
    yield title == ("str", DIALOG_CAPTION), "dialog caption %s (want %r)" % (title, DIALOG_CAPTION)
    if style & DS_SETFONT:
        font = (r.take("H"), r.wstr())
        yield font == DIALOG_FONT, "dialog font %s (want %s)" % (font, DIALOG_FONT)

    for n in range(cdit):
        r.align4()
        if r.pos >= len(data):
            yield False, "item %d starts past the end of the dialog" % (n + 1)
            return
        istyle, iex, ix, iy, icx, icy, iid = r.take("IIhhhhH")
        icls, ititle = r.sz_or_ord(), r.sz_or_ord()
        extra = r.take("H")
        # A non-zero classic size word counts itself.
        r.pos += max(extra - 2, 0)
        if n >= len(DIALOG_ITEMS):
            continue
        wid, kind, wtitle, wstyle, wx, wy, wcx, wcy = DIALOG_ITEMS[n]
        form = class_form(icls, kind)
        got_title = "" if ititle == ("none",) else ititle[1] if ititle[0] == "str" else ititle
        wrong = []
        if form is None:
            wrong.append("class %s, want %s" % (icls, kind))
        if got_title != wtitle:
            wrong.append("title %r, want %r" % (got_title, wtitle))
        if iid != wid:
            wrong.append("id 0x%04x, want 0x%04x" % (iid, wid))
        if istyle != wstyle:
            wrong.append("style 0x%08x, want 0x%08x" % (istyle, wstyle))
        if kind == "combo" and istyle & CBS_SORT:
            wrong.append("has CBS_SORT")
        if kind == "button" and istyle & 0xF == BS_DEFPUSHBUTTON:
            wrong.append("is BS_DEFPUSHBUTTON")
        if iex != 0:
            wrong.append("exstyle 0x%x, want 0" % iex)
        if (ix, iy, icx, icy) != (wx, wy, wcx, wcy):
            wrong.append("rect %s, want %s" % ((ix, iy, icx, icy), (wx, wy, wcx, wcy)))
        if extra != 0:
            wrong.append("creation data word %d, want 0" % extra)
        yield not wrong, "item %d id 0x%04x %s (%s) %r style 0x%08x rect %s%s" % (
            n + 1, wid, kind, form or "unrecognised class", wtitle, wstyle,
            (wx, wy, wcx, wcy), ": " + "; ".join(wrong) if wrong else "")
    yield r.pos <= len(data) and len(data) - r.pos < 4, \
        "dialog data ends after the last item (%d of %d bytes used)" % (r.pos, len(data))


def check_icon_image(tag, img):
    """Yield checks on one RT_ICON image: 32-bit DIB, letter and transparency."""
    size, w, h, planes, bits, comp = struct.unpack_from("<IiiHHI", img, 0)
    yield (size, h, planes, bits, comp) == (40, 2 * w, 1, 32, 0), \
        "%s BITMAPINFOHEADER size %d %dx%d planes %d bits %d compression %d" % (
            tag, size, w, h, planes, bits, comp)
    if (size, h, bits) != (40, 2 * w, 32) or w <= 0:
        return
    stride = (w + 31) // 32 * 4
    want_len = 40 + w * w * 4 + w * stride
    yield len(img) == want_len, "%s is %d bytes (want %d: header, BGRA, AND mask)" % (
        tag, len(img), want_len)
    if len(img) < want_len:
        return
    mask = img[40 + w * w * 4:]
    bad_alpha = bad_clear = bad_letter = opaque = clear = 0
    for row in range(w):
        for col in range(w):
            b, g, rr, a = img[40 + 4 * (row * w + col):44 + 4 * (row * w + col)]
            and_bit = mask[row * stride + col // 8] >> (7 - col % 8) & 1
            if a == 0:
                clear += 1
                bad_clear += and_bit != 1 or (b, g, rr) != (0, 0, 0)
            elif a in ALPHA_LETTER:
                opaque += 1
                bad_letter += and_bit != 0 or (b, g, rr) != (0, 0, 0)
            else:
                bad_alpha += 1
    yield bad_alpha == 0, "%s alpha only 0 or 170..190 (%d other)" % (tag, bad_alpha)
    yield opaque > 0 and clear > 0, "%s has %d letter and %d transparent pixels" % (
        tag, opaque, clear)
    yield bad_clear == 0, "%s transparent pixels are RGB 0 with AND bit 1 (%d wrong)" % (
        tag, bad_clear)
    yield bad_letter == 0, "%s letter pixels are black with AND bit 0 (%d wrong)" % (
        tag, bad_letter)


def check_icons(ctx):
    ok, msg, grp = one_resource(ctx, RT_GROUP_ICON, ICON_GROUP_ID, "icon group")
    yield ok, msg
    if grp is None:
        return
    reserved, itype, count = struct.unpack_from("<HHH", grp, 0)
    yield (reserved, itype, count) == (0, 1, 3), \
        "GRPICONDIR reserved %d type %d count %d (want 0 1 3)" % (reserved, itype, count)
    icons = {(r[1], r[2]): r[3] for r in ctx.res if r[0] == RT_ICON}
    sizes = []
    for i in range(count):
        bw, bh, colors, _, planes, bits, nbytes, nid = struct.unpack_from(
            "<BBBBHHIH", grp, 6 + 14 * i)
        w = bw or 256
        sizes.append(w)
        tag = "icon %dpx (RT_ICON %d)" % (w, nid)
        img = icons.get((nid, LANG_EN_US))
        yield (bh or 256) == w and planes == 1 and bits == 32 and colors == 0 and \
            img is not None and len(img) == nbytes, \
            "%s entry %dx%d planes %d bits %d colors %d, %d bytes; image in 0x0409: %s" % (
                tag, w, bh or 256, planes, bits, colors, nbytes,
                "none" if img is None else "%d bytes" % len(img))
        if img is None:
            continue
        yield struct.unpack_from("<i", img, 4)[0] == w, "%s bitmap width matches entry" % tag
        yield from check_icon_image(tag, img)
        ctx.icon_images[w] = img
    yield sorted(sizes) == sorted(ICON_SIZES), "icon sizes %s (want 48, 32, 16)" % sizes


def check_icon_file(ctx):
    if not ctx.args.icon:
        return
    with open(ctx.args.icon, "rb") as f:
        ico = f.read()
    reserved, itype, count = struct.unpack_from("<HHH", ico, 0)
    yield (reserved, itype) == (0, 1), "%s is an ICO file" % ctx.args.icon
    from_file = {}
    for i in range(count):
        bw, _, _, _, _, _, nbytes, off = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        from_file[bw or 256] = ico[off:off + nbytes]
    yield sorted(from_file) == sorted(ctx.icon_images), \
        "ICO sizes %s match embedded %s" % (sorted(from_file), sorted(ctx.icon_images))
    for w in sorted(ctx.icon_images, reverse=True):
        yield from_file.get(w) == ctx.icon_images[w], "%dpx image equals the ICO file's" % w


def check_size(ctx):
    limit = ctx.args.max_size
    if limit is not None:
        size = len(ctx.pe.__data__)
        yield size <= limit, "file size %d bytes (at most %d)" % (size, limit)


CHECKS = [
    ("size", check_size),
    ("warnings", check_warnings),
    ("headers", check_headers),
    ("sections", check_sections),
    ("imports", check_imports),
    ("resource types", check_resource_types),
    ("manifest", check_manifest),
    ("dialog", check_dialog),
    ("icons", check_icons),
    ("icon file", check_icon_file),
]


class Context:
    def __init__(self, pe, args):
        self.pe, self.args = pe, args
        self.res = list(resources(pe))
        self.icon_images = {}


def run_checks(checks, *context, errors=(OSError, PEError, struct.error, ValueError, IndexError)):
    """Runs each (label, check) pair on the context, prints every finding; the exit status."""
    failures = 0
    for label, check in checks:
        try:
            for ok, msg in check(*context):
                print("%s: %s" % ("ok" if ok else "FAIL", msg))
                failures += not ok
        except errors as e:
            # Malformed data must fail the run, not crash it.
            print("FAIL: %s: cannot decode: %s" % (label, e))
            failures += 1
    print("%d check(s) failed" % failures if failures else "all checks passed")
    return 1 if failures else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("exe")
    ap.add_argument("--manifest", help="res/launcher.manifest to compare with")
    ap.add_argument("--icon", help="res/launcher.ico to compare with")
    ap.add_argument("--max-size", type=int, help="largest file size allowed, in bytes")
    args = ap.parse_args()
    try:
        with open(args.exe, "rb") as f:
            ctx = Context(load(f.read()), args)
    except (OSError, PEError, struct.error, ValueError) as e:
        print("FAIL: cannot read %s: %s" % (args.exe, e))
        return 1
    return run_checks(CHECKS, ctx)


if __name__ == "__main__":
    sys.exit(main())
