"""Real servers for the tests. Usage: KIND FOLDER. Prints the port, and serves until the standard input closes."""

import asyncio
import email
import email.policy
import http.server
import logging
import pathlib
import sys
import threading
import time

kind, folder = sys.argv[1], pathlib.Path(sys.argv[2])
ADDRESS = ("127.0.0.1", 0)


def keep(text):
    (folder / f"received{len(list(folder.glob('received*')))}").write_bytes(text)


class HttpHandler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        keep(f"{self.command} {self.path}\n{self.headers}".encode() + body)
        status, delay, content = (folder / "answer").read_bytes().split(b"\n", 2)
        time.sleep(int(delay) / 1000)
        self.send_response(int(status))
        self.send_header("Content-Length", len(content))
        self.end_headers()
        self.wfile.write(content)

    do_GET = do_POST = answer

    def log_message(self, *arguments):
        pass


def start_http():
    server = http.server.ThreadingHTTPServer(ADDRESS, HttpHandler)
    server.handle_error = lambda *arguments: None
    return server.server_port, server.serve_forever


def start_ftp():
    from pyftpdlib import authorizers, handlers, servers

    class Handler(handlers.FTPHandler):
        authorizer = authorizers.DummyAuthorizer()
        auth_failed_timeout = 0

        def ftp_NLST(self, path):
            forged = folder / "listing"
            if not forged.exists():
                return super().ftp_NLST(path)
            self.push_dtp_data(forged.read_bytes(), cmd="NLST")

    Handler.authorizer.add_user("user", "secret", str(folder), perm="elradfmw")
    server = servers.FTPServer(ADDRESS, Handler)
    return server.address[1], server.serve_forever


def start_smtp():
    from aiosmtpd.smtp import SMTP

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            if any(address.startswith("nobody@") for address in envelope.rcpt_tos):
                return "550 No such user"
            message = email.message_from_bytes(envelope.content, policy=email.policy.default)
            if any(not str(value).strip() for name, value in message.items() if name in ("From", "To", "Cc", "Bcc")):
                return "554 An address header without an address"
            lines = [envelope.mail_from, " ".join(envelope.rcpt_tos), message["Subject"], message.get_body().get_content()]
            lines += [f"{part.get_filename()}={part.get_payload(decode=True).decode(errors='replace')}" for part in message.iter_attachments()]
            keep("\n".join(lines).encode())
            return "250 OK"

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(lambda: SMTP(Handler(), hostname="test", loop=loop), *ADDRESS))
    return server.sockets[0].getsockname()[1], loop.run_forever


logging.basicConfig(level=logging.CRITICAL)
port, serve = {"http": start_http, "ftp": start_ftp, "smtp": start_smtp}[kind]()
threading.Thread(target=serve, daemon=True).start()
print(port, flush=True)
sys.stdin.read()
