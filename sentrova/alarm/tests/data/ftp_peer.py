"""An FTP server on the loopback for the tests.

Usage: ftp_peer.py ROOT USER [--tls FOLDER] [--log FILE]
The password is the first line of the standard input. One login, USER with that password,
may read and write under ROOT. With --tls the server offers AUTH TLS with a certificate made
in FOLDER (peer_certificate.py). With --log every command line received is appended to
FILE as "tls LINE" or "plain LINE", as the control connection was protected when it came.
Prints "port N" once it listens.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("--tls")
    parser.add_argument("--log")
    args = parser.parse_args()
    password = sys.stdin.readline().rstrip("\n")
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.root, perm="elradfmw")
    if args.tls:
        import peer_certificate

        class DataHandler(TLS_DTPHandler):
            # A client may start TLS on the data connection before it names the transfer.
            def readable(self):
                return self._ssl_accepting or super().readable()

        base = TLS_FTPHandler
        base.certfile = peer_certificate.make(args.tls)
        base.dtp_handler = DataHandler
    else:
        base = FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            if args.log:
                secure = getattr(self, "_ssl_established", False)
                with open(args.log, "a") as f:
                    f.write("%s %s\n" % ("tls" if secure else "plain", line))
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("port %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
