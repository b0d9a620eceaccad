#!/usr/bin/python3
# What a headless KWin shows of an area of its layout, in the output's own pixels, through its
# screenshot interface, written as a binary PPM. KWin writes the image into a pipe, one 32-bit
# pixel in its byte order (blue, green, red, alpha) at a time.
#
# Usage: kwin_screenshot.py BUS_ADDRESS X Y WIDTH HEIGHT PATH (the area in logical pixels)
import os
import sys

import dbus


def main():
    address, x, y, width, height, path = sys.argv[1:7]
    bus = dbus.bus.BusConnection(address)
    screenshots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                 "org.kde.KWin.ScreenShot2")
    reading, writing = os.pipe()
    results = screenshots.CaptureArea(int(x), int(y), int(width), int(height),
                                      {"native-resolution": True, "include-cursor": False},
                                      dbus.types.UnixFd(writing))
    os.close(writing)
    data = bytearray()
    while chunk := os.read(reading, 1 << 20):
        data += chunk
    # QImage's 32-bit formats, RGB32 and (premultiplied) ARGB32, which hold pixels so.
    if int(results["format"]) not in (4, 5, 6):
        sys.exit("unexpected pixel format %d" % results["format"])
    columns, rows, stride = int(results["width"]), int(results["height"]), int(results["stride"])
    pixels = bytearray(columns * rows * 3)
    for row in range(rows):
        line = data[row * stride:row * stride + columns * 4]
        out = pixels[row * columns * 3:(row + 1) * columns * 3]
        out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
        pixels[row * columns * 3:(row + 1) * columns * 3] = out
    with open(path + ".part", "wb") as image:
        image.write(b"P6\n%d %d\n255\n" % (columns, rows))
        image.write(pixels)
    os.rename(path + ".part", path)


main()
