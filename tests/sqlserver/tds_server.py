#!/usr/bin/python3
"""A scripted TDS 7.4 server for the tests of the SQL Server path.

It speaks the part of the protocol FreeTDS uses to log in and to run SQL batches and RPC
calls, on 127.0.0.1 only, and answers from a JSON script:

{
  "login": "accept" | "refuse",          # refuse: error 18456, no LOGINACK
  "collation": "turkish" | "latin1",
  "rules": [                              # the first rule whose pattern matches answers
    {"match": "regex on the batch text, the RPC name or its @stmt",
     "times": 1,                          # optional: the rule answers this often, then retires
     "reply": [ action, ... ]}
  ]
}
actions:
  {"rows": {"columns": [["NAME", "int"|"nvarchar"|"decimal"|"money"|"float"|"datetime"|"bit"], ...],
            "rows": [[v, ...], ...]}}
  {"error": {"number": 50000, "state": 1, "class": 16, "message": "..."}}
  {"outputs": {"PARAMNAME": value, ...}}  # the procedure's outputs: the row of the batch's final
                                          # SELECT of output variables, or RETURNVALUE tokens
                                          # for output parameters of a plain RPC
  {"count": n}                            # rows affected by a statement without rows
  {"close": true}                         # drop the connection where the reply has got to
  {"shutdown": true}                      # also stop listening: new connections are refused
  {"stall": 2.5}                          # answer the rest that many seconds late
  {"stall": true}                         # stop answering (an attention is still answered)
  {"stall": "dead"}                       # stop answering anything
Unmatched requests get an empty DONE.

With --browser, the server also answers the SQL Server Browser's instance query on UDP
127.0.0.1:1434 with its own TCP port for any instance name.

Every request is written as one JSON line to the log file (--log). The chosen port is
printed on stdout. The process ends by itself after --lifetime seconds.
"""

import argparse
import asyncio
import datetime
import decimal
import json
import re
import struct
import sys

PKT_BATCH, PKT_RPC, PKT_REPLY, PKT_ATTN, PKT_LOGIN7, PKT_PRELOGIN = 0x01, 0x03, 0x04, 0x06, 0x10, 0x12

DONE_MORE, DONE_ERROR, DONE_COUNT, DONE_ATTN = 0x01, 0x02, 0x10, 0x20

COLLATIONS = {
    "turkish": bytes([0x1F, 0x04, 0xD0, 0x00, 0x00]),  # Turkish_CI_AS
    "latin1": bytes([0x09, 0x04, 0xD0, 0x00, 0x34]),   # SQL_Latin1_General_CP1_CI_AS
}

SP_NAMES = {10: "sp_executesql", 11: "sp_prepare", 12: "sp_execute", 13: "sp_prepexec", 15: "sp_unprepare"}


def b_varchar(s):
    data = s.encode("utf-16-le")
    return bytes([len(s)]) + data


def us_varchar(s):
    data = s.encode("utf-16-le")
    return struct.pack("<H", len(s)) + data


def read_b_varchar(buf, pos):
    n = buf[pos]
    pos += 1
    return buf[pos:pos + 2 * n].decode("utf-16-le"), pos + 2 * n


def read_us_varchar(buf, pos):
    n = struct.unpack_from("<H", buf, pos)[0]
    pos += 2
    return buf[pos:pos + 2 * n].decode("utf-16-le"), pos + 2 * n


