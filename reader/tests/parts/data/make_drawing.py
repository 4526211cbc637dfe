#!/usr/bin/env python3
"""Writes the diagram drawing fixtures of the reader's tests: small drawings in the XML form of the drawing
format, which the import library recognises by content, saved under the ".vsd" name the viewer opens.

  make_drawing.py [FOLDER]    (default: the folder of this script)

drawing.vsd: two pages. Page 1 (4 x 3 in) holds a rectangle filled pure green (#00ff00) with a red
outline and a label; page 2 (6 x 2 in) holds a blue (#0000ff) bar. Values are inches, y upwards.
"""

import os
import sys

NS = "http://schemas.microsoft.com/visio/2003/core"


def rectangle(shape_id, pin_x, pin_y, width, height, fill, line, text=None):
    rows = [(0, 0), (width, 0), (width, height), (0, height), (0, 0)]
    geometry = "\n".join(
        f'        <{"MoveTo" if i == 0 else "LineTo"} IX="{i + 1}"><X>{x}</X><Y>{y}</Y></{"MoveTo" if i == 0 else "LineTo"}>'
        for i, (x, y) in enumerate(rows))
    label = f"\n      <Text>{text}</Text>" if text else ""
    return f"""    <Shape ID="{shape_id}" Type="Shape">
      <XForm><PinX>{pin_x}</PinX><PinY>{pin_y}</PinY><Width>{width}</Width><Height>{height}</Height><LocPinX>{width / 2}</LocPinX><LocPinY>{height / 2}</LocPinY><Angle>0</Angle></XForm>
      <Line><LineWeight>0.02</LineWeight><LineColor>{line}</LineColor><LinePattern>1</LinePattern></Line>
      <Fill><FillForegnd>{fill}</FillForegnd><FillPattern>1</FillPattern></Fill>
      <Geom IX="0">
        <NoFill>0</NoFill><NoLine>0</NoLine><NoShow>0</NoShow>
{geometry}
      </Geom>{label}
    </Shape>"""


def page(page_id, name, width, height, shapes):
    body = "\n".join(shapes)
    return f"""  <Page ID="{page_id}" NameU="{name}">
   <PageSheet><PageProps><PageWidth>{width}</PageWidth><PageHeight>{height}</PageHeight></PageProps></PageSheet>
   <Shapes>
{body}
   </Shapes>
  </Page>"""


def document(pages):
    body = "\n".join(pages)
    return f"""<?xml version="1.0" encoding="utf-8"?>
<VisioDocument xmlns="{NS}">
 <Pages>
{body}
 </Pages>
</VisioDocument>
"""


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    drawing = document([
        page(0, "Page-1", 4, 3, [rectangle(1, 2, 1.5, 2, 1, "#00ff00", "#ff0000", "Core")]),
        page(1, "Page-2", 6, 2, [rectangle(1, 3, 1, 4, 1, "#0000ff", "#000000")]),
    ])
    with open(os.path.join(folder, "drawing.vsd"), "w", encoding="utf-8", newline="\n") as f:
        f.write(drawing)


if __name__ == "__main__":
    main()
