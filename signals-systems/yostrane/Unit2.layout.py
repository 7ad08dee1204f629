# Window of Yostrane; the build writes its form and the controls of TForm2Base from it.
pole_zero = layout_of('../../shared/ui/layouts/pole_zero.layout.py')

FORM = dict(name='Form2', caption='Yostrane', width=880, height=530)


def mark(name, text, x, y):
    return control('TLabel', name, (x, y, 24, 15), text=text, fontPx=12)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 9, 280, 280)),
    control('TPaintBox', 'PaintBox2', (320, 10, 540, 420)),
    control('TPaintBox', 'PaintBox3', (340, 40, 510, 370)),
    control('TPanel', 'Panel3', (10, 290, 280, 75), children=[
        control('TLabel', 'Label14', (90, 5, 60, 20), text='ゲイン', fontPx=16, fontBold=True, fontColor='clOlive'),
        control('TLabel', 'Label16', (150, 8, 100, 15), text='G=1.0', fontPx=12),
        mark('Label18', '0', 20, 28), mark('Label19', '1', 137, 28), mark('Label20', '2', 253, 28),
        control('TScrollBar', 'ScrollBar6', (20, 45, 240, 17), min=0, max=200, position=100, pageStep=0,
                handCursor=False),
    ]),
    control('TPanel', 'Panel1', (10, 369, 280, 75), children=pole_zero['pair_panel_controls'](
        pole_zero['ZERO_PAIR'], 'Label12', 16, 24, ('Rz=0.0', 'θz=0.0°'), 200)),
    control('TPanel', 'Panel2', (10, 450, 280, 75), children=pole_zero['pair_panel_controls'](
        pole_zero['POLE_PAIR'], 'Label13', 16, 24, ('Rp=0.0', 'θp=0.0°'), 100)),
    control('TScrollBar', 'ScrollBar5', (315, 450, 560, 20), min=0, max=380, position=0, pageStep=0),
    control('TImage', 'Image1', (770, 475, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    *pole_zero['EXPORT_DIALOGS'],
]

MENU = pole_zero['EXPORT_MENU']

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change FormPaint N2Click N7Click N8Click N1Click N5Click N6Click
'''
