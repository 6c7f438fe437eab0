#!/usr/bin/python3
"""Writes a shop platform's order export as an .xlsx, the way export libraries
write it: one sheet, a header row, texts as shared strings, numbers as numbers.

    make-order-sheet.py ROWS COLUMNS OUT.xlsx

Each row is one order: its number, an address, a weight and an amount, then
further columns of texts and numbers as platforms add them (buyer, item,
remarks, counts), up to COLUMNS columns.
"""
import sys
import zipfile

PLACES = ["江苏省南京市鼓楼区中山路", "浙江省杭州市西湖区文三路", "北京市朝阳区建国路",
          "广东省深圳市南山区科技园", "四川省成都市武侯区天府大道", "吉林省长春市朝阳区"]
ITEMS = ["保温杯", "数据线", "手机壳", "茶叶礼盒", "帆布包", "台灯"]


def cell_ref(column, row):
    letters = ""
    column += 1
    while column:
        column, rest = divmod(column - 1, 26)
        letters = chr(65 + rest) + letters
    return "%s%d" % (letters, row)


def main():
    rows, columns, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    strings = {}

    def shared(text):
        return strings.setdefault(text, len(strings))

    headers = ["订单编号", "收货地址", "重量(kg)", "实付金额"] + ["字段%d" % c for c in range(4, columns)]
    parts = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
    parts.append('<row r="1">' + "".join('<c r="%s" t="s"><v>%d</v></c>' % (cell_ref(c, 1), shared(h))
                                         for c, h in enumerate(headers)) + "</row>")
    for r in range(2, rows + 2):
        order = r - 1
        cells = ['<c r="A%d" t="s"><v>%d</v></c>' % (r, shared("D%09d" % order)),
                 '<c r="B%d" t="s"><v>%d</v></c>' % (r, shared("%s%d号" % (PLACES[order % 6], order % 997))),
                 '<c r="C%d"><v>%g</v></c>' % (r, (order % 50) / 2 + 0.5),
                 '<c r="D%d"><v>%g</v></c>' % (r, (order % 300) + 9.9)]
        for c in range(4, columns):
            ref = cell_ref(c, r)
            if c % 3 == 0:
                cells.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, shared(ITEMS[(order + c) % 6])))
            else:
                cells.append('<c r="%s"><v>%d</v></c>' % (ref, (order * c) % 1000))
        parts.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    parts.append("</sheetData></worksheet>")
    table = sorted(strings, key=strings.get)
    sst = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
           '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">'
           % (len(table), len(table)) + "".join("<si><t>%s</t></si>" % t for t in table) + "</sst>")
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml",
                      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                      '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                      '<Default Extension="xml" ContentType="application/xml"/>'
                      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                      '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                      "</Types>")
        book.writestr("_rels/.rels",
                      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                      '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                      "</Relationships>")
        book.writestr("xl/workbook.xml",
                      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                      '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                      '<sheets><sheet name="订单" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr("xl/_rels/workbook.xml.rels",
                      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                      '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
                      '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
                      "</Relationships>")
        book.writestr("xl/worksheets/sheet1.xml", "".join(parts))
        book.writestr("xl/sharedStrings.xml", sst)


if __name__ == "__main__":
    main()
