"""Real servers for the tests. Usage: KIND FOLDER SERVED. Prints the port, and serves until the standard input closes.

FOLDER holds what the server was told and what it saw; an FTP server serves the folder SERVED. The kinds ending in
"-tls" offer encryption (STARTTLS, AUTH TLS) under a certificate for 127.0.0.1 that they make in FOLDER/cert.pem,
which is also the authority that a client must trust."""

import asyncio
import email
import email.policy
import http.server
import logging
import pathlib
import ssl
import subprocess
import sys
import threading
import time

kind, folder, served = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
ADDRESS = ("127.0.0.1", 0)


def keep(text, name="received"):
    (folder / f"{name}{len(list(folder.glob(name + '[0-9]*')))}").write_bytes(text)


def make_certificate():
    # An elliptic-curve key is made at once, where an RSA key of the same strength takes a good part of a second.
    cert, key = folder / "cert.pem", folder / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    return cert, key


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


def start_ftp(tls=False):
    from pyftpdlib import authorizers, handlers, servers

    base = handlers.FTPHandler
    if tls:
        from OpenSSL import SSL

        base = handlers.TLS_FTPHandler
        cert, key = map(str, make_certificate())
        base.ssl_context = SSL.Context(SSL.TLS_SERVER_METHOD)
        base.ssl_context.use_certificate_chain_file(cert)
        base.ssl_context.use_privatekey_file(key)
        base.ssl_context.set_session_id(b"tests")  # Clients resume the control session on each data connection.

        class Data(handlers.TLS_DTPHandler):
            # A client may begin a data connection's handshake before it sends the command that uses it.
            def readable(self):
                return self._ssl_accepting or super().readable()

        base.dtp_handler = Data

    class Handler(base):
        authorizer = authorizers.DummyAuthorizer()
        auth_failed_timeout = 0

        def on_login(self, username):
            keep(b"TLS" if tls and self._ssl_established else b"plain", "session")

        def ftp_NLST(self, path):
            forged = folder / "listing"
            if not forged.exists():
                return super().ftp_NLST(path)
            self.push_dtp_data(forged.read_bytes(), cmd="NLST")

    Handler.authorizer.add_user("user", "secret", str(served), perm="elradfmw")
    server = servers.FTPServer(ADDRESS, Handler)
    return server.address[1], server.serve_forever


def start_smtp(tls=False):
    from aiosmtpd.smtp import SMTP, AuthResult

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            login = session.auth_data.decode() if session.authenticated else ""
            keep(f"{'TLS' if session.ssl else 'plain'} {login}".strip().encode(), "session")
            if any(address.startswith("nobody@") for address in envelope.rcpt_tos):
                return "550 No such user"
            message = email.message_from_bytes(envelope.content, policy=email.policy.default)
            if any(not str(value).strip() for name, value in message.items() if name in ("From", "To", "Cc", "Bcc")):
                return "554 An address header without an address"
            lines = [envelope.mail_from, " ".join(envelope.rcpt_tos), message["Subject"], message.get_body().get_content()]
            lines += [f"{part.get_filename()}={part.get_payload(decode=True).decode(errors='replace')}" for part in message.iter_attachments()]
            keep("\n".join(lines).encode())
            raw = envelope.original_content.split(b"\r\n\r\n", 1)[0].decode("ascii", errors="replace")
            decoded = [f"{name}: {message[name]}" for name in ("From", "To", "Cc", "Message-ID") if name in message]
            keep("\n".join(decoded + [raw]).encode(), "headers")
            naming = [line for line in envelope.original_content.split(b"\r\n") if b"filename" in line]
            keep(b"\n".join(naming), "naming")
            return "250 OK"

    def authenticator(server, session, envelope, mechanism, auth_data):
        return AuthResult(success=(auth_data.login, auth_data.password) == (b"user", b"secret"),
                          auth_data=auth_data.login)

    options = {}
    if tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*make_certificate())
        options = {"tls_context": context, "authenticator": authenticator, "auth_require_tls": True}
    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: SMTP(Handler(), hostname="test", loop=loop, **options), *ADDRESS))
    return server.sockets[0].getsockname()[1], loop.run_forever


logging.basicConfig(level=logging.CRITICAL)
starts = {"http": start_http, "ftp": start_ftp, "smtp": start_smtp,
          "ftp-tls": lambda: start_ftp(tls=True), "smtp-tls": lambda: start_smtp(tls=True)}
port, serve = starts[kind]()
threading.Thread(target=serve, daemon=True).start()
print(port, flush=True)
sys.stdin.read()
