# Window of Zemvorin; the build writes its form and the controls of TForm2Base from it.
pole_zero = layout_of('../../shared/ui/layouts/pole_zero.layout.py')

FORM = dict(name='Form2', caption='Zemvorin', width=920, height=520)


def bar(name, x, minimum, maximum, position=0):
    return control('TScrollBar', name, (x, 45, 100, 17), min=minimum, max=maximum, position=position, pageStep=0,
                   handCursor=True)


def label(name, text, x, y, w=70):
    return control('TLabel', name, (x, y, w, 15), text=text, fontPx=12)


def ends(low_name, low, high_name, high, x):
    # The values at the two ends of a bar, above them.
    return [label(low_name, low, x, 28, 24), label(high_name, high, x + 88, 28, 24)]


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 350, 350)),
    control('TPaintBox', 'PaintBox2', (360, 10, 540, 380)),
    control('TPaintBox', 'PaintBox3', (380, 30, 500, 340)),
    control('TLabel', 'Label16', (720, 15, 170, 15), text='', fontPx=12),
    control('TImage', 'Image2', (10, 380, 250, 45), picture=':/zemvorin/formula.png', stretch=True),
    control('TLabel', 'Label14', (300, 410, 50, 20), text='周波数', fontPx=15),
    control('TScrollBar', 'ScrollBar6', (355, 410, 550, 20), min=0, max=1000, position=0, pageStep=0),
    control('TPanel', 'Panel1', (205, 440, 700, 75), children=[
        label('Label3', 'a1=0', 50, 10),
        *ends('Label1', '-2', 'Label2', '+2', 20),
        bar('ScrollBar1', 20, -200, 200),
        label('Label8', 'a2=0', 190, 10),
        *ends('Label4', '0', 'Label6', '+3', 160),
        bar('ScrollBar2', 160, 0, 300),
        label('Label15', 'b1=0', 330, 10),
        *ends('Label7', '-2', 'Label9', '+2', 300),
        bar('ScrollBar3', 300, -200, 200),
        label('Label17', 'b2=0', 470, 10),
        *ends('Label11', '0', 'Label10', '+2', 440),
        bar('ScrollBar4', 440, 0, 199),
        label('Label5', 'G=0.2', 610, 10),
        *ends('Label13', '0', 'Label12', '1', 580),
        bar('ScrollBar5', 580, 0, 200, position=40),
    ]),
    control('TImage', 'Image1', (10, 460, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    *pole_zero['EXPORT_DIALOGS'],
]

MENU = pole_zero['EXPORT_MENU']

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change FormPaint N2Click N7Click N8Click N1Click N5Click N6Click
'''
