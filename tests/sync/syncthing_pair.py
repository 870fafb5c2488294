"""Two Syncthing instances on the loopback address that share one folder.

Each side has a home of its own under a root folder, and its GUI/REST and sync
ports on 127.0.0.1. Everything that would reach another address is off:
global and local discovery, relays, NAT traversal and STUN, usage and crash
reporting, upgrades; no proxy is taken from the environment. The two devices
know each other by a static tcp://127.0.0.1:PORT address. The shared folder
is watched with a one-second delay and rescanned often, so a change travels
in a second or two.

As a module (end-to-end tests):

    with SyncthingPair(root, folder_a, folder_b) as pair:
        ...write in folder_a...
        pair.wait_in_sync()
        pair.pause(); ...; pair.resume()
        pair.sequence(pair.a)

As a program, for looking by hand: syncthing_pair.py FOLDER_A FOLDER_B
(runs until interrupted; the GUI addresses are printed).

Processes are started and stopped by their own PIDs; stop() also removes the
homes.
"""
import json
import os
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import wait_until  # noqa: E402
import urllib.parse
import urllib.request
from xml.sax.saxutils import escape

FOLDER_ID = "tabrino"
LOOPBACK = "127.0.0.1"

# No proxy, ever: every request goes straight to the loopback address.
_OPENER = urllib.request.build_opener(urllib.request.ProxyHandler({}))

_CONFIG = """<configuration version="36">
    <folder id="{folder_id}" label="Tabrino" path="{folder}" type="sendreceive" rescanIntervalS="10"
            fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="{own_id}" introducedBy=""></device>
        <device id="{other_id}" introducedBy=""></device>
        <minDiskFree unit="%">0</minDiskFree>
        <maxConflicts>-1</maxConflicts>
        <markerName>.stfolder</markerName>
    </folder>
    <device id="{own_id}" name="{own_name}" compression="metadata" introducer="false">
        <address>dynamic</address>
    </device>
    <device id="{other_id}" name="{other_name}" compression="metadata" introducer="false">
        <address>tcp://{loopback}:{other_port}</address>
        <paused>false</paused>
        <autoAcceptFolders>false</autoAcceptFolders>
    </device>
    <gui enabled="true" tls="false" debugging="false">
        <address>{loopback}:{gui_port}</address>
        <apikey>{api_key}</apikey>
    </gui>
    <options>
        <listenAddress>tcp://{loopback}:{listen_port}</listenAddress>
        <globalAnnounceServer></globalAnnounceServer>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <announceLANAddresses>false</announceLANAddresses>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <stunKeepaliveMinS>0</stunKeepaliveMinS>
        <stunServer></stunServer>
        <urAccepted>-1</urAccepted>
        <urSeen>3</urSeen>
        <crashReportingEnabled>false</crashReportingEnabled>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <restartOnWakeup>false</restartOnWakeup>
        <setLowPriority>false</setLowPriority>
        <minHomeDiskFree unit="%">0</minHomeDiskFree>
    </options>
</configuration>
"""


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind((LOOPBACK, 0))
        return s.getsockname()[1]




def write_by_rename(path, text):
    """As editors and sync services write: a temporary file, then a rename."""
    temporary = path + ".tmp-write"
    with open(temporary, "w", newline="") as f:
        f.write(text)
    os.replace(temporary, path)


