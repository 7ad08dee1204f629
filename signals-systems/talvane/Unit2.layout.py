# Window of Talvane; the build writes its form and the controls of TForm2Base from it.
pole_zero = layout_of('../../shared/ui/layouts/pole_zero.layout.py')

FORM = dict(name='Form2', caption='Talvane', width=1200, height=630)


def text(name, caption, x, y, w=60, h=15, **p):
    return control('TLabel', name, (x, y, w, h), text=caption, fontPx=p.pop('fontPx', 12), **p)


def bar(name, x, y, maximum, position, w=100):
    return control('TScrollBar', name, (x, y, w, 17), vertical=False, min=0, max=maximum, position=position,
                   pageStep=0, handCursor=True)


def section_row(y, radius, angle):
    """One section's two bars at height y, each with its read-out 35 pixels
    higher and the fixed texts of its ends 20 pixels higher. radius and angle:
    (bar name, Max, Position, width, read-out name, read-out text, end-label
    names, end texts)."""
    out = []
    for x, (bar_name, maximum, position, w, readout, readout_text, ends, end_texts) in ((15, radius), (155, angle)):
        out += [
            text(readout, readout_text, 40 if x == 15 else 180, y - 35, 90),
            text(ends[0], end_texts[0], x, y - 20, 30),
            text(ends[1], end_texts[1], x + w - 24, y - 20, 30),
            bar(bar_name, x, y, maximum, position, w),
        ]
    return out


def pairs_panel(name, place, title_name, title, colour, heads, rows):
    return control('TPanel', name, place + (300, 220), children=[
        text(title_name, title, 120, 5, 60, 24, fontPx=19, fontColor=colour),
        text(heads[0], '半径', 45, 16, 40, 15, fontBold=True, fontColor='clOlive'),
        text(heads[1], '偏角', 190, 16, 40, 15, fontBold=True, fontColor='clOlive'),
    ] + [c for y, radius, angle in rows for c in section_row(y, radius, angle)])


ZERO_ROWS = [
    (70, ('ScrollBar1', 150, 100, 100, 'Label3', 'Rz1=1', ('Label1', 'Label2'), ('0', '1.5')),
         ('ScrollBar2', 180, 180, 100, 'Label8', 'θz1=180°', ('Label4', 'Label6'), ('0°', '180°'))),
    (130, ('ScrollBar5', 150, 100, 100, 'Label30', 'Rz2=1', ('Label7', 'Label9'), ('0', '1.5')),
          ('ScrollBar6', 180, 180, 100, 'Label40', 'θz2=180°', ('Label10', 'Label12'), ('0°', '180°'))),
    (190, ('ScrollBar10', 150, 100, 97, 'Label5', 'Rz3=1', ('Label13', 'Label14'), ('0', '1.5')),
          ('ScrollBar11', 180, 180, 100, 'Label11', 'θz3=180°', ('Label16', 'Label18'), ('0°', '180°'))),
]

POLE_ROWS = [
    (70, ('ScrollBar3', 99, 0, 100, 'Label15', 'Rp1=0', ('Label20', 'Label21'), ('0', '0.99')),
         ('ScrollBar4', 180, 0, 100, 'Label17', 'θp1=0°', ('Label23', 'Label24'), ('0°', '180°'))),
    (130, ('ScrollBar7', 99, 0, 100, 'Label19', 'Rp2=0', ('Label31', 'Label32'), ('0', '0.99')),
          ('ScrollBar8', 180, 0, 100, 'Label22', 'θp2=0°', ('Label33', 'Label35'), ('0°', '180°'))),
    (190, ('ScrollBar12', 99, 0, 100, 'Label29', 'Rp3=0', ('Label36', 'Label38'), ('0', '0.99')),
          ('ScrollBar13', 180, 0, 100, 'Label28', 'θp3=0°', ('Label39', 'Label41'), ('0°', '180°'))),
]

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (223, 0, 420, 420)),
    control('TPaintBox', 'PaintBox2', (750, 0, 440, 290)),
    control('TPaintBox', 'PaintBox3', (780, 30, 380, 240)),
    control('TPaintBox', 'PaintBox4', (750, 290, 440, 290)),
    control('TPaintBox', 'PaintBox5', (780, 320, 380, 240)),
    control('TListBox', 'ListBox1', (10, 10, 200, 350), color='clBtnFace', fontPx=13, fontBold=True, frame=False),
    control('TRadioGroup', 'RadioGroup1', (650, 10, 100, 73), title='振幅特性', items=['リニア', 'デシベル'],
            itemIndex=0),
    pairs_panel('Panel2', (126, 390), 'Label43', '零点', 'clBlue', ('Label44', 'Label45'), ZERO_ROWS),
    pairs_panel('Panel1', (442, 390), 'Label46', '極', 'clRed', ('Label47', 'Label48'), POLE_ROWS),
    control('TPanel', 'Panel3', (10, 390, 100, 220), children=[
        text('Label49', 'ゲイン', 25, 5, 60, 24, fontPx=19, fontColor='clGreen'),
        text('Label26', 'G=0.016', 20, 35, 70),
        text('Label27', '1', 62, 60, 20),
        text('Label25', '0', 62, 186, 20),
        control('TScrollBar', 'ScrollBar9', (40, 60, 17, 140), vertical=True, min=0, max=999, position=984,
                pageStep=0, handCursor=True),
    ]),
    text('Label34', 'ゲイン', 10, 360, 45, 20, fontPx=15),
    control('TEdit', 'Edit2', (55, 360, 80, 24), text='1', color='clBtnFace', fontPx=13, fontBold=True),
    control('TButton', 'Button2', (150, 358, 60, 25), text='手動設定', fontBold=True),
    # The caption is nine full-width characters of 15 pixels: it ends 3 pixels
    # before the field.
    text('Label37', 'サンプリング周波数', 782, 590, 135, 20, fontPx=15),
    control('TEdit', 'Edit1', (920, 590, 96, 24), text='1', color='clBtnFace', fontPx=13, fontBold=True),
    control('TButton', 'Button1', (1030, 588, 41, 25), text='更新', fontBold=True),
    # The logo stands below the group-delay panel, whose frequency label at
    # its right end comes down to the panel's bottom edge.
    control('TImage', 'Image1', (1090, 580, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    *pole_zero['EXPORT_DIALOGS'],
]

MENU = pole_zero['EXPORT_MENU']

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change ScrollBar9Change
    ScrollBar10Change ScrollBar11Change ScrollBar12Change ScrollBar13Change
    RadioGroup1Click Button1Click Button2Click FormPaint N2Click N7Click N8Click N1Click
    N5Click N6Click
'''
