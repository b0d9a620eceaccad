"""A screen reader's view of the strip, through pyatspi (the library Orca reads with).

  atspi_client.py tree             the application, its window and each child, one a line:
                                   role, name, text, x,y,width,height (screen), states, labelled-by
  atspi_client.py listen SECONDS   the text, name and bounds events heard meanwhile, one a line:
                                   seconds since listening, type, detail1, detail2, data; as an
                                   idle reader, which asks the application nothing about them
  atspi_client.py click            takes the push button's one action: its name and the answer
  atspi_client.py peers            the process id of each connection on the accessibility bus
  atspi_client.py registry         starts the registry on the accessibility bus and waits for it

Waits up to thirty seconds for the application named "peekstrip"; ends with status 3 without it.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_application():
    deadline = time.monotonic() + 30
    desktop = pyatspi.Registry.getDesktop(0)
    while time.monotonic() < deadline:
        # The desktop's children are kept as the registry's signals tell of them: an application
        # that came while this reader was still starting is missed until they are asked again.
        desktop.clear_cache()
        for application in desktop:
            if application is not None and application.name == "peekstrip":
                return application
        time.sleep(0.1)
    sys.exit(3)


def box(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d,%d,%d,%d" % (extents.x, extents.y, extents.width, extents.height)


def line(accessible, with_box=True):
    states = accessible.getState()
    named = [name for name, state in (("focusable", pyatspi.STATE_FOCUSABLE),
                                      ("showing", pyatspi.STATE_SHOWING),
                                      ("visible", pyatspi.STATE_VISIBLE),
                                      ("focused", pyatspi.STATE_FOCUSED))
             if states.contains(state)]
    name, text = accessible.name, ""
    if "Text" in pyatspi.listInterfaces(accessible):
        # The time may tick between the two questions: asked again, both tell one second.
        for attempt in range(3):
            text = accessible.queryText().getText(0, -1)
            name = accessible.name
            if name == text:
                break
    labelled_by = [relation.getTarget(0).name for relation in accessible.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    return "\t".join([accessible.getRoleName(), name, text,
                      box(accessible) if with_box else "", " ".join(named),
                      " ".join(labelled_by)])


def tree():
    application = find_application()
    print(line(application, with_box=False))
    for window in application:
        print(line(window))
        for child in window:
            print(line(child))


def listen(seconds):
    find_application()
    start = time.monotonic()

    def heard(event):
        print("%.3f\t%s\t%d\t%d\t%s" % (time.monotonic() - start, event.type, event.detail1,
                                        event.detail2, event.any_data), flush=True)

    pyatspi.Registry.registerEventListener(heard, "object:text-changed",
                                           "object:property-change:accessible-name",
                                           "object:bounds-changed")
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    print("listening", flush=True)
    loop.run()


def click():
    application = find_application()
    for window in application:
        for child in window:
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                action = child.queryAction()
                print(action.nActions, action.getName(0), action.doAction(0), flush=True)
                return
    sys.exit(4)


def accessibility_bus():
    import dbus
    launcher = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
    return dbus.bus.BusConnection(launcher.GetAddress(dbus_interface="org.a11y.Bus"))


def peers():
    driver = accessibility_bus().get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for name in driver.ListNames(dbus_interface="org.freedesktop.DBus"):
        if name.startswith(":"):
            print(driver.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus"))


def registry():
    root = accessibility_bus().get_object("org.a11y.atspi.Registry",
                                          "/org/a11y/atspi/accessible/root")
    root.Ping(dbus_interface="org.freedesktop.DBus.Peer", timeout=20)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "tree":
        tree()
    elif command == "listen":
        listen(float(sys.argv[2]))
    elif command == "click":
        click()
    elif command == "peers":
        peers()
    elif command == "registry":
        registry()
