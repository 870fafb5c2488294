"""The program as a screen reader sees it: a private D-Bus session with
at-spi2-core's accessibility bus, and pyatspi reading it.

pyatspi finds its bus when it is first imported, so each test file that
uses it starts one session for all its tests (setUpModule) before the
import.
"""
import os
import subprocess
import tempfile
import sys

_session = None


def ensure_system_python():
    """pyatspi is Debian's: run under Debian's python3 when another one
    (a user's own) comes first on the PATH."""
    try:
        import gi  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        raise


def start_session(runtime_dir):
    """A session bus of this test's own; the accessibility bus is started on
    it by D-Bus activation, as a desktop does. Returns the environment."""
    global _session
    _session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir))
    address = _session.stdout.readline().strip()
    if not address:
        raise RuntimeError("dbus-daemon did not start")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def stop_session():
    global _session
    if _session is None:
        return
    # The accessibility bus's launcher and its registry end with this bus.
    _session.stdout.close()
    _session.terminate()
    try:
        _session.wait(5)
    except subprocess.TimeoutExpired:
        _session.kill()
        _session.wait()
    _session = None


pyatspi = None
bus_env = {}


def set_up_module():
    """For a test file's setUpModule: a bus of its own, then pyatspi on it."""
    global pyatspi, bus_env
    runtime = tempfile.mkdtemp(prefix="tabrino-atspi-")
    os.chmod(runtime, 0o700)
    bus_env = start_session(runtime)
    import pyatspi as module  # after the bus exists: it connects on import
    pyatspi = module


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node, depth=0):
    if depth > 20:
        return
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def showing_names(node, role=None):
    """The names of the showing nodes below `node`, of one role or of all."""
    return [n.name for n in descendants(node) if (role is None or n.getRoleName() == role) and showing(n)]


def application(name="Tabrino"):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name == name:
            return app
    return None


def press(node):
    """The press action, as a screen reader does it."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
