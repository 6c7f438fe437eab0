#!/usr/bin/python3
"""Writes a courier's price list workbook as the new-template page expects it.

    make-price-list.py OUT.xlsx            the sample of samples/ (40 regions)
    make-price-list.py --rows N OUT.xls    N rows, the regions repeated with a number

The columns are 地区, 首重价格, 续重价格, 到达时间. An .xls is written with
python3-xlwt; an .xlsx or .ods with python3-openpyxl and then saved once more by
LibreOffice (soffice), so that it is a workbook as a spreadsheet program writes it.
"""
import argparse
import os
import shutil
import subprocess
import tempfile

HEADERS = ["地区", "首重价格", "续重价格", "到达时间"]
# Region, first-weight price, additional-weight price per KG, arrival in days.
PRICES = [
    ("上海", 6, 1, 1), ("江苏", 6, 1, 1), ("浙江", 6, 1, 1), ("安徽", 7, 2, 2),
    ("南京", 5, 1, 1), ("苏州", 5, 1, 1), ("杭州", 6, 1, 1), ("北京", 10, 5, 2),
    ("天津", 10, 5, 2), ("山东", 8, 3, 2), ("济南", 8, 2.5, 2), ("青岛", 8, 3, 2),
    ("河北", 10, 5, 2), ("河南", 9, 4, 2), ("湖北", 9, 4, 2), ("湖南", 9, 4, 2),
    ("江西", 8, 3, 2), ("福建", 9, 4, 2), ("广东", 10, 5, 2), ("深圳", 10, 4.5, 2),
    ("广西", 11, 6, 3), ("海南", 13, 8, 3), ("山西", 10, 5, 3), ("陕西", 11, 6, 3),
    ("四川", 11, 6, 3), ("重庆", 11, 6, 3), ("贵州", 11, 6, 3), ("云南", 12, 7, 3),
    ("辽宁", 12, 7, 3), ("吉林", 12, 7, 3), ("黑龙江", 12, 8, 3), ("内蒙古", 13, 8, 4),
    ("甘肃", 13, 8, 4), ("宁夏", 13, 8, 4), ("青海", 15, 10, 4), ("新疆", 18, 15, 5),
    ("西藏", 20, 18, 6), ("香港", 25, 20, 5), ("澳门", 25, 20, 5), ("台湾", 30, 25, 6),
]


def rows(count):
    if count is None:
        return [list(price) for price in PRICES]
    # Beyond the list, each region comes again with a district number.
    return [[PRICES[i % len(PRICES)][0] + ("" if i < len(PRICES) else str(i // len(PRICES)) + "区")]
            + list(PRICES[i % len(PRICES)][1:]) for i in range(count)]


def write_xls(path, data):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("价目表")
    for r, row in enumerate([HEADERS] + data):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(path)


def write_with_office(path, data):
    import openpyxl
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "raw.xlsx")
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.title = "价目表"
        sheet.append(HEADERS)
        for row in data:
            sheet.append(row)
        book.save(raw)
        out = os.path.join(folder, "out")
        kind = os.path.splitext(path)[1].lstrip(".").lower()
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"),
                        "--headless", "--convert-to", kind, "--outdir", out, raw],
                       check=True, capture_output=True, timeout=600)
        shutil.copyfile(os.path.join(out, "raw." + kind), path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int)
    parser.add_argument("out")
    args = parser.parse_args()
    data = rows(args.rows)
    (write_xls if args.out.lower().endswith(".xls") else write_with_office)(args.out, data)


if __name__ == "__main__":
    main()
