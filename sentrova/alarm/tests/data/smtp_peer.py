"""A mail server on the loopback for the tests.

Usage: smtp_peer.py FOLDER
Each message received is stored as FOLDER/N.eml (the message as sent, dot-stuffing undone)
with FOLDER/N.envelope beside it (the sender, then each recipient, one a line). Prints
"port N" once it listens.
"""
import asyncio
import logging
import os
import sys

from aiosmtpd.smtp import SMTP


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def _write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path + ".part", "wb") as f:
            f.write(data)
        os.replace(path + ".part", path)

    async def handle_DATA(self, server, session, envelope):
        n = self.count
        self.count += 1
        lines = [envelope.mail_from] + list(envelope.rcpt_tos)
        self._write("%d.envelope" % n, "".join(l + "\n" for l in lines).encode())
        self._write("%d.eml" % n, envelope.original_content)
        return "250 2.0.0 stored"


async def main(folder):
    logging.basicConfig(level=logging.ERROR)
    store = Store(folder)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(store, hostname="peer.test"), host="127.0.0.1", port=0)
    print("port %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1]))