class Server:
    def __init__(self, script, log_path):
        self.script = script
        self.log_file = open(log_path, "a", encoding="utf-8") if log_path else None
        self.rules = [dict(r) for r in script.get("rules", [])]
        self.collation = COLLATIONS[script.get("collation", "turkish")]
        self.listener = None
        self.writers = set()

    def log(self, **event):
        if self.log_file:
            self.log_file.write(json.dumps(event, ensure_ascii=False, default=str) + "\n")
            self.log_file.flush()

    # --- framing -------------------------------------------------------------------------

    async def read_message(self, reader):
        """One client message (all its packets): (type, payload)."""
        payload = b""
        while True:
            head = await reader.readexactly(8)
            ptype, status, length = head[0], head[1], struct.unpack(">H", head[2:4])[0]
            payload += await reader.readexactly(length - 8)
            if status & 0x01:
                return ptype, payload

    async def send(self, writer, data, ptype=PKT_REPLY, packet_size=4096):
        body = packet_size - 8
        chunks = [data[i:i + body] for i in range(0, len(data), body)] or [b""]
        for i, chunk in enumerate(chunks):
            status = 0x01 if i == len(chunks) - 1 else 0x00
            writer.write(struct.pack(">BBHHBB", ptype, status, len(chunk) + 8, 0, (i + 1) % 256, 0) + chunk)
        await writer.drain()

    # --- tokens ----------------------------------------------------------------------------

    @staticmethod
    def done(token, status, count=0, curcmd=0xC1):
        return struct.pack("<BHHQ", token, status, curcmd, count)

    def envchange(self, kind, new, old):
        if kind == 7:
            body = bytes([kind, len(new)]) + new + bytes([0])
        else:
            body = bytes([kind]) + b_varchar(new) + b_varchar(old)
        return struct.pack("<BH", 0xE3, len(body)) + body

    @staticmethod
    def message_token(token, number, state, klass, text, proc=""):
        body = struct.pack("<iBB", number, state, klass) + us_varchar(text) + b_varchar("TDSTEST") + b_varchar(proc)
        body += struct.pack("<i", 1)
        return struct.pack("<BH", token, len(body)) + body

    def type_info(self, kind):
        if kind == "int":
            return bytes([0x26, 4])
        if kind == "bigint":
            return bytes([0x26, 8])
        if kind == "nvarchar":
            return bytes([0xE7]) + struct.pack("<H", 8000) + self.collation
        if kind == "decimal":
            return bytes([0x6A, 17, 38, 4])
        if kind == "money":
            return bytes([0x6E, 8])
        if kind == "float":
            return bytes([0x6D, 8])
        if kind == "datetime":
            return bytes([0x6F, 8])
        if kind == "bit":
            return bytes([0x68, 1])
        raise ValueError(kind)

    @staticmethod
    def value(kind, v):
        if v is None:
            return b"\xff\xff" if kind == "nvarchar" else b"\x00"
        if kind == "int":
            return bytes([4]) + struct.pack("<i", int(v))
        if kind == "bigint":
            return bytes([8]) + struct.pack("<q", int(v))
        if kind == "nvarchar":
            data = str(v).encode("utf-16-le")
            return struct.pack("<H", len(data)) + data
        if kind == "decimal":
            d = decimal.Decimal(str(v)).quantize(decimal.Decimal("0.0001"))
            n = int(abs(d) * 10000)
            return bytes([17, 1 if d >= 0 else 0]) + n.to_bytes(16, "little")
        if kind == "money":
            n = int(decimal.Decimal(str(v)) * 10000)
            return bytes([8]) + struct.pack("<iI", n >> 32, n & 0xFFFFFFFF)
        if kind == "float":
            return bytes([8]) + struct.pack("<d", float(v))
        if kind == "datetime":
            t = datetime.datetime.fromisoformat(v)
            base = datetime.datetime(1900, 1, 1)
            days = (t.date() - base.date()).days
            secs = t.hour * 3600 + t.minute * 60 + t.second
            ticks = secs * 300 + round(t.microsecond * 300 / 1_000_000)
            return bytes([8]) + struct.pack("<iI", days, ticks)
        if kind == "bit":
            return bytes([1, 1 if v else 0])
        raise ValueError(kind)

    def result_set(self, spec):
        cols = spec["columns"]
        out = struct.pack("<BH", 0x81, len(cols))
        for name, kind in cols:
            out += struct.pack("<IH", 0, 0x0009) + self.type_info(kind) + b_varchar(name)
        for row in spec.get("rows", []):
            out += b"\xd1" + b"".join(self.value(kind, v) for (_, kind), v in zip(cols, row))
        return out

    # --- requests --------------------------------------------------------------------------

    @staticmethod
    def skip_all_headers(buf):
        total = struct.unpack_from("<I", buf, 0)[0]
        return buf[total:]

    def parse_rpc(self, buf):
        buf = self.skip_all_headers(buf)
        pos = 0
        n = struct.unpack_from("<H", buf, pos)[0]
        pos += 2
        if n == 0xFFFF:
            name = SP_NAMES.get(struct.unpack_from("<H", buf, pos)[0], "proc#%d" % buf[pos])
            pos += 2
        else:
            name = buf[pos:pos + 2 * n].decode("utf-16-le")
            pos += 2 * n
        pos += 2  # option flags
        params = []
        while pos < len(buf):
            if buf[pos] in (0x80, 0xFF, 0xFE):  # batch separator
                break
            pname, pos = read_b_varchar(buf, pos)
            status = buf[pos]
            pos += 1
            value, kind, pos = self.parse_typed_value(buf, pos)
            params.append({"name": pname, "output": bool(status & 1), "type": kind, "value": value})
        return name, params

    def parse_typed_value(self, buf, pos):
        t = buf[pos]
        pos += 1
        if t in (0xE7, 0xA7, 0xEF, 0xAF):  # NVARCHAR, VARCHAR, NCHAR, CHAR
            maxlen = struct.unpack_from("<H", buf, pos)[0]
            pos += 2 + 5
            kind = {0xE7: "nvarchar", 0xA7: "varchar", 0xEF: "nchar", 0xAF: "char"}[t]
            if maxlen == 0xFFFF:  # (MAX): partially length-prefixed chunks
                total = struct.unpack_from("<Q", buf, pos)[0]
                pos += 8
                if total == 0xFFFFFFFFFFFFFFFF:
                    return None, kind + "(max)", pos
                data = b""
                while True:
                    n = struct.unpack_from("<I", buf, pos)[0]
                    pos += 4
                    if n == 0:
                        break
                    data += buf[pos:pos + n]
                    pos += n
                return self.decode_text(kind, data), kind + "(max)", pos
            n = struct.unpack_from("<H", buf, pos)[0]
            pos += 2
            if n == 0xFFFF:
                return None, kind, pos
            data = buf[pos:pos + n]
            return self.decode_text(kind, data), kind, pos + n
        if t in (0x63, 0x23):  # NTEXT, TEXT
            pos += 4 + 5
            n = struct.unpack_from("<i", buf, pos)[0]
            pos += 4
            if n < 0:
                return None, "text", pos
            data = buf[pos:pos + n]
            return self.decode_text("nvarchar" if t == 0x63 else "varchar", data), ("ntext" if t == 0x63 else "text"), pos + n
        if t in (0x26, 0x68, 0x6D, 0x6E, 0x6F):  # INTN, BITN, FLTN, MONEYN, DATETIMN
            pos += 1
            n = buf[pos]
            pos += 1
            data = buf[pos:pos + n]
            kind = {0x26: "int", 0x68: "bit", 0x6D: "float", 0x6E: "money", 0x6F: "datetime"}[t]
            if n == 0:
                return None, kind, pos
            if t == 0x26:
                v = int.from_bytes(data, "little", signed=True)
                kind = {1: "tinyint", 2: "smallint", 4: "int", 8: "bigint"}[n]
            elif t == 0x68:
                v = bool(data[0])
            elif t == 0x6D:
                v = struct.unpack("<d" if n == 8 else "<f", data)[0]
            elif t == 0x6E:
                hi, lo = struct.unpack("<iI", data)
                v = ((hi << 32) | lo) / 10000
            else:
                days, ticks = struct.unpack("<iI", data)
                v = (datetime.datetime(1900, 1, 1) + datetime.timedelta(days=days, seconds=ticks / 300)).isoformat(sep=" ")
            return v, kind, pos + n
        if t in (0x6A, 0x6C):
            pos += 3
            n = buf[pos]
            pos += 1
            if n == 0:
                return None, "decimal", pos
            scale = buf[pos - 2]
            sign = buf[pos]
            v = int.from_bytes(buf[pos + 1:pos + n], "little") / (10 ** scale)
            return (v if sign else -v), "decimal", pos + n
        if t in (0x28, 0x29, 0x2A, 0x2B):  # DATEN, TIMEN, DATETIME2N, DATETIMEOFFSETN
            scale = 0
            if t != 0x28:
                scale = buf[pos]
                pos += 1
            n = buf[pos]
            pos += 1
            data = buf[pos:pos + n]
            kind = {0x28: "date", 0x29: "time", 0x2A: "datetime2", 0x2B: "datetimeoffset"}[t]
            if n == 0:
                return None, kind, pos
            if t == 0x2A:
                tlen = n - 3
                ticks = int.from_bytes(data[:tlen], "little")
                days = int.from_bytes(data[tlen:], "little")
                v = (datetime.datetime(1, 1, 1) + datetime.timedelta(days=days, seconds=ticks / 10 ** scale)).isoformat(sep=" ")
            else:
                v = data.hex()
            return v, kind, pos + n
        if t in (0xA5, 0xAD):  # VARBINARY, BINARY
            pos += 2
            n = struct.unpack_from("<H", buf, pos)[0]
            pos += 2
            if n == 0xFFFF:
                return None, "varbinary", pos
            return buf[pos:pos + n].hex(), "varbinary", pos + n
        raise ValueError("type 0x%02x" % t)

    def decode_text(self, kind, data):
        if kind.startswith("n"):
            return data.decode("utf-16-le")
        enc = "cp1254" if self.collation == COLLATIONS["turkish"] else "cp1252"
        return data.decode(enc, errors="replace")

    def find_rule(self, text):
        for rule in self.rules:
            if rule.get("times", 1) <= 0 and "times" in rule:
                continue
            if re.search(rule["match"], text, re.S | re.I):
                if "times" in rule:
                    rule["times"] -= 1
                return rule
        return None

    @staticmethod
    def output_names(stmt, params):
        """Maps each output parameter of an sp_executesql call to the name the procedure
        declares: '@SiparisNot=@P3 OUTPUT' gives P3 → SiparisNot."""
        names = {}
        for m in re.finditer(r"@(\w+)\s*=\s*@(\w+)\s+OUT(PUT)?\b", stmt or "", re.I):
            names["@" + m.group(2)] = m.group(1)
        return names

    # --- connection ------------------------------------------------------------------------

    async def handle(self, reader, writer):
        self.writers.add(writer)
        try:
            await self.serve(reader, writer)
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            self.writers.discard(writer)
            writer.close()

    async def serve(self, reader, writer):
        ptype, payload = await self.read_message(reader)
        if ptype != PKT_PRELOGIN:
            return
        enc = None
        pos = 0
        while payload[pos] != 0xFF:
            token, off, ln = struct.unpack_from(">BHH", payload, pos)
            if token == 0x01:
                enc = payload[off]
            pos += 5
        self.log(event="prelogin", encryption=enc)
        # Encryption is not supported: a client that requires it gives up here.
        opts = [(0x00, bytes([16, 0, 0x10, 0x00, 0, 0])), (0x01, bytes([0x02])), (0x02, b"\x00"),
                (0x03, b""), (0x04, b"\x00")]
        head_len = 5 * len(opts) + 1
        head, body = b"", b""
        for token, data in opts:
            head += struct.pack(">BHH", token, head_len + len(body), len(data))
            body += data
        await self.send(writer, head + b"\xff" + body)

        ptype, payload = await self.read_message(reader)
        if ptype != PKT_LOGIN7:
            return
        login = self.parse_login(payload)
        self.log(event="login", **login)
        if self.script.get("login", "accept") == "refuse":
            msg = "Login failed for user '%s'." % login["user"]
            await self.send(writer, self.message_token(0xAA, 18456, 1, 14, msg) + self.done(0xFD, DONE_ERROR, 0, 0))
            return
        out = self.envchange(1, login["database"] or "master", "master")
        out += self.envchange(7, self.collation, b"")
        out += self.message_token(0xAB, 5701, 2, 0, "Changed database context to '%s'." % (login["database"] or "master"))
        out += b"\xad" + struct.pack("<H", 1 + 4 + 1 + 2 * len("TDS Test") + 4) + b"\x01" + struct.pack(">I", 0x74000004)
        out += b_varchar("TDS Test") + bytes([16, 0, 0x10, 0x00])
        out += self.envchange(4, "4096", "4096")
        out += self.done(0xFD, 0, 0, 0)
        await self.send(writer, out)

        while True:
            ptype, payload = await self.read_message(reader)
            if ptype == PKT_ATTN:
                self.log(event="attention")
                await self.send(writer, self.done(0xFD, DONE_ATTN))
                continue
            if ptype == PKT_BATCH:
                text = self.skip_all_headers(payload).decode("utf-16-le")
                self.log(event="batch", sql=text)
                rule = self.find_rule(text)
                if not await self.reply(reader, writer, rule, proc=False, params=[], names={}):
                    return
            elif ptype == PKT_RPC:
                name, params = self.parse_rpc(payload)
                stmt = params[0]["value"] if name == "sp_executesql" and params else ""
                if name == "sp_executesql":
                    # Unnamed parameters take their names from the declaration list.
                    declared = re.findall(r"@(\w+)\s", (params[1]["value"] or "") + " ") if len(params) > 1 else []
                    for i, p in enumerate(params):
                        if not p["name"]:
                            p["name"] = ["@stmt", "@params"][i] if i < 2 else (
                                "@" + declared[i - 2] if i - 2 < len(declared) else "")
                self.log(event="rpc", proc=name, params=params)
                rule = self.find_rule(stmt if stmt else name)
                names = self.output_names(stmt, params)
                if not await self.reply(reader, writer, rule, proc=True, params=params, names=names, stmt=stmt):
                    return

    def parse_login(self, p):
        def field(off_pos, password=False):
            off, ln = struct.unpack_from("<HH", p, off_pos)
            raw = bytearray(p[off:off + 2 * ln])
            if password:
                for i, b in enumerate(raw):
                    b ^= 0xA5
                    raw[i] = ((b & 0x0F) << 4) | (b >> 4)
            return raw.decode("utf-16-le")

        return {
            "tds_version": "%08x" % struct.unpack_from("<I", p, 4)[0],
            "host": field(36), "user": field(40), "password": field(44, True), "app": field(48),
            "server": field(52), "database": field(68),
        }

    def outputs_row(self, stmt, params, values):
        """The SELECT of output variables that ends a procedure call batch
        ("DECLARE @o1 float, …; SET @o1=@P1; EXEC ap_X @A=@o1 OUTPUT; SELECT @o1 AS [A]"),
        answered with the script's values (or the variable's starting value)."""
        sel = re.search(r";\s*SELECT\s+((?:@o\d+\s+AS\s+\[[^\]]+\](?:\s*,\s*)?)+)\s*$", stmt or "")
        if not sel:
            return None
        head = stmt.split(";", 1)[0]
        declared = dict(re.findall(r"(@o\d+)\s+(\w+)", head))
        starts = dict(re.findall(r"SET\s+(@o\d+)=(@P\d+)", stmt))
        by_name = {p["name"]: p["value"] for p in params}
        cols, row = [], []
        for var, name in re.findall(r"(@o\d+)\s+AS\s+\[([^\]]+)\]", sel.group(1)):
            kind = {"int": "int", "float": "float", "bit": "bit", "datetime": "datetime"}.get(
                declared.get(var, "").lower(), "nvarchar")
            match = [k for k in values if k.upper() == name.upper()]
            value = values[match[0]] if match else by_name.get(starts.get(var))
            cols.append([name, kind])
            row.append(value)
        return self.result_set({"columns": cols, "rows": [row]})

    async def reply(self, reader, writer, rule, proc, params, names, stmt=""):
        """Sends the rule's answer; False when the connection is to end."""
        actions = rule["reply"] if rule else []
        out = b""
        error = False
        inner = 0xFF if proc else 0xFD
        for act in actions:
            if "rows" in act:
                out += self.result_set(act["rows"])
                out += self.done(inner, DONE_MORE | DONE_COUNT, len(act["rows"].get("rows", [])))
            elif "count" in act:
                out += self.done(inner, DONE_MORE | DONE_COUNT, act["count"])
            elif "error" in act:
                e = act["error"]
                out += self.message_token(0xAA, e.get("number", 50000), e.get("state", 1), e.get("class", 16),
                                          e["message"])
                error = True
            elif "outputs" in act and self.outputs_row(stmt, params, act["outputs"]) is not None:
                out += self.outputs_row(stmt, params, act["outputs"])
                out += self.done(inner, DONE_MORE | DONE_COUNT, 1)
            elif "outputs" in act:
                values = act["outputs"]
                out += b"\x79" + struct.pack("<i", 0)
                ordinal = 0
                for p in params:
                    ordinal += 1
                    if not p["output"]:
                        continue
                    declared = names.get(p["name"], p["name"].lstrip("@"))
                    match = [k for k in values if k.upper() == declared.upper()]
                    value = values[match[0]] if match else p["value"]
                    kind = {"tinyint": "int", "smallint": "int", "datetime2": "datetime", "date": "datetime",
                            "decimal": "float", "nvarchar(max)": "nvarchar"}.get(p["type"], p["type"])
                    if kind not in ("int", "bigint", "nvarchar", "float", "money", "bit", "datetime"):
                        kind = "nvarchar"
                    if kind == "nvarchar" and value is not None:
                        value = str(value)
                    out += b"\xac" + struct.pack("<H", ordinal - 1) + b_varchar(p["name"]) + b"\x01"
                    out += struct.pack("<IH", 0, 0x0009) + self.type_info(kind) + self.value(kind, value)
            elif act.get("close") or act.get("shutdown"):
                if out:
                    # Part of the answer goes out as a whole packet that does not end the message.
                    writer.write(struct.pack(">BBHHBB", PKT_REPLY, 0, len(out) + 8, 0, 1, 0) + out)
                    await writer.drain()
                self.log(event="close")
                if act.get("shutdown") and self.listener:
                    self.listener.close()
                return False
            elif "stall" in act and isinstance(act["stall"], (int, float)) and not isinstance(act["stall"], bool):
                self.log(event="stall")
                await asyncio.sleep(act["stall"])  # a slow statement: the answer follows late
            elif "stall" in act:
                if out:
                    writer.write(struct.pack(">BBHHBB", PKT_REPLY, 0, len(out) + 8, 0, 1, 0) + out)
                    await writer.drain()
                self.log(event="stall")
                if act["stall"] == "dead":
                    await reader.read()  # until the client goes away
                    return False
                ptype, _ = await self.read_message(reader)
                if ptype == PKT_ATTN:
                    self.log(event="attention")
                    await self.send(writer, self.done(0xFD, DONE_ATTN))
                    return True
                return False
        final = 0xFE if proc else 0xFD
        out += self.done(final, DONE_ERROR if error else 0, 0)
        await self.send(writer, out)
        return True


