"""A small update server for the tests: serves a folder on 127.0.0.1.

Usage: update_server.py FOLDER LOGFILE [--no-head] [--port N]
Listens on port N, or on a free one, and prints the port as its first line;
logs every request as "METHOD path" to LOGFILE, and with --no-head answers
HEAD with 405.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    refuse_head = False
    log_path = None

    def _log(self):
        with open(self.log_path, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")

    def do_HEAD(self):
        self._log()
        if self.refuse_head:
            self.send_error(405)
            return
        super().do_HEAD()

    def do_GET(self):
        self._log()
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
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
