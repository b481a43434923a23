# Binds the characters of a text that the keyboard map lacks to spare key codes, and leaves them
# bound: xdotool then finds every character in the map and types it without binding a key for
# one press and unbinding it at once, which a busy program reads after the unbinding as no key.
import ctypes
import sys

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("keys.py: no display")
low, high = ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
count = high.value - low.value + 1
per = ctypes.c_int()
table = x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
syms = [[table[k * per.value + i] for i in range(per.value)] for k in range(count)]
UNICODE = 0x01000000


def unicode_sym(sym):
    return UNICODE + 0x100 <= sym <= UNICODE + 0x10FFFF


bound = {s[0] for s in syms if unicode_sym(s[0])}
# Spare codes: no symbol at all; the highest one stays free for xdotool's own use.
spare = [k for k in range(count) if not any(syms[k])][:-1]
# Codes this script bound before can be taken again, oldest text first, when no code is spare.
ours = [k for k in range(count) if unicode_sym(syms[k][0])]
wanted = []
for ch in sys.argv[1]:
    if ord(ch) < 0x100:
        continue
    sym = UNICODE + ord(ch)
    if sym not in bound and sym not in wanted:
        wanted.append(sym)
needed = set(wanted)
reusable = [k for k in ours if syms[k][0] not in needed]
for sym in wanted:
    if spare:
        k = spare.pop(0)
    elif reusable:
        k = reusable.pop(0)
    else:
        sys.exit("keys.py: no key code left")
    row = (ctypes.c_ulong * per.value)(*([sym, sym] + [0] * (per.value - 2)))
    x.XChangeKeyboardMapping(display, low.value + k, per.value, row, 1)
x.XSync(display, 0)
