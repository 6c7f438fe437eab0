#!/usr/bin/python3
"""Writes the seed corpus of the fuzz targets from the test fixtures.

    make-seeds.py FIXTURES OUT

OUT/xls and OUT/csv get copies of the fixtures of those kinds; OUT/xlsx and
OUT/ods get each package's parts joined as the fuzz targets read them (the
order of the part names in fuzz_xlsx.cpp and fuzz_ods.cpp).
"""
import os
import shutil
import sys
import zipfile

SEPARATOR = b"\n=====\n"
PARTS = {
    "xlsx": ["[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
             "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml",
             "xl/worksheets/sheet2.xml"],
    "ods": ["mimetype", "META-INF/manifest.xml", "content.xml"],
}


def joined_parts(path, names):
    try:
        with zipfile.ZipFile(path) as package:
            present = {name.lower(): name for name in package.namelist()}
            return SEPARATOR.join(
                package.read(present[name.lower()]) if name.lower() in present else b""
                for name in names)
    except (zipfile.BadZipFile, KeyError, OSError, EOFError, ValueError):
        return None


def main():
    fixtures, out = sys.argv[1], sys.argv[2]
    for kind in ("xls", "csv", "xlsx", "ods"):
        os.makedirs(os.path.join(out, kind), exist_ok=True)
    for name in sorted(os.listdir(fixtures)):
        path = os.path.join(fixtures, name)
        kind = os.path.splitext(name)[1].lower().lstrip(".")
        if kind in ("xls", "csv"):
            shutil.copyfile(path, os.path.join(out, kind, name))
        elif kind in PARTS:
            seed = joined_parts(path, PARTS[kind])
            if seed is not None:
                with open(os.path.join(out, kind, name + ".seed"), "wb") as f:
                    f.write(seed)


if __name__ == "__main__":
    main()
