# Window of Belvarin; the build writes its form and the controls of TForm2Base from it.
pole_zero = layout_of('../../shared/ui/layouts/pole_zero.layout.py')

FORM = dict(name='Form2', caption='Belvarin', width=875, height=530)


def mark(name, text, x):
    return control('TLabel', name, (x, 28, 28, 15), text=text, fontPx=12)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 280, 280)),
    control('TPaintBox', 'PaintBox2', (310, 10, 540, 400)),
    control('TPaintBox', 'PaintBox3', (330, 20, 510, 370)),
    control('TPanel', 'Panel4', (10, 290, 280, 75), bevelWidth=2, children=[
        control('TLabel', 'Label22', (90, 5, 60, 20), text='ゲイン', fontPx=15, fontBold=True, fontColor='clGreen'),
        control('TLabel', 'Label23', (160, 10, 70, 15), text='G=1.0', fontPx=12),
        mark('Label19', '0.01', 20), mark('Label20', '1.0', 170), mark('Label21', '1.5', 240),
        control('TScrollBar', 'ScrollBar6', (30, 45, 220, 17), min=1, max=150, position=100, pageStep=0,
                handCursor=False),
    ]),
    control('TPanel', 'Panel1', (10, 370, 280, 75), bevelWidth=2, children=pole_zero['pair_panel_controls'](
        pole_zero['ZERO_PAIR'], 'Label13', 15, 28, ('Rz=1.0', 'θz=90°'), 200, positions=(100, 90))),
    control('TPanel', 'Panel2', (10, 450, 280, 75), bevelWidth=2, children=pole_zero['pair_panel_controls'](
        pole_zero['POLE_PAIR'], 'Label14', 15, 28, ('Rp=0.0', 'θp=0.0°'), 99)),
    control('TScrollBar', 'ScrollBar5', (305, 440, 560, 17), min=0, max=380, position=190, pageStep=0),
    control('TLabel', 'Label12', (330, 485, 150, 34), text='間違い　×', fontPx=27, fontColor='clBlue'),
    control('TPanel', 'Panel3', (480, 480, 260, 40), lowered=True, children=[
        control('TLabel', 'Label16', (10, 10, 90, 20), text='f=0.25', fontPx=16),
        control('TLabel', 'Label18', (110, 10, 140, 20), text='|H(f)|=0', fontPx=16),
    ]),
    control('TImage', 'Image1', (760, 475, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '低域通過特性更新'),
    ('action', 'N21', '高域通過特性更新'),
    ('action', 'N1', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change FormPaint N2Click N21Click N1Click N3Click N5Click
'''
