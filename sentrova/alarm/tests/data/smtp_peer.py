"""A mail server on the loopback for the tests.

Usage: smtp_peer.py FOLDER [--tls] [--login USER] [--plain-login]
Each message received is stored as FOLDER/N.eml (the message as sent, dot-stuffing undone)
with FOLDER/N.envelope beside it (the sender, then each recipient, one a line) and
FOLDER/N.transport ("tls" or "plain", as the connection was protected). With --tls the
server offers STARTTLS with a certificate made in FOLDER (peer_certificate.py: FOLDER/ca.pem
is its authority). With --login it offers AUTH for USER, whose password is the first line
of the standard input; each login tried is appended to FOLDER/logins as "tls|plain USER
PASSWORD". AUTH is offered only over TLS unless --plain-login is given. Prints "port N"
once it listens.
"""
import argparse
import asyncio
import logging
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path + ".part", "wb") as f:
            f.write(data)
        os.replace(path + ".part", path)

    async def handle_DATA(self, server, session, envelope):
        n = self.count
        self.count += 1
        lines = [envelope.mail_from] + list(envelope.rcpt_tos)
        self.write("%d.envelope" % n, "".join(l + "\n" for l in lines).encode())
        self.write("%d.transport" % n, b"tls" if session.ssl else b"plain")
        self.write("%d.eml" % n, envelope.original_content)
        return "250 2.0.0 stored"


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--login")
    parser.add_argument("--plain-login", action="store_true")
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    store = Store(args.folder)
    options = {"hostname": "peer.test"}
    if args.tls:
        import peer_certificate
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(peer_certificate.make(args.folder))
        options["tls_context"] = context
    if args.login:
        password = sys.stdin.readline().rstrip("\n").encode()

        def authenticate(server, session, envelope, mechanism, data):
            with open(os.path.join(args.folder, "logins"), "ab") as f:
                f.write(b"%s %s %s\n" % (b"tls" if session.ssl else b"plain", data.login, data.password))
            return AuthResult(success=data.login == args.login.encode() and data.password == password)

        options["authenticator"] = authenticate
        options["auth_require_tls"] = not args.plain_login
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(store, **options), host="127.0.0.1", port=0)
    print("port %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
