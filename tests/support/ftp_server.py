#!/usr/bin/python3
"""A real FTP server for the tests, on 127.0.0.1 only.

Serves a folder with the given accounts on a port chosen at run time and
prints "PORT <n>" once it listens. A wrong password is refused with 530.
Ends after --lifetime seconds or when its standard input closes (the test
ended), whichever comes first.
"""
import argparse
import os
import time

from fixture_common import announce_and_bound

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def list_line(form, path, name):
    """One line of a LIST answer in the given form of another server family."""
    info = os.stat(path)
    folder = os.path.isdir(path)
    when = time.localtime(info.st_mtime)
    if form == "unix":
        return "%s 1 ftp ftp %d %s %s" % ("drwxr-xr-x" if folder else "-rw-r--r--", info.st_size,
                                          time.strftime("%b %d %H:%M", when), name)
    if form == "unix-iso":
        return "%s 1 ftp ftp %d %s %s" % ("drwxr-xr-x" if folder else "-rw-r--r--", info.st_size,
                                          time.strftime("%Y-%m-%d %H:%M", when), name)
    if form == "dos":
        size = "<DIR>         " if folder else "%14d" % info.st_size
        return "%s       %s %s" % (time.strftime("%m-%d-%y  %I:%M%p", when), size, name)
    if form == "vms":
        return "%s;1  %d/%d  %s  [GROUP,OWNER]  (RWED,RWED,RE,)" % (
            name.upper() + (".DIR" if folder else ""), 1, 3, time.strftime("%d-%b-%Y %H:%M:%S", when).upper())
    return name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, help="the folder served")
    parser.add_argument("--user", action="append", default=[], help="name:password, repeatable")
    parser.add_argument("--no-mlsd", action="store_true", help="offer LIST only")
    parser.add_argument("--rate", type=int, default=0, help="bytes per second of each data connection")
    parser.add_argument("--refuse-first", type=int, default=0,
                        help="greet this many connections with 421 and close them")
    parser.add_argument("--tls-cert", help="require FTP over explicit TLS with this certificate (PEM)")
    parser.add_argument("--tls-key", help="the certificate's private key (PEM)")
    parser.add_argument("--list-form", choices=["unix", "unix-iso", "dos", "names", "vms"],
                        help="answer LIST in this form (implies --no-mlsd)")
    parser.add_argument("--stall-list", metavar="FOLDER",
                        help="never answer a listing of FOLDER, and greet every later connection with 421")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    for account in args.user:
        name, _, password = account.partition(":")
        authorizer.add_user(name, password, args.root, perm="elradfmwMT")

    refusals = [args.refuse_first]
    stalled = [False]
    if args.list_form:
        args.no_mlsd = True

    base = FTPHandler
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class TlsData(TLS_DTPHandler):
            # libcurl begins the data connection's handshake before it sends the
            # command; its first bytes are no disconnect while the handshake runs.
            def readable(self):
                return self._ssl_accepting or super().readable()

        base = TLS_FTPHandler

    class Handler(base):
        proto_cmds = dict(base.proto_cmds)
        if args.no_mlsd:
            del proto_cmds["MLSD"]
            del proto_cmds["MLST"]

        def handle(self):
            if stalled[0]:
                self.respond("421 Service not available, try again later.")
                self.close_when_done()
                return
            if refusals[0] > 0:
                refusals[0] -= 1
                self.respond("421 Service not available, try again later.")
                self.close_when_done()
                return
            super().handle()

        def stalls(self, path):
            if args.stall_list and os.path.basename(os.path.normpath(path)) == args.stall_list:
                stalled[0] = True
                return True
            return False

        def ftp_MLSD(self, path):
            if not self.stalls(path):
                return super().ftp_MLSD(path)

        def ftp_LIST(self, path):
            if self.stalls(path):
                return None
            if not args.list_form or not self.fs.isdir(path):
                return super().ftp_LIST(path)
            lines = [list_line(args.list_form, os.path.join(path, name), name)
                     for name in sorted(self.fs.listdir(path))]
            self.push_dtp_data("".join(line + "\r\n" for line in lines).encode("utf-8"), cmd="LIST")
            return path

    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    Handler.auth_failed_timeout = 0.1  # refuse quickly: the tests try several logins
    Handler.permit_foreign_addresses = False
    Handler.passive_ports = None
    if args.tls_cert:
        Handler.certfile = args.tls_cert
        Handler.keyfile = args.tls_key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        Handler.dtp_handler = TlsData
    if args.rate > 0:
        class Throttled(ThrottledDTPHandler):
            read_limit = args.rate
            write_limit = args.rate
        Handler.dtp_handler = Throttled

    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 32
    announce_and_bound(server.address[1], args.lifetime)

    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
