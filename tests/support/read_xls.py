"""Prints a workbook as xlrd reads it. Usage: FILE values|styles."""

import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)


def value_of(cell):
    if cell.ctype == xlrd.XL_CELL_DATE:
        return str(xlrd.xldate_as_datetime(cell.value, book.datemode)).removesuffix(" 00:00:00")
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return str(bool(cell.value))
    return repr(cell.value).removesuffix(".0")


def shown(cell):
    if cell.ctype == xlrd.XL_CELL_EMPTY:
        return ""
    if sys.argv[2] == "values":
        return value_of(cell)
    style = book.xf_list[cell.xf_index]
    font = book.font_list[style.font_index]
    return f"{value_of(cell)} {book.format_map[style.format_key].format_str} {font.height // 20}{'b' * (font.weight > 400)}"


for sheet in book.sheets():
    print("#", sheet.name)
    for row in sheet.get_rows():
        print("|".join(map(shown, row)))
