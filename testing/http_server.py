#!/usr/bin/env python3
"""A local HTTP(S) server for tests: testing/http_server.py [--cert FILE --key FILE]

Listens on 127.0.0.1 on a free port, prints the port on the first line of standard output and
serves until standard input closes. What it answers depends on the path:
  /echo...            200, the body is the request line, the headers as received, a blank line and
                      the request body (chunked bodies decoded); also as a proxy (absolute target)
  /status/N           status N with the body "status N" (none for 204 and 304)
  /redirect/N         302 to /redirect/N-1; /redirect/0 answers 200 "arrived"
  /loop               302 to itself
  /goto?URL           302 to URL
  /drop               announces 1000 bytes, sends 100 and closes
  /stall              announces 1000 bytes, sends 10 and pauses for 5 seconds
  /bytes/N            200 with N bytes "x"
  /orvant/acceptor    200 with the request body as reply; a body "500:TEXT" gives 500 with TEXT
  /replies?FOLDER     canned replies: the request body's first line names a file in FOLDER whose
                      bytes are the reply; when only NAME.500 exists its bytes go out with status 500;
                      when only NAME.cut exists its bytes go out announced 1000 bytes longer and the
                      connection closes, with NAME.stall after a 5 second pause
"""

import argparse
import http.server
import os
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status not in (204, 304):
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if status not in (204, 304):
            self.wfile.write(body)
        self.close_connection = True

    def handle_any(self):
        body = self.read_body()
        target = urllib.parse.urlsplit(self.path)
        path, query = target.path, target.query
        if path.startswith("/echo"):
            text = "%s %s\n" % (self.command, self.path)
            text += "".join("%s: %s\n" % (k, v) for k, v in self.headers.items())
            self.reply(200, text.encode() + b"\n" + body)
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.reply(code, b"status %d" % code)
        elif path.startswith("/redirect/"):
            n = int(path[len("/redirect/"):])
            if n == 0:
                self.reply(200, b"arrived")
            else:
                self.reply(302, b"moved", [("Location", "/redirect/%d" % (n - 1))])
        elif path == "/loop":
            self.reply(302, b"", [("Location", "/loop")])
        elif path == "/goto":
            self.reply(302, b"", [("Location", urllib.parse.unquote(query))])
        elif path in ("/drop", "/stall"):
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"y" * (100 if path == "/drop" else 10))
            self.wfile.flush()
            if path == "/stall":
                time.sleep(5)
            self.close_connection = True
        elif path.startswith("/bytes/"):
            self.reply(200, b"x" * int(path[len("/bytes/"):]))
        elif path == "/orvant/acceptor":
            if body.startswith(b"500:"):
                self.reply(500, body[4:])
            else:
                self.reply(200, body)
        elif path == "/replies":
            self.canned_reply(urllib.parse.unquote(query), body)
        else:
            self.reply(404, b"no such path")

    def canned_reply(self, folder, body):
        name = body.split(b"\n", 1)[0].decode("latin-1")
        base = os.path.join(folder, name)
        for suffix, pause in (("", None), (".500", None), (".cut", 0), (".stall", 5)):
            if os.path.isfile(base + suffix):
                with open(base + suffix, "rb") as f:
                    data = f.read()
                break
        else:
            self.reply(404, b"no canned reply")
            return
        if pause is None:
            self.reply(500 if suffix == ".500" else 200, data)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(data) + 1000))
        self.end_headers()
        self.wfile.write(data)
        self.wfile.flush()
        time.sleep(pause)
        self.close_connection = True

    do_GET = do_POST = handle_any


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # refused handshakes and dropped clients are part of the tests


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        import ssl  # only HTTPS needs it, and it is slow to load

        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # the test closes its end when it is done
    os._exit(0)


if __name__ == "__main__":
    main()
