#!/usr/bin/python3
# A server on a Unix socket that accepts every connection and never answers: it holds each one open, as a
# bus that has stopped answering does, or, given a delay, closes it that many seconds after accepting, as a
# compositor that ends while a client connects. Prints READY once it accepts.
# usage: mute_server.py <socket path> [seconds before hanging up]
import socket
import sys
import threading

path = sys.argv[1]
hang_up_after = float(sys.argv[2]) if len(sys.argv) > 2 else None

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(64)
print("READY", flush=True)

held = []
while True:
    connection, _ = server.accept()
    if hang_up_after is None:
        held.append(connection)
    else:
        threading.Timer(hang_up_after, connection.close).start()
