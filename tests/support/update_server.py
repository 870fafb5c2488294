"""A small update server for the tests: serves a folder on 127.0.0.1, and
plays a hostile server on request.

Usage: update_server.py FOLDER LOGFILE [--no-head] [--port N]
Listens on port N, or on a free one, and prints the port as its first line;
logs every request as "METHOD path" to LOGFILE, and with --no-head answers
HEAD with 405.

Hostile answers, chosen by the first part of the path:
  /go/<percent-encoded address>   a redirect (302) to that address
  /hops/<n>/<path>                n (at least 1) redirects in a row to <path>
  /endless/<path>                 installers (.exe, .deb) without a length,
                                  their bytes followed by zeros without end
  /trickle/<path>                 installers without a length, 1 byte each 0.3 s
  /trickle-all/<path>             every file so
"""
import functools
import http.server
import os
import sys
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    refuse_head = False
    log_path = None

    def _log(self):
        with open(self.log_path, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")

    def _redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def _hostile(self):
        """Answers a hostile path; False when the path is an ordinary one."""
        parts = self.path.split("/", 3)
        if len(parts) < 3 or not parts[1]:
            return False
        mode = parts[1]
        if mode == "go":
            self._redirect(urllib.parse.unquote("/".join(parts[2:])))
            return True
        if mode == "hops" and len(parts) == 4:
            n = int(parts[2])
            self._redirect(f"/hops/{n - 1}/{parts[3]}" if n > 1 else "/" + parts[3])
            return True
        if mode not in ("endless", "trickle", "trickle-all"):
            return False
        rest = "/".join(parts[2:])
        path = self.translate_path("/" + rest)
        if not os.path.isfile(path):
            self.send_error(404)
            return True
        if mode != "trickle-all" and not rest.endswith((".exe", ".deb")):
            self.path = "/" + rest
            return False
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()  # no length: the body ends when the connection does
        if self.command == "HEAD":
            return True
        try:
            if mode == "endless":
                self.wfile.write(data)
                zeros = bytes(1 << 16)
                for _ in range(1 << 12):  # 256 MiB at most
                    self.wfile.write(zeros)
            else:
                for byte in data:
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(0.3)
        except OSError:
            pass  # the client gave up, as it should
        return True

    def do_HEAD(self):
        self._log()
        if self.refuse_head:
            self.send_error(405)
            return
        if not self._hostile():
            super().do_HEAD()

    def do_GET(self):
        self._log()
        if not self._hostile():
            super().do_GET()

    def log_message(self, *args):
        pass


def main():
    folder, log_path = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]
    Handler.refuse_head = "--no-head" in options
    port = int(options[options.index("--port") + 1]) if "--port" in options else 0
    Handler.log_path = log_path
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
