"""The sections of a WebAssembly module: what the site's copy of a program
keeps, and where its code starts (the error location's offsets count from
the module's first byte, its debug information's from the code's)."""

CUSTOM = 0
CODE = 10


def _leb128(data, offset):
    value = shift = 0
    while True:
        byte = data[offset]
        offset += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, offset


def sections(data):
    """(id, start, body_start, end) of every section, in order."""
    if data[:4] != b"\0asm":
        raise ValueError("not a WebAssembly module")
    offset = 8
    found = []
    while offset < len(data):
        start = offset
        size, body = _leb128(data, offset + 1)
        found.append((data[start], start, body, body + size))
        offset = body + size
    return found


def without_custom_sections(data):
    """The module without its debug information and names: the custom
    sections, which all come after the code and data, so that every code
    offset stays as it was."""
    kept = [s for s in sections(data) if s[0] != CUSTOM]
    first_custom = next((s[1] for s in sections(data) if s[0] == CUSTOM), len(data))
    if kept and kept[-1][3] > first_custom:
        raise ValueError("a custom section before the code: offsets would move")
    return data[:first_custom]


def code_start(data):
    """The offset of the code section's contents."""
    return next(body for kind, _, body, _ in sections(data) if kind == CODE)