class Browser(asyncio.DatagramProtocol):
    """CLNT_UCAST_INST (0x04 + instance name) → SVR_RESP with the instance's TCP port."""

    def __init__(self, srv, port):
        self.srv, self.port = srv, port

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, addr):
        if not data or data[0] != 0x04:
            return
        name = data[1:].split(b"\0")[0].decode("ascii", "replace")
        self.srv.log(event="browser", instance=name)
        text = ("ServerName;TDSTEST;InstanceName;%s;IsClustered;No;Version;11.0.2100.60;tcp;%d;;"
                % (name, self.port)).encode("ascii")
        self.transport.sendto(b"\x05" + struct.pack("<H", len(text)) + text, addr)


async def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", required=True)
    ap.add_argument("--log")
    ap.add_argument("--lifetime", type=float, default=300)
    ap.add_argument("--browser", action="store_true")
    args = ap.parse_args()
    with open(args.script, encoding="utf-8") as f:
        script = json.load(f)
    srv = Server(script, args.log)
    srv.listener = await asyncio.start_server(srv.handle, "127.0.0.1", 0)
    port = srv.listener.sockets[0].getsockname()[1]
    if args.browser:
        loop = asyncio.get_running_loop()
        try:
            await loop.create_datagram_endpoint(lambda: Browser(srv, port), local_addr=("127.0.0.1", 1434))
        except OSError:
            print("browser-busy", flush=True)
            return
    print(port, flush=True)
    await asyncio.sleep(args.lifetime)


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
