"""Independent counterparts of the table engine.

dbf_peer.py read FILE      prints what dbfread finds there, a line for each row with '|' between the values
dbf_peer.py write FOLDER   has the package `dbf` write one table of each kind
dbf_peer.py append FILE ROW  has the package `dbf` append a row, given as a JSON object of fields, as another program
                           would
"""
import datetime
import json
import sys

import dbf
import dbfread


def write(folder):
    common = {"name": "Žluťoučký", "amount": -12.5, "paid": True, "day": datetime.date(2014, 2, 28)}
    memo = {"ratio": 0.125, "note": "řádek\tjedna\r\ndva"}
    extended = {"serial": -7, "moment": datetime.datetime(2014, 1, 2, 3, 4, 5), "real": 0.1, "money": 1234.5678}
    kinds = [
        ("plain", "db3", "cp852", "", common),
        ("memos", "fp", "cp1250", "; ratio F(10,3); note M", common | memo),
        ("extended", "vfp", "cp1250", "; ratio F(10,3); note M; serial I; moment T; real B; money Y",
         common | memo | extended),
    ]
    for name, kind, code_page, more, values in kinds:
        fields = "name C(12); amount N(9,2); paid L; day D" + more
        with dbf.Table(f"{folder}/{name}.dbf", fields, dbf_type=kind, codepage=code_page) as table:
            table.append(values)
            table.append({"name": "smazaný"})
            table.append()
            dbf.delete(table[1])


def read(path):
    for row in dbfread.DBF(path):
        print("|".join(str(value).replace("\r\n", "~") for value in row.values()))


def append(path, row):
    table = dbf.Table(path)
    table.open(dbf.READ_WRITE)
    table.append(json.loads(row))
    table.close()


{"read": read, "write": write, "append": append}[sys.argv[1]](*sys.argv[2:])