def _environment(home):
    env = {k: v for k, v in os.environ.items() if "proxy" not in k.lower()}
    # STMONITORED: no monitor process, so that the PID started is the PID
    # that serves and is stopped.
    env.update(HOME=home, STNOUPGRADE="1", STNORESTART="1", STNODEFAULTFOLDER="1", STMONITORED="1",
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"))
    return env


class Side:
    def __init__(self, name, home, folder):
        self.name = name
        self.home = home
        self.folder = os.path.abspath(folder)
        self.gui_port = free_port()
        self.listen_port = free_port()
        self.api_key = secrets.token_hex(16)
        self.device_id = None
        self.process = None
        self.log = os.path.join(home, "syncthing.log")

    def url(self, path, **params):
        query = ("?" + urllib.parse.urlencode(params)) if params else ""
        return f"http://{LOOPBACK}:{self.gui_port}{path}{query}"


class SyncthingPair:
    def __init__(self, root, folder_a, folder_b, program="syncthing"):
        self.program = program
        self.root = root
        self.a = Side("A", os.path.join(root, "syncthing-a"), folder_a)
        self.b = Side("B", os.path.join(root, "syncthing-b"), folder_b)

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- starting and stopping -------------------------------------------

    def start(self):
        for side in (self.a, self.b):
            os.makedirs(side.home, mode=0o700, exist_ok=True)
            os.makedirs(side.folder, exist_ok=True)
            os.makedirs(os.path.join(side.folder, ".stfolder"), exist_ok=True)
            subprocess.run([self.program, "generate", f"--home={side.home}", "--no-default-folder",
                            "--skip-port-probing"], env=_environment(side.home), check=True, timeout=60,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            side.device_id = self._device_id(side)
        for side, other in ((self.a, self.b), (self.b, self.a)):
            config = _CONFIG.format(folder_id=FOLDER_ID, folder=escape(side.folder), own_id=side.device_id,
                                    own_name=side.name, other_id=other.device_id, other_name=other.name,
                                    other_port=other.listen_port, loopback=LOOPBACK, gui_port=side.gui_port,
                                    listen_port=side.listen_port, api_key=side.api_key)
            with open(os.path.join(side.home, "config.xml"), "w") as f:
                f.write(config)
        # B listens before A starts, so that A's first dial finds it: a
        # failed dial is tried again only after a while.
        for side in (self.b, self.a):
            with open(side.log, "wb") as log:
                side.process = subprocess.Popen(
                    [self.program, "serve", f"--home={side.home}", "--no-browser", "--no-restart", "--no-upgrade"],
                    env=_environment(side.home), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            if not wait_until(lambda: self._answers(side), 60, 0.1):
                raise RuntimeError(f"Syncthing {side.name} did not start; see {side.log}")
        if not self.wait_connected(60):
            raise RuntimeError("the two Syncthing instances did not connect")

    def stop(self):
        for side in (self.a, self.b):
            process, side.process = side.process, None
            if process is None:
                continue
            if process.poll() is None:
                os.kill(process.pid, signal.SIGTERM)
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    os.kill(process.pid, signal.SIGKILL)
                    process.wait()
        for side in (self.a, self.b):
            shutil.rmtree(side.home, ignore_errors=True)

    def _device_id(self, side):
        result = subprocess.run([self.program, "serve", f"--home={side.home}", "--device-id"],
                                env=_environment(side.home), check=True, timeout=60, capture_output=True, text=True)
        return result.stdout.strip()

    def _answers(self, side):
        if side.process.poll() is not None:
            raise RuntimeError(f"Syncthing {side.name} ended; see {side.log}")
        try:
            return self.rest(side, "GET", "/rest/system/ping").get("ping") == "pong"
        except OSError:
            return False

    # --- REST --------------------------------------------------------------

    def rest(self, side, method, path, timeout=120, **params):
        request = urllib.request.Request(side.url(path, **params), method=method,
                                         headers={"X-API-Key": side.api_key})
        with _OPENER.open(request, timeout=timeout) as response:
            body = response.read()
        return json.loads(body) if body.strip() else {}

    def other(self, side):
        return self.b if side is self.a else self.a

    def connected(self):
        connections = self.rest(self.a, "GET", "/rest/system/connections")["connections"]
        return connections.get(self.b.device_id, {}).get("connected", False)

    def wait_connected(self, timeout=60):
        return wait_until(self.connected, timeout, 0.1)

    def status(self, side):
        return self.rest(side, "GET", "/rest/db/status", folder=FOLDER_ID)

    def sequence(self, side):
        """The folder's local sequence number: it moves with every change the
        side scans or takes in, and stands still while nothing changes."""
        return self.status(side)["sequence"]

    def scan(self, side):
        """Scans the folder now (returns when the scan is done)."""
        self.rest(side, "POST", "/rest/db/scan", folder=FOLDER_ID)

    def in_sync(self):
        for side in (self.a, self.b):
            status = self.status(side)
            if status["state"] != "idle" or status["needTotalItems"] != 0:
                return False
            other = self.other(side)
            completion = self.rest(side, "GET", "/rest/db/completion", folder=FOLDER_ID, device=other.device_id)
            if completion["completion"] < 100 or completion["needItems"] != 0 or completion["needDeletes"] != 0:
                return False
        a, b = self.status(self.a), self.status(self.b)
        return (a["globalFiles"], a["globalBytes"], a["localBytes"]) == (b["globalFiles"], b["globalBytes"],
                                                                         b["localBytes"])

    def wait_in_sync(self, timeout=60):
        """Scans both sides, so that a change not yet seen by the watchers
        counts, then waits until each side holds what the other has."""
        for side in (self.a, self.b):
            self.scan(side)
        return wait_until(self.in_sync, timeout, 0.1)

    def pause(self):
        """Cuts the connection between the two sides: A pauses B."""
        self.rest(self.a, "POST", "/rest/system/pause", device=self.b.device_id)
        if not wait_until(lambda: not self.connected(), 30, 0.1):
            raise RuntimeError("the connection did not pause")

    def resume(self):
        self.rest(self.a, "POST", "/rest/system/resume", device=self.b.device_id)
        if not self.wait_connected(60):
            raise RuntimeError("the connection did not come back")

    def sockets(self):
        """The local and remote addresses of every internet socket the two
        Syncthing processes hold, as (protocol, local, remote) strings."""
        found = []
        for side in (self.a, self.b):
            found += _process_sockets(side.process.pid)
        return found


def _process_sockets(pid):
    inodes = set()
    fd_dir = f"/proc/{pid}/fd"
    for fd in os.listdir(fd_dir):
        try:
            target = os.readlink(os.path.join(fd_dir, fd))
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    found = []
    for protocol in ("tcp", "tcp6", "udp", "udp6"):
        try:
            with open(f"/proc/{pid}/net/{protocol}") as f:
                rows = f.read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            fields = row.split()
            if fields[9] in inodes:
                found.append((protocol, _address(fields[1]), _address(fields[2])))
    return found


def _address(text):
    """An address of /proc/net/tcp ("0100007F:1F90") in readable form."""
    host, port = text.split(":")
    raw = bytes.fromhex(host)
    if len(raw) == 4:
        ip = socket.inet_ntop(socket.AF_INET, raw[::-1])
    else:
        ip = socket.inet_ntop(socket.AF_INET6, b"".join(raw[i:i + 4][::-1] for i in range(0, 16, 4)))
    return f"{ip}:{int(port, 16)}"


def is_loopback(address):
    host = address.rsplit(":", 1)[0]
    return host.startswith("127.") or host in ("::1", "::ffff:127.0.0.1")


def main(argv):
    if len(argv) != 3:
        print("usage: syncthing_pair.py FOLDER_A FOLDER_B", file=sys.stderr)
        return 2
    root = tempfile.mkdtemp(prefix="syncthing-pair-")
    try:
        with SyncthingPair(root, argv[1], argv[2]) as pair:
            for side in (pair.a, pair.b):
                print(f"{side.name}: {side.folder}  GUI http://{LOOPBACK}:{side.gui_port}/  "
                      f"API key {side.api_key}  PID {side.process.pid}", flush=True)
            print("Sharing; Ctrl-C stops both.", flush=True)
            try:
                signal.pause()
            except KeyboardInterrupt:
                pass
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
