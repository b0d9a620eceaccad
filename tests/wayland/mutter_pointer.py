#!/usr/bin/python3
# A pointer device for a headless mutter, moved through its remote-desktop interface, one
# command a line, each answered once mutter has taken it in (see VirtualPointerTool.cpp for the
# commands and answers). Absolute motion is relative to a screen-cast stream of the monitor,
# which needs PipeWire. The session lives as long as this program's connection to the bus.
#
# Usage: mutter_pointer.py BUS_ADDRESS [FD]
import os
import sys

import dbus

BUTTON_LEFT = 0x110  # the kernel's BTN_LEFT


def main():
    address = sys.argv[1]
    channel = os.fdopen(int(sys.argv[2]), "r+b", buffering=0) if len(sys.argv) > 2 else None
    lines = channel if channel else sys.stdin.buffer

    def answer(text):
        data = (text + "\n").encode()
        if channel:
            channel.write(data)
        else:
            sys.stdout.buffer.write(data)
            sys.stdout.flush()

    bus = dbus.bus.BusConnection(address)
    remote = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    session_path = dbus.Interface(remote, "org.gnome.Mutter.RemoteDesktop").CreateSession()
    session_object = bus.get_object("org.gnome.Mutter.RemoteDesktop", session_path)
    session_id = dbus.Interface(session_object, dbus.PROPERTIES_IFACE).Get(
        "org.gnome.Mutter.RemoteDesktop.Session", "SessionId")
    cast = bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast")
    cast_path = dbus.Interface(cast, "org.gnome.Mutter.ScreenCast").CreateSession(
        {"remote-desktop-session-id": session_id})
    cast_session = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", cast_path),
                                  "org.gnome.Mutter.ScreenCast.Session")
    stream = cast_session.RecordMonitor("", {})
    session = dbus.Interface(session_object, "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    answer("ready")

    for line in lines:
        words = line.decode().split()
        if not words:
            continue
        try:
            if words[0] == "move":
                session.NotifyPointerMotionAbsolute(stream, float(words[1]), float(words[2]))
            elif words[0] == "step":
                session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
            elif words[0] in ("press", "release"):
                session.NotifyPointerButton(BUTTON_LEFT, words[0] == "press")
            else:
                answer("error: unknown command " + words[0])
                continue
        except dbus.DBusException as error:
            answer("error: " + str(error))
            continue
        answer("ok")
    session.Stop()


main()
