#!/usr/bin/env python3
"""Renders desktop/icons/morvantex.svg into the PNG sizes the desktop wants
(desktop/icons/morvantex-SIZE.png) with librsvg and cairo. The PNGs are kept
in the repository; run this again after changing the SVG."""
import ctypes
import os

rsvg = ctypes.CDLL("librsvg-2.so.2")
cairo = ctypes.CDLL("libcairo.so.2")
rsvg.rsvg_handle_new_from_file.restype = ctypes.c_void_p
rsvg.rsvg_handle_new_from_file.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
rsvg.rsvg_handle_render_document.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                                              ctypes.c_void_p]
cairo.cairo_image_surface_create.restype = ctypes.c_void_p
cairo.cairo_create.restype = ctypes.c_void_p
cairo.cairo_create.argtypes = [ctypes.c_void_p]
cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
cairo.cairo_destroy.argtypes = [ctypes.c_void_p]
cairo.cairo_surface_destroy.argtypes = [ctypes.c_void_p]


class Rectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double), ("width", ctypes.c_double),
                ("height", ctypes.c_double)]


folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop", "icons")
handle = rsvg.rsvg_handle_new_from_file(os.path.join(folder, "morvantex.svg").encode(), None)
assert handle, "cannot read the SVG"
for size in (16, 32, 48, 64, 128, 256):
    surface = cairo.cairo_image_surface_create(0, size, size)  # ARGB32
    context = cairo.cairo_create(surface)
    viewport = Rectangle(0, 0, size, size)
    assert rsvg.rsvg_handle_render_document(handle, context, ctypes.byref(viewport), None)
    cairo.cairo_surface_write_to_png(surface, os.path.join(folder, f"morvantex-{size}.png").encode())
    cairo.cairo_destroy(context)
    cairo.cairo_surface_destroy(surface)
