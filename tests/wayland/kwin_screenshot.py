#!/usr/bin/python3
# Screenshots of a headless KWin through its screenshot interface, one command a line, each
# answered once the file is written: "ok", or "error" and why (the protocol of
# VirtualPointerTool.cpp):
#
#   capture X Y WIDTH HEIGHT PATH   the area (logical pixels) in the output's own pixels, as a
#                                   binary PPM
#
# KWin writes the image into a pipe, one 32-bit pixel in its byte order (blue, green, red, alpha)
# at a time.
#
# Usage: kwin_screenshot.py BUS_ADDRESS FD
import os
import sys

import dbus


def capture(screenshots, x, y, width, height, path):
    reading, writing = os.pipe()
    results = screenshots.CaptureArea(int(x), int(y), int(width), int(height),
                                      {"native-resolution": True, "include-cursor": False},
                                      dbus.types.UnixFd(writing))
    os.close(writing)
    data = bytearray()
    while chunk := os.read(reading, 1 << 20):
        data += chunk
    os.close(reading)
    # QImage's 32-bit formats, RGB32 and (premultiplied) ARGB32, which hold pixels so.
    if int(results["format"]) not in (4, 5, 6):
        raise ValueError("unexpected pixel format %d" % results["format"])
    columns, rows, stride = int(results["width"]), int(results["height"]), int(results["stride"])
    pixels = bytearray(columns * rows * 3)
    for row in range(rows):
        line = data[row * stride:row * stride + columns * 4]
        out = pixels[row * columns * 3:(row + 1) * columns * 3]
        out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
        pixels[row * columns * 3:(row + 1) * columns * 3] = out
    with open(path, "wb") as image:
        image.write(b"P6\n%d %d\n255\n" % (columns, rows))
        image.write(pixels)


def main():
    bus = dbus.bus.BusConnection(sys.argv[1])
    channel = os.fdopen(int(sys.argv[2]), "r+b", buffering=0)
    screenshots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                 "org.kde.KWin.ScreenShot2")
    channel.write(b"ready\n")
    for line in channel:
        words = line.decode().split()
        if not words:
            continue
        try:
            if words[0] != "capture" or len(words) != 6:
                raise ValueError("unknown command " + line.decode().strip())
            capture(screenshots, *words[1:])
            answer = "ok"
        except (dbus.DBusException, ValueError, OSError) as error:
            answer = "error: " + str(error)
        channel.write((answer + "\n").encode())


main()
